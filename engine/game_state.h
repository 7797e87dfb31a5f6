#pragma once
// One game's state. Field names follow the rules book of the game so that code and rules
// can be read side by side. Counts and codes are 16-bit, card points 32-bit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "card_set.h"
#include "cards.h"
#include "storage/records.h"

namespace kez {

enum CardLocation : std::int16_t {
    NoLocation = 0,  // before the first table reset
    Hand1 = 1,
    Hand2 = 2,
    Hand3 = 3,
    Hand4 = 4,
    Deck = 5,
    ShowCase = 6,
    Played = 7,
    ActiveTempSC = 8,
    PassiveTempSC = 9,
};

// The table has a card slot for every card a hand may hold, so the hands never grow past
// them; the strips show the cards of one turn and of one take.
inline constexpr int kHumanHandLimit = 37;
inline constexpr int kComputerHandLimit = 30;
inline constexpr int kShowcaseStripSlots = 10;
inline constexpr int kTakenStripSlots = 21;

// A fixed set of card numbers; rules recognise colour and symbol by membership alone.
using CardGroup = CardSet;

// cardLoc: the location code of every card, read and written like an array indexed by card
// number. Alongside the codes it keeps the set of cards of every location, so that the
// questions the game asks all the time (how many cards in the deck, which card is the
// reference card, which cards a seat holds) need no walk over all 88 cards.
class CardLocations {
public:
    class Ref {
    public:
        Ref(CardLocations& owner, int card) : owner_(owner), card_(card) {}
        operator std::int16_t() const { return owner_.codes_[card_]; }
        Ref& operator=(std::int16_t location) {
            owner_.set(card_, location);
            return *this;
        }
        Ref& operator=(const Ref& other) { return *this = static_cast<std::int16_t>(other); }

    private:
        CardLocations& owner_;
        int card_;
    };

    CardLocations();
    Ref operator[](int card) { return Ref(*this, card); }
    std::int16_t operator[](int card) const { return codes_[card]; }
    void set(int card, std::int16_t location) {
        if (indexed(codes_[card])) {
            sets_[codes_[card]].remove(card);
            --counts_[codes_[card]];
        }
        if (indexed(location)) {
            sets_[location].add(card);
            ++counts_[location];
        }
        codes_[card] = location;
    }

    // The cards whose code is `location`. Asked several times in every move, so the kept
    // sets are read inline.
    CardSet at(int location) const { return indexed(location) ? sets_[location] : scan(location); }
    int count(int location) const {
        if (indexed(location)) return counts_[location];
        return at(location).size();
    }
    Card lowest(int location) const { return at(location).lowest(); }
    Card nth(int location, int k) const { return at(location).nth(k); }

    friend bool operator==(const CardLocations& a, const CardLocations& b) { return a.codes_ == b.codes_; }

private:
    static constexpr int kIndexed = PassiveTempSC + 1;  // codes 0..9; any other code is scanned
    static constexpr bool indexed(int location) { return location >= 0 && location < kIndexed; }
    CardSet scan(int location) const;  // a code with no kept set
    std::array<std::int16_t, kCardCount + 1> codes_{};
    std::array<CardSet, kIndexed> sets_{};
    std::array<std::int16_t, kIndexed> counts_{};
};

struct CardGroups {
    CardGroup blueCards, greenCards, redCards, yellowCards;
    std::array<CardGroup, 10> numberCards;
    CardGroup reverseCards, skipCards, draw2Cards, draw4Cards, allDrawCards, wildCards;

    void build();  // from the card table; a wild card joins all four colours
    void clear();
};

// A seat's placings and card points: the record of its rating file.
using RatingRecord = storage::RatingRecord;

// The last choices of the new-game dialog: "NGSet.kez" as the game holds it, an unrated game
// until the file is read.
struct NewGameSettings : storage::NGSet {
    NewGameSettings() { ratedMode = storage::kUnratedMode; }
    explicit NewGameSettings(const storage::NGSet& record) : storage::NGSet(record) {}
};

// Where a person's part of the turn stands, which is what the action button offers.
enum class TurnPhase : std::uint8_t {
    Idle,        // nothing offered: the button is hidden
    WaitingGo,   // "Go": a computer seat begins, and waits for the person to start it
    CardsLaid,   // "Next turn": the person has laid cards and may lay more or end the turn
    CardsTaken,  // "OK": the person has taken cards from the deck and confirms them
};

struct GameState {
    // Where every card lies; index 0 unused.
    CardLocations cardLoc;
    CardGroups groups;
    std::vector<Card> putThisTurn;
    // The cards a person took from the deck in the take not yet confirmed, first taken first:
    // what the taken strip (imgColek) shows.
    std::vector<Card> takenThisTurn;

    std::int16_t whoseTurn = 0;
    std::int16_t direction = 1;  // 1 clockwise, 2 anticlockwise
    std::array<bool, kSeatCount + 1> stillPlaying{};
    std::array<std::int16_t, kSeatCount + 1> placing{};
    std::int16_t drawPenalty = 0;
    std::int16_t skipCount = 0;
    std::int16_t reverseCount = 0;

    std::int16_t cardsToDeal = 3;
    std::int16_t ratedMode = 2;
    std::string ratedName;
    std::array<std::string, kSeatCount + 1> playerName;

    NewGameSettings newGame;

    std::int16_t speedIndex = 2;
    float speedFactor = 2.0f;
    bool speedMaxWhenFinish = false;
    std::int16_t surfaceIndex = 1;

    bool mayDraw = false;
    bool maySelect = false;
    bool gameOver = false;
    bool hintClearOnMove = true;
    Phrase savedHint;

    // The seats a person plays; the computer turn driver plays the others. A local game has
    // its person at seat 1; any seat may be one.
    std::array<bool, kSeatCount + 1> personAt{false, true, false, false, false};

    // Display slot (1..37) of the raised card of the person to act, 0 when none is raised.
    std::int16_t raisedSlot = 0;
    // The person's controls are part of the turn's state: what the action button offers
    // (its caption follows from it) and whether "Put Card" shows.
    TurnPhase phase = TurnPhase::Idle;
    bool putVisible = false;

    std::array<RatingRecord, kSeatCount + 1> seatTally{};

    // Changes whenever a game is set up or the table is reset, so that a computer turn that
    // was waiting can tell that the game it was playing no longer exists.
    std::uint64_t gameId = 0;

    // Queries on cardLoc; none has a side effect.
    int countCards(int location) const { return cardLoc.count(location); }
    int deckCount() const { return countCards(Deck); }
    Card showCaseCard() const { return lowestAt(ShowCase); }
    int activeTempCount() const { return countCards(ActiveTempSC); }
    Card activeTempCard() const { return lowestAt(ActiveTempSC); }
    bool hasOneCard(int seat) const { return countCards(seat) == 1; }
    int cardsInPlay() const;
    Card lowestAt(int location) const { return cardLoc.lowest(location); }
    // The k-th card (1-based) of a location in ascending card number, 0 if there is none.
    Card nthCardAt(int location, int k) const { return cardLoc.nth(location, k); }
    std::vector<Card> cardsAt(int location) const;
    int activeSeatCount() const;
    bool isPerson(int seat) const { return seat >= 1 && seat <= kSeatCount && personAt[seat]; }
    // Whether a person still has cards to play; the table may hurry once none has.
    bool personStillPlaying() const;
};

}  // namespace kez
