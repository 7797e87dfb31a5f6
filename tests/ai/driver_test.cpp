/*
 * Exercises the computer-turn driver (computerTurn, computerPutCard and computerMove) on a
 * mid-game table. Each test builds the table with setUpTable and places cards with give and
 * fillOthers. It then starts the returned task and compares the table calls, pause lengths and
 * prompts the world recorded, plus the final GameState. The Seen watcher logs the kind of each
 * computer move and runs checkInvariants after it, so a chain that passes through several computer
 * seats is checked move by move. The cancellation test first counts the pauses of an uninterrupted
 * chain, then replaces the game during each of those pauses in turn.
 */
#include "ai/driver.h"

#include <gtest/gtest.h>

#include "engine/invariants.h"
#include "engine/start.h"
#include "support/fakes.h"

namespace kez {
namespace {

using test::FakeWorld;
using Calls = std::vector<std::string>;

// Each colour owns a block of 20 card numbers starting after 20 * colour, and numbers 0 to 9 take
// offsets 1 to 10; for example, number(red, 5) is 20*2+5+1 = 46.
constexpr Card number(int colour, int n) { return static_cast<Card>(20 * colour + n + 1); }
// Reverse, Skip and Draw-two take offsets 11, 14 and 17 of the colour's block, and i picks a copy;
// with i from 0 to 2 the three kinds never overlap, so skip(red) is 54 and draw2(red, 2) is 59.
constexpr Card reverse(int colour, int i = 0) { return static_cast<Card>(20 * colour + 11 + i); }
constexpr Card skip(int colour, int i = 0) { return static_cast<Card>(20 * colour + 14 + i); }
constexpr Card draw2(int colour, int i = 0) { return static_cast<Card>(20 * colour + 17 + i); }
// Colour indices as the helpers above multiply them.
constexpr int blue = 0, green = 1, red = 2, yellow = 3;

// A table in the middle of a game: all cards in the deck until placed, four seats playing,
// nominal pause lengths (speed factor 1).
void setUpTable(GameState& s) {
    s.groups.build();
    // Card numbers run from 1 to kCardCount, so index 0 of cardLoc is left untouched.
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    // Index 0 is not a seat; seats 1 to 4 all start in play, and seat 1 is the one the driver
    // refuses to play for.
    s.stillPlaying = {false, true, true, true, true};
    // As the cases below bear out, direction 1 passes the turn to the next higher seat, wrapping 4
    // to 1, and direction 2 passes it to the next lower one.
    s.direction = 1;
    s.whoseTurn = 2;
    s.speedFactor = 1.0f;
    s.speedMaxWhenFinish = false;
    s.gameId = 7;
}

void give(GameState& s, int seat, const std::vector<Card>& cards) {
    // Overwrites whatever location the card had, so it can also take a card off the showcase or
    // out of another hand.
    for (Card c : cards) s.cardLoc[c] = static_cast<std::int16_t>(seat);
}

// The hands the tests do not care about: three green numbers each, which fit no red, blue
// or yellow number card.
void fillOthers(GameState& s, std::initializer_list<int> seats) {
    // Takes the highest green numbers still in the Deck, so seats filled one after another get
    // greens 9-7, then 6-4, then 3-1; a fourth seat would get only green 0.
    for (int seat : seats) {
        int given = 0;
        for (int n = 9; n >= 0 && given < 3; --n)
            if (s.cardLoc[number(green, n)] == Deck) {
                s.cardLoc[number(green, n)] = static_cast<std::int16_t>(seat);
                ++given;
            }
    }
}

// The table calls that blank and hide the ten imgSC pictures, in the order the driver issues them.
Calls strip() {
    Calls out;
    for (int k = 1; k <= 10; ++k) {
        out.push_back("picture imgSC " + std::to_string(k) + " ");
        out.push_back("visible imgSC " + std::to_string(k) + " 0");
    }
    return out;
}

// Calls that show the highlight label with a caption and colour and show its picture.
Calls announce(const std::string& caption, const std::string& colour, const std::string& picture) {
    return {"caption lblHiLite 0 " + caption, "visible lblHiLite 0 1", "colour lblHiLite 0 " + colour,
            "picture imgHilite 0 " + picture, "visible imgHilite 0 1"};
}

// Seats count from 1, but redLine controls count from 0, so seat 2 flashes redLine 1 on and off.
Calls flash(int seat) {
    return {"visible redLine " + std::to_string(seat - 1) + " 1", "visible redLine " + std::to_string(seat - 1) + " 0"};
}

// takeFromDeck of a computer seat, with no refill.
Calls takeSlowly(int seat, bool oneCard) {
    // imgAiding also uses seat - 1, while lblBilColek and imgKez use the seat number itself; the
    // final imgKez call shows (1) or hides (0) the marker according to oneCard.
    Calls out{"visible imgAiding " + std::to_string(seat - 1) + " 1", "visible imgAiding " + std::to_string(seat - 1) + " 0",
              "visible lblBilColek " + std::to_string(seat) + " 0"};
    for (auto& line : strip()) out.push_back(line);
    out.push_back("visible imgKez " + std::to_string(seat) + (oneCard ? " 1" : " 0"));
    out.push_back("bringToFront");
    return out;
}

// Concatenates the call lists in the order given.
Calls join(std::initializer_list<Calls> parts) {
    Calls out;
    for (const Calls& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One row per move kind. It holds the table before the turn, the exact calls and pause lengths
// expected, and the moving seat's results after it.
struct MoveCase {
    const char* name;
    int seat;
    int direction;
    Card reference;
    int penalty;
    std::vector<Card> hand;
    int oneCardSeat;  // 0: every other seat holds three cards
    Calls calls;
    // Pause lengths at speed factor 1, in the order the pacer received them.
    std::vector<double> waits;
    // After the move.
    Card newReference;
    // handAfter is the mover's card count after the turn. For TakePenalty it is 2 + 2 = 4, for
    // DrawOne 2 + 1 = 3, and for MultiPlay 3 - 2 = 1.
    int penaltyAfter, directionAfter, handAfter;
};

const std::vector<MoveCase>& moveCases() {
    // Every row ends with the turn at seat 1. Seat 2 with direction 2 passes straight down to seat
    // 1. The Skip row moves from seat 3 with direction 1, passing over seat 4. The Reverse row
    // turns direction 1 into 2, which sends seat 2's turn to seat 1.
    static const std::vector<MoveCase> cases = {
        {"ColourPlay", 2, 2, number(red, 5), 0, {number(red, 2), number(blue, 7), number(blue, 8)}, 0,
         join({{"showCard", "caption lblDeckCount 0 75"}, flash(2), {"visible imgKez 2 0"}, strip(),
               {"showCard", "highlightTurn", "showDirection"}}),
         {1.5, 1, 1, 1}, number(red, 2), 0, 2, 2},
        {"SymbolPlay", 2, 2, number(red, 5), 0, {number(blue, 5), number(blue, 2), number(blue, 8)}, 0,
         join({{"showCard", "caption lblDeckCount 0 75"}, flash(2), {"visible imgKez 2 0"}, strip(),
               {"showCard", "highlightTurn", "showDirection"}}),
         {1, 1, 1, 1}, number(blue, 5), 0, 2, 2},
        {"MultiPlay", 2, 2, number(red, 5), 0, {number(blue, 3), number(red, 3), number(blue, 8)}, 0,
         join({{"showCard", "caption lblDeckCount 0 75"}, flash(2), {"visible imgKez 2 0"},
               {"showCard", "caption lblDeckCount 0 75"}, flash(2), {"visible imgKez 2 1"}, strip(),
               {"showCard", "highlightTurn", "showDirection"}}),
         {1, 1, 0.5, 1, 1, 0.5, 1}, number(blue, 3), 0, 2, 1},
        {"BlockPlay with a Skip", 3, 1, number(red, 5), 0, {number(red, 2), skip(red), number(blue, 8)}, 4,
         join({announce("Skip 1", "255,255,128", "skip.jpg"), {"showCard", "caption lblDeckCount 0 77"}, flash(3),
               {"visible imgKez 3 0"}, strip(),
               {"highlightTurn", "showCard", "visible lblHiLite 0 0", "picture imgHilite 0 ", "visible imgHilite 0 0",
                "showDirection"}}),
         {1, 1}, skip(red), 0, 1, 2},
        {"a Reverse", 2, 1, number(red, 5), 0, {reverse(red), number(blue, 7), number(blue, 8)}, 0,
         join({announce("Reverse 1", "128,255,255", "reverse.jpg"), {"showCard", "caption lblDeckCount 0 75"},
               flash(2), {"visible imgKez 2 0"}, strip(),
               {"highlightTurn", "showCard", "visible lblHiLite 0 0", "picture imgHilite 0 ", "visible imgHilite 0 0",
                "showDirection"}}),
         {1.5, 1, 1}, reverse(red), 0, 2, 2},
        {"AnswerPenalty with a wild draw-four", 2, 2, draw2(red), 2, {83, number(blue, 7), number(blue, 8)}, 0,
         join({{"showCard", "visible imgKez 2 0"}, announce("Draw 6!", "255,128,128", "draw.jpg"), flash(2), strip(),
               {"showCard", "highlightTurn"}}),
         {1.5, 1, 1, 1}, 83, 6, 2, 2},
        {"TakePenalty", 2, 2, draw2(red), 2, {number(blue, 7), number(blue, 8)}, 0,
         join({{"picture imgEmo 2 marah.jpg", "visible imgEmo 2 1", "picture imgEmo 2 ", "visible imgEmo 2 0",
                "visible imgAiding 1 1", "caption lblBilColek 2 2", "visible lblBilColek 2 1"},
               takeSlowly(2, false), {"showCard", "visible imgHilite 0 0", "visible lblHiLite 0 0", "highlightTurn"}}),
         {0.5, 1.5, 1.5, 1, 1, 1, 1}, draw2(red), 0, 2, 4},
        {"DrawOne", 2, 2, number(red, 5), 0, {number(blue, 7), number(blue, 8)}, 0,
         join({takeSlowly(2, false), {"showCard", "highlightTurn"}}), {1.5, 1, 1, 1, 1}, number(red, 5), 0, 2, 3},
    };
    // Built once on first call and shared by reference.
    return cases;
}

// Each kind of move, played by a seat whose turn passes straight to the human: the exact
// table calls and pause lengths, and where the cards and the turn end up.
TEST(ComputerTurn, EachMoveKindShowsItsSequence) {
    // A fresh FakeWorld per case, so the call and wait logs start empty.
    for (const MoveCase& c : moveCases()) {
        SCOPED_TRACE(c.name);
        FakeWorld w;
        GameState& s = w.state();
        setUpTable(s);
        s.whoseTurn = static_cast<std::int16_t>(c.seat);
        s.direction = static_cast<std::int16_t>(c.direction);
        s.drawPenalty = static_cast<std::int16_t>(c.penalty);
        // The reference card is placed before the hands, so fillOthers, which only takes Deck
        // cards, cannot take it.
        s.cardLoc[c.reference] = ShowCase;
        give(s, c.seat, c.hand);
        for (int seat = 1; seat <= 4; ++seat) {
            if (seat == c.seat) continue;
            // Seat k gets yellow number k as its single card, so in the Skip row seat 4 holds one
            // card.
            if (seat == c.oneCardSeat) give(s, seat, {number(yellow, seat)});
            else fillOthers(s, {seat});
        }

        // With the FakeWorld the whole turn completes inside start(), which returns true; the
        // ManualWorld test below expects false while a pause is still pending.
        ASSERT_TRUE(std::move(computerTurn(w.game, static_cast<Seat>(c.seat))).start());
        EXPECT_EQ(w.table.calls, c.calls);
        EXPECT_EQ(w.pacer.waits, c.waits);
        EXPECT_EQ(s.whoseTurn, 1);
        EXPECT_EQ(s.showCaseCard(), c.newReference);
        EXPECT_EQ(s.drawPenalty, c.penaltyAfter);
        EXPECT_EQ(s.direction, c.directionAfter);
        EXPECT_EQ(s.countCards(c.seat), c.handAfter);
        // The turn has been handed back to seat 1 ready for it to draw.
        EXPECT_TRUE(s.mayDraw);
        EXPECT_EQ(checkInvariants(s), std::vector<std::string>{});
        // No prompt was shown, so every card the driver laid was accepted.
        EXPECT_TRUE(w.prompter.asked.empty());
    }
}

// beforeMove records "seat kind" for each computer move, and afterMove keeps every invariant
// breach, so one turn chain through several seats is checked after each move.
struct Seen final : MoveWatcher {
    void beforeMove(const GameState&, Seat seat, const ComputerMove& move) override {
        moves.push_back(std::to_string(seat) + " " + std::string(moveKindName(move.kind)));
    }
    void afterMove(const GameState& state, Seat) override {
        for (const std::string& line : checkInvariants(state)) broken.push_back(line);
    }
    std::vector<std::string> moves, broken;
};

class DriverTest : public testing::Test {
protected:
    void SetUp() override { setUpTable(s); }
    // Passes the watcher so moves and breaches are recorded; true means the chain finished inside
    // start().
    bool play(Seat seat) {
        return std::move(computerTurn(w.game, seat, &seen)).start();
    }
    FakeWorld w;
    GameState& s = w.state();
    Seen seen;
};

// The test expects seat 2, after its two Skips, to move again with a plain colour play of blue 7
// and then hand over to seat 1.
TEST_F(DriverTest, TwoSkipsWithFourSeatsGiveTheSameSeatAnotherTurn) {
    s.direction = 2;
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 2, {skip(blue), skip(red), number(blue, 7), number(blue, 8)});
    fillOthers(s, {1, 3, 4});
    ASSERT_TRUE(play(2));
    EXPECT_EQ(seen.moves, (std::vector<std::string>{"2 MultiPlay", "2 ColourPlay"}));
    EXPECT_EQ(s.showCaseCard(), number(blue, 7));
    EXPECT_EQ(s.whoseTurn, 1);
    // front() is only streamed when the expectation fails, which happens only when broken is
    // non-empty.
    EXPECT_TRUE(seen.broken.empty()) << seen.broken.front();
}

// The two Reverses flip direction twice, leaving it at 1, and seat 4 keeps the turn. It then lays
// yellow 5, and the turn wraps from 4 to seat 1.
TEST_F(DriverTest, TwoReversesKeepTheTurnAndTheDirection) {
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 4, {reverse(red), reverse(yellow), number(yellow, 5)});
    fillOthers(s, {1, 2, 3});
    s.whoseTurn = 4;
    ASSERT_TRUE(play(4));
    EXPECT_EQ(seen.moves, (std::vector<std::string>{"4 MultiPlay", "4 ColourPlay"}));
    EXPECT_EQ(s.direction, 1);
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_TRUE(seen.broken.empty()) << seen.broken.front();
}

// Two Reverses keep the turn with the seat that laid them; when they were its last cards
// the seat has left the game and the turn must go on to the next seat.
TEST_F(DriverTest, GoingOutWithTwoReversesPassesTheTurnOn) {
    // Seat 2 goes out first, earning placing 1. The turn then moves on through computer seats 3
    // and 4, each laying a yellow number, before reaching seat 1.
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 2, {reverse(red), reverse(yellow)});
    give(s, 3, {number(yellow, 1), number(yellow, 2)});
    give(s, 4, {number(yellow, 3), number(yellow, 4)});
    fillOthers(s, {1});
    ASSERT_TRUE(play(2));
    EXPECT_EQ(seen.moves, (std::vector<std::string>{"2 MultiPlay", "3 ColourPlay", "4 ColourPlay"}));
    EXPECT_EQ(s.placing[2], 1);
    EXPECT_FALSE(s.stillPlaying[2]);
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_TRUE(seen.broken.empty()) << seen.broken.front();
}

// The last opponent goes out with a Skip: the game ends in the pass, and the Skip is still
// committed as the reference card rather than left lying in the turn.
TEST_F(DriverTest, GameEndingOnASkipLeavesAFinishedTable) {
    // Only seats 2 and 3 are left, so when seat 2 lays its single Skip, seat 3 is alone and takes
    // placing 4.
    s.stillPlaying = {false, false, true, true, false};
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 2, {skip(red)});
    give(s, 3, {number(yellow, 1), number(yellow, 2)});
    ASSERT_TRUE(play(2));
    EXPECT_TRUE(s.gameOver);
    EXPECT_EQ(s.placing[2], 1);
    EXPECT_EQ(s.placing[3], 4);
    EXPECT_EQ(s.showCaseCard(), skip(red));
    EXPECT_EQ(checkInvariants(s), std::vector<std::string>{});
    // The game-over label is shown exactly once.
    EXPECT_EQ(w.table.matching("visible lblGameOver").size(), 1u);
}

// A Skip that hands the turn to the human over an empty deck: the deck is refilled in the
// pass, before the turn's cards are committed, so the old reference card is not shuffled back.
TEST_F(DriverTest, ASkipThatGoesOnRefillsTheDeckBeforeCommittingTheTurn) {
    s.whoseTurn = 3;
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 3, {skip(red), number(yellow, 1)});
    fillOthers(s, {1, 2, 4});
    // All Deck cards move to Played, so the deck is empty when the turn passes. If afterwards the
    // Deck holds exactly those cards, the refill ran before red 5 joined the Played pile.
    const std::vector<Card> played = s.cardsAt(Deck);
    for (Card c : played) s.cardLoc[c] = Played;
    ASSERT_TRUE(play(3));
    EXPECT_EQ(seen.moves, std::vector<std::string>{"3 ColourPlay"});
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_EQ(s.cardsAt(Deck), played);
    EXPECT_EQ(s.cardLoc[number(red, 5)], Played);
    EXPECT_EQ(s.showCaseCard(), skip(red));
}

TEST_F(DriverTest, MultiPlayOfTheLastCardsFinishesBeforeThePass) {
    s.cardLoc[number(red, 5)] = ShowCase;
    s.direction = 2;
    give(s, 2, {number(red, 3), number(blue, 3)});
    fillOthers(s, {1, 3, 4});
    ASSERT_TRUE(play(2));
    EXPECT_EQ(s.placing[2], 1);
    EXPECT_EQ(s.seatTally[2].cardPoint, 9);
    const Calls& calls = w.table.calls;
    // Label1 for seat 2 must appear before the pass's highlightTurn, and the last imgKez call for
    // seat 2 must hide it.
    auto kezHidden = std::find(calls.begin(), calls.end(), "visible Label1 2 1");
    auto passed = std::find(calls.begin(), calls.end(), "highlightTurn");
    ASSERT_NE(kezHidden, calls.end());
    EXPECT_LT(kezHidden, passed);
    EXPECT_EQ(w.table.matching("visible imgKez 2").back(), "visible imgKez 2 0");
    EXPECT_EQ(s.whoseTurn, 1);
}

// Once the human is out the computer seats play to the end without handing back, and with
// "Speed Max when Finish" on no pause waits at all.
TEST_F(DriverTest, AfterTheHumanHasFinishedTheChainRunsToTheEnd) {
    // Seat 1 has already finished first, so no one remains to hand the turn back to.
    s.stillPlaying[1] = false;
    s.placing[1] = 1;
    s.speedMaxWhenFinish = true;
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 2, {number(red, 1), number(blue, 1)});
    give(s, 3, {number(red, 2), number(green, 2), number(yellow, 2)});
    give(s, 4, {number(red, 3), number(blue, 4), number(green, 6)});
    ASSERT_TRUE(play(2));
    EXPECT_TRUE(s.gameOver);
    EXPECT_FALSE(w.pacer.waits.empty());
    // With speedMaxWhenFinish the speed factor becomes -1 and every pause is negative; the list
    // being non-empty shows pauses were still issued.
    for (double wait : w.pacer.waits) EXPECT_LT(wait, 0);
    EXPECT_EQ(s.speedFactor, -1.0f);
    int placed = 0;
    // Each of the three computer seats received a placing.
    for (int seat = 2; seat <= 4; ++seat) placed += s.placing[seat] != 0 ? 1 : 0;
    EXPECT_EQ(placed, 3);
    EXPECT_TRUE(seen.broken.empty()) << seen.broken.front();
}

// drawPenalty is not set, so a Draw-two reference is answered with an ordinary red colour play
// rather than the yellow Draw-two.
TEST_F(DriverTest, DrawPenaltyReferenceWithoutPenaltyPlaysNormally) {
    s.cardLoc[draw2(red)] = ShowCase;
    s.direction = 2;
    give(s, 2, {number(red, 2), draw2(yellow), number(blue, 9)});
    fillOthers(s, {1, 3, 4});
    ASSERT_TRUE(play(2));
    EXPECT_EQ(seen.moves, (std::vector<std::string>{"2 ColourPlay"}));
    EXPECT_EQ(s.showCaseCard(), number(red, 2));
}

// For seat 1 the driver only shows the error prompt: no table call, no card moved, and the turn
// stays with seat 1.
TEST_F(DriverTest, SeatOneIsRefusedWithTheErrorMessage) {
    s.whoseTurn = 1;
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 1, {number(red, 1), number(red, 2)});
    const auto before = s.cardLoc;
    ASSERT_TRUE(play(1));
    ASSERT_EQ(w.prompter.asked.size(), 1u);
    const Message& m = w.prompter.asked.front();
    EXPECT_EQ(m.text, "Computer tries to take turn of human's turn. Please inform Quarvel");
    EXPECT_EQ(m.title, "Programmatical Error");
    EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_TRUE(w.table.calls.empty());
    EXPECT_EQ(s.cardLoc, before);
    EXPECT_EQ(s.whoseTurn, 1);

    // computerPutCard for seat 1 is refused in the same way, with a second prompt.
    ASSERT_TRUE(std::move(computerPutCard(w.game, number(red, 1), 1)).start());
    EXPECT_EQ(w.prompter.asked.size(), 2u);
    EXPECT_EQ(s.cardLoc, before);
}

// Blue 7 matches red 5 neither by colour nor by number, blue 1 lies in seat 3's hand, and yellow 9
// is in the Deck; each is refused with a prompt, leaving cards and table unchanged.
TEST_F(DriverTest, ACardThatDoesNotFitStaysInTheHand) {
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 2, {number(blue, 7), number(red, 7), number(green, 7)});
    give(s, 3, {number(blue, 1)});
    const auto before = s.cardLoc;
    struct Case {
        Card card;
        const char* why;
    };
    for (Case c : {Case{number(blue, 7), "no match with the reference card"},
                   Case{number(blue, 1), "another seat's card"}, Case{number(yellow, 9), "a deck card"}}) {
        SCOPED_TRACE(c.why);
        w.prompter.asked.clear();
        ASSERT_TRUE(std::move(computerPutCard(w.game, c.card, 2)).start());
        ASSERT_EQ(w.prompter.asked.size(), 1u);
        EXPECT_EQ(w.prompter.asked[0].text, "Cannot put this card. Make sure it is the same color or symbol");
        EXPECT_EQ(w.prompter.asked[0].title, "Kez Cards!");
        EXPECT_EQ(s.cardLoc, before);
        EXPECT_TRUE(w.table.calls.empty());
    }
    // After a red 7 only another 7 may follow, even one that matches the reference card.
    ASSERT_TRUE(std::move(computerPutCard(w.game, number(red, 7), 2)).start());
    EXPECT_EQ(s.activeTempCard(), number(red, 7));
    w.prompter.asked.clear();
    give(s, 2, {number(red, 8)});
    ASSERT_TRUE(std::move(computerPutCard(w.game, number(red, 8), 2)).start());
    EXPECT_EQ(w.prompter.asked.size(), 1u);
    EXPECT_EQ(s.cardLoc[number(red, 8)], Hand2);
    ASSERT_TRUE(std::move(computerPutCard(w.game, number(blue, 7), 2)).start());
    EXPECT_EQ(s.cardLoc[number(red, 7)], PassiveTempSC);
    EXPECT_EQ(s.activeTempCard(), number(blue, 7));
    EXPECT_EQ(s.putThisTurn, (std::vector<Card>{number(red, 7), number(blue, 7)}));
}

// Were the card choice ever to offer only cards that do not fit, the turn must not be
// committed without a laid card: the seat takes one card instead.
TEST_F(DriverTest, AMoveWhoseCardsAreAllRefusedTakesACard) {
    // Blue 3 and green 3 both fail against red 5, giving two prompts. The seat then takes one card
    // (2 + 1 = 3), the reference stays, and the turn still passes to seat 1.
    s.direction = 2;
    s.cardLoc[number(red, 5)] = ShowCase;
    give(s, 2, {number(blue, 3), number(green, 3)});
    fillOthers(s, {1, 3, 4});
    const ComputerMove move{MoveKind::MultiPlay, {number(blue, 3), number(green, 3)}};
    ASSERT_TRUE(std::move(computerMove(w.game, 2, move)).start());
    EXPECT_EQ(w.prompter.asked.size(), 2u);
    EXPECT_EQ(s.countCards(Hand2), 3);
    EXPECT_EQ(s.showCaseCard(), number(red, 5));
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_EQ(checkInvariants(s), std::vector<std::string>{});
}

// A turn suspended in any of its pauses, then the game is replaced: once the pause is
// released the old turn touches neither the table nor the new game.
TEST(ComputerTurnCancelled, NothingIsTouchedAfterTheGameIsReplaced) {
    auto setUp = [](GameState& s) {
        setUpTable(s);
        s.direction = 2;
        s.cardLoc[number(red, 5)] = ShowCase;
        give(s, 2, {skip(blue), skip(red), number(blue, 7), number(blue, 8)});
        give(s, 1, {number(yellow, 9), number(yellow, 8)});
        give(s, 3, {number(yellow, 7)});
        give(s, 4, {number(yellow, 6)});
    };
    // First count the pauses of the whole chain when nothing interrupts it.
    std::size_t pauses = 0;
    {
        test::ManualWorld w(3);
        setUp(w.game.state);
        // The chain stops at its first pause, so start() returns false until releaseAll runs the
        // rest.
        EXPECT_FALSE(std::move(computerTurn(w.game, 2)).start());
        w.releaseAll();
        pauses = w.pacer.waits.size();
        EXPECT_EQ(w.game.state.whoseTurn, 1);
        EXPECT_EQ(w.game.state.showCaseCard(), number(blue, 7));
    }
    ASSERT_GT(pauses, 5u);

    // Releasing cut pauses leaves exactly one pending, so the chain is suspended in pause cut + 1
    // when resetTable replaces the game.
    for (std::size_t cut = 0; cut < pauses; ++cut) {
        SCOPED_TRACE("replaced during pause " + std::to_string(cut + 1));
        test::ManualWorld w(3);
        test::RecordingTable& table = w.table;
        test::ManualPacer& pacer = w.pacer;
        Game& game = w.game;
        setUp(game.state);
        EXPECT_FALSE(std::move(computerTurn(game, 2)).start());
        for (std::size_t k = 0; k < cut; ++k) ASSERT_TRUE(pacer.releaseOne());
        ASSERT_EQ(pacer.pending.size(), 1u);

        resetTable(game);
        // A snapshot of the replaced game; releasing the old chain's remaining pauses must add no
        // call or wait and change none of these fields.
        const GameState after = game.state;
        const std::size_t calls = table.calls.size();
        const std::size_t waits = pacer.waits.size();
        w.releaseAll();
        EXPECT_EQ(table.calls.size(), calls);
        EXPECT_EQ(pacer.waits.size(), waits);
        EXPECT_EQ(game.state.cardLoc, after.cardLoc);
        EXPECT_EQ(game.state.whoseTurn, after.whoseTurn);
        EXPECT_EQ(game.state.putThisTurn, after.putThisTurn);
        EXPECT_EQ(game.state.drawPenalty, after.drawPenalty);
        EXPECT_EQ(game.state.skipCount, after.skipCount);
        EXPECT_EQ(game.state.placing, after.placing);
        EXPECT_TRUE(w.prompter.asked.empty());
    }
}

}  // namespace
}  // namespace kez
