#pragma once
// A compact copy of one game for playing it out thousands of times a decision: card sets
// instead of a location per card, no ports, no pauses, no allocation. It moves cards exactly
// as the engine does for the same moves and the same random numbers (the ai tests hold the
// two side by side), so what a rollout predicts is what the table would do.
#include <array>
#include <cstdint>

#include "card_choice.h"
#include "card_rule.h"
#include "engine/card_set.h"

namespace kez::rollout {

using kez::Play;
using kez::kMaxPlayCards;

ComputerMove toComputerMove(const Play& play);
Play toPlay(const ComputerMove& move);

// The card facts the rules ask, as constant tables, inline so that the rollouts and the
// reading of past moves ask them without a call.
namespace cards {

namespace detail {

struct Tables {
    std::array<std::uint8_t, kCardCount + 1> colour{};
    std::array<std::int8_t, kCardCount + 1> symbol{};
    std::array<CardSet, 14> bySymbol{};
    std::array<CardSet, 4> byColour{};
    std::array<CardSet, kCardCount + 1> matching{};
    CardSet wild;
};

constexpr Tables makeTables() {
    Tables t;
    t.symbol[0] = -1;
    for (int c = 1; c <= kCardCount; ++c) {
        const CardInfo info = kCardTable[static_cast<std::size_t>(c)];
        t.colour[static_cast<std::size_t>(c)] =
            info.colour == CardColour::Multi ? std::uint8_t{15} : static_cast<std::uint8_t>(1u << static_cast<unsigned>(info.colour));
        int sym = -1;
        switch (info.kind) {
            case CardKind::Number: sym = info.number; break;
            case CardKind::Reverse: sym = 10; break;
            case CardKind::Skip: sym = 11; break;
            case CardKind::Draw2: sym = 12; break;
            case CardKind::Draw4:
            case CardKind::WildDraw4: sym = 13; break;
            case CardKind::Wild: sym = -1; break;
        }
        t.symbol[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(sym);
        if (sym >= 0) t.bySymbol[static_cast<std::size_t>(sym)].add(c);
        for (unsigned k = 0; k < 4; ++k)
            if ((t.colour[static_cast<std::size_t>(c)] >> k) & 1u) t.byColour[k].add(c);
        if (info.colour == CardColour::Multi) t.wild.add(c);
    }
    for (int r = 1; r <= kCardCount; ++r) {
        CardSet m;
        for (unsigned k = 0; k < 4; ++k)
            if ((t.colour[static_cast<std::size_t>(r)] >> k) & 1u) m = m | t.byColour[k];
        if (const int sym = t.symbol[static_cast<std::size_t>(r)]; sym >= 0) m = m | t.bySymbol[static_cast<std::size_t>(sym)];
        t.matching[static_cast<std::size_t>(r)] = m;
    }
    return t;
}

inline constexpr Tables kTables = makeTables();

}  // namespace detail

// Bit k set for colour k (blue, green, red, yellow); a wild card has all four.
inline std::uint8_t colourMask(int card) {
    return validCard(card) ? detail::kTables.colour[static_cast<std::size_t>(card)] : std::uint8_t{0};
}
// 0..9 numbers, 10 Reverse, 11 Skip, 12 Draw-2, 13 Draw-4 (wild Draw-4 included), -1 none.
inline int symbol(int card) { return validCard(card) ? detail::kTables.symbol[static_cast<std::size_t>(card)] : -1; }
inline bool match(int a, int b) {
    return validCard(a) && validCard(b) && detail::kTables.matching[static_cast<std::size_t>(b)].contains(a);
}
inline bool sameSymbol(int a, int b) { return symbol(a) >= 0 && symbol(a) == symbol(b); }
inline CardSet symbolSet(int sym) {
    return sym >= 0 && sym < 14 ? detail::kTables.bySymbol[static_cast<std::size_t>(sym)] : CardSet{};
}
// Every card that may be laid on the reference card.
inline CardSet matching(int reference) {
    return validCard(reference) ? detail::kTables.matching[static_cast<std::size_t>(reference)] : CardSet{};
}
inline CardSet wildCards() { return detail::kTables.wild; }
// The cards of colour bit k, the wild cards among them.
inline CardSet colourSet(unsigned k) { return k < 4 ? detail::kTables.byColour[k] : CardSet{}; }
// Yellow, red, blue and green as colour bits, in the order the card choice tries colours.
inline constexpr std::array<unsigned, 4> kColourPassOrder{3, 2, 0, 1};

// The first card the card choice takes by colour: the reference's colour (wild cards count
// as every colour), or for a wild reference yellow, red, blue, green in that order.
inline Card firstColourCard(CardSet hand, int reference) {
    const std::uint8_t mask = colourMask(reference);
    if (mask == 0) return 0;
    for (unsigned k : kColourPassOrder)
        if ((mask >> k) & 1u)
            if (Card c = (hand & detail::kTables.byColour[k]).lowest(); c != 0) return c;
    return 0;
}

// The card groups as the card choice asks for them, from the constant tables.
struct TableFacts {
    CardSet draw2() const { return symbolSet(12); }
    CardSet draw4() const { return symbolSet(13); }
    CardSet wildDraw4() const { return symbolSet(13) & wildCards(); }
    CardSet reverse() const { return symbolSet(10); }
    CardSet skip() const { return symbolSet(11); }
    CardSet allDraw() const { return symbolSet(12) | symbolSet(13); }
    CardSet number(int n) const { return symbolSet(n); }
    bool isDraw2(Card c) const { return symbol(c) == 12; }
    bool isDraw4(Card c) const { return symbol(c) == 13; }
    CardSet matching(Card c) const { return cards::matching(c); }
    CardSet sameSymbol(Card c) const { return symbolSet(symbol(c)); }
    Card firstColourCard(CardSet hand, Card reference) const { return cards::firstColourCard(hand, reference); }
};
}  // namespace cards

// A uniform generator in [0, 1) that is cheap to copy and to seed: xoshiro256**.
class FastRandom {
public:
    explicit FastRandom(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t bits();
    double next() { return static_cast<double>(bits() >> 11) * 0x1.0p-53; }

private:
    std::array<std::uint64_t, 4> s_{};
};

struct SimGame {
    std::array<CardSet, kSeatCount + 1> hand{};
    CardSet deck, played;
    Card showcase = 0;
    std::int16_t whoseTurn = 0;
    std::int16_t direction = 1;
    std::int16_t drawPenalty = 0;
    std::array<bool, kSeatCount + 1> stillPlaying{};
    std::array<std::int16_t, kSeatCount + 1> placing{};
    std::array<std::int16_t, kSeatCount + 1> cardPoints{};  // earned when the seat went out
    bool gameOver = false;
    int refills = 0;  // times the pile went back into the deck

    int activeSeats() const;
    Seat nextActiveSeat(Seat seat) const;

    // The card choice of the computer seats, the same move cardChoice gives in this position.
    Play normalChoice(Seat seat) const;

    // Carries out a legal move of the seat to act and passes the turn, drawing cards with
    // `random` the way the engine draws them.
    template <class Random>
    void apply(const Play& play, Random& random);

    // The card choice over the cards a seat does better to hold back: Skips, Reverses, the
    // draw cards and the wild cards stay in the hand for a turn to take back or a penalty to
    // answer, and are released in that order, each kind only when nothing before it fits.
    Play keepingChoice(Seat seat) const;

    // Plays every seat with the card choice until the game is over, or until `stopSeat` is out;
    // `keeper`, if set, plays keepingChoice instead.
    template <class Random>
    void playOut(Random& random, Seat stopSeat = 0, Seat keeper = 0) {
        int guard = 0;
        while (!gameOver && (stopSeat == 0 || stillPlaying[stopSeat])) {
            apply(whoseTurn == keeper ? keepingChoice(whoseTurn) : normalChoice(whoseTurn), random);
            // A game that cannot end (it does not happen in practice) must not hang a decision.
            if (++guard > 4000) break;
        }
    }

private:
    template <class Random>
    void take(Seat seat, int n, Random& random);
    void passTurn(int steps);
    void refill();
    void finish(Seat seat);
    void endGame();
};

template <class Random>
void SimGame::take(Seat seat, int n, Random& random) {
    const int held = hand[seat].size();
    int surplus = 0;
    if (seat == 1) surplus = held + n - kHumanHandLimit;
    else if (held + n > 21) surplus = held + n - kComputerHandLimit;
    if (deck.size() < n) refill();
    for (int v = 1; v <= n; ++v) {
        const int inDeck = deck.size();
        if (inDeck == 0) break;
        // The engine's pick: position floor(r * n) + 1 among the deck cards in ascending order.
        int position = static_cast<int>(random.next() * inDeck) + 1;
        if (position > inDeck) position = inDeck;
        const Card card = deck.nth(position);
        deck.remove(card);
        if (v <= surplus) played.add(card);
        else hand[seat].add(card);
    }
}

template <class Random>
void SimGame::apply(const Play& play, Random& random) {
    const Seat seat = whoseTurn;
    switch (play.kind) {
        case MoveKind::TakePenalty:
            take(seat, drawPenalty, random);
            drawPenalty = 0;
            passTurn(1);
            return;
        case MoveKind::DrawOne:
            take(seat, 1, random);
            passTurn(1);
            return;
        default: break;
    }
    int skips = 0, reverses = 0;
    for (int k = 0; k < play.count; ++k) {
        const Card c = play.cards[static_cast<std::size_t>(k)];
        hand[seat].remove(c);
        switch (cards::symbol(c)) {
            case 10: ++reverses; break;
            case 11: ++skips; break;
            case 12: drawPenalty = static_cast<std::int16_t>(drawPenalty + 2); break;
            case 13: drawPenalty = static_cast<std::int16_t>(drawPenalty + 4); break;
            default: break;
        }
    }
    if (hand[seat].empty()) finish(seat);
    if (play.kind == MoveKind::AnswerPenalty) {
        skips = reverses = 0;  // a draw card only adds to the penalty
    }
    // The cards of the turn stay off the pile until they are committed; a deck refilled in
    // between must not take them back.
    const auto commit = [&] {
        if (showcase != 0) played.add(showcase);
        for (int k = 0; k + 1 < play.count; ++k) played.add(play.cards[static_cast<std::size_t>(k)]);
        showcase = play.last();
    };
    if (seat == 1) commit();  // the human's turn is committed before it passes
    if (skips >= 1) {
        const bool endsInPass = activeSeats() < 2;
        if (seat != 1 && endsInPass) commit();
        passTurn(2 * skips);
        if (seat != 1 && !endsInPass) commit();
    } else if (reverses >= 1) {
        if (reverses % 2 == 1) {
            direction = direction == 1 ? 2 : 1;
            passTurn(1);
        }
        if (seat != 1) commit();
        if (!gameOver && whoseTurn == seat && !stillPlaying[seat]) passTurn(1);
    } else {
        if (seat != 1) commit();
        passTurn(1);
    }
}

}  // namespace kez::rollout
