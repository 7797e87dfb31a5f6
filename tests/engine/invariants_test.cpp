/*
 * Checks that checkInvariants returns no complaint lines for sound tables and exactly one line,
 * naming the broken rule, for each single breakage. Every parameterised case starts from the same
 * between() position and mutates its own copy through a std::function before the check runs. A
 * finished game in which three seats have emptied their hands and the last keeps its cards is also
 * checked. So are hands at the largest sizes still accepted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/invariants.h"
#include "table_fixture.h"

namespace kez::test {
namespace {

// A sound position between turns: hands of 5, one reference card, the rest in the deck.
GameState between() {
    // With all cards starting in the deck, the steps below deal 4 × 5 = 20 cards to the hands, 1
    // to ShowCase and 10 to Played, which leaves 88 − 31 = 57 in the deck.
    GameState s;
    layOutGame(s);
    for (int seat = 1; seat <= 4; ++seat) placeFromDeck(s, seat, 5);
    placeFromDeck(s, ShowCase, 1);
    placeFromDeck(s, Played, 10);
    return s;
}

TEST(Invariants, ASoundTableBreaksNothing) {
    EXPECT_TRUE(checkInvariants(between()).empty());
    GameState over = between();
    // Index 0 of these per-seat arrays is not a seat; seats 1 to 4 are all marked out, with seat 4
    // placed last at 4.
    over.stillPlaying = {false, false, false, false, false};
    over.placing = {0, 1, 2, 3, 4};
    for (int seat = 1; seat <= 3; ++seat)
        for (Card c : over.cardsAt(seat)) over.cardLoc[c] = Played;
    over.gameOver = true;
    EXPECT_TRUE(checkInvariants(over).empty()) << "a Loser keeps its cards";
}

// what labels a failed case, breakIt spoils one rule on the position, and mentions is a substring
// the single report line must contain.
struct Breakage {
    const char* what;
    std::function<void(GameState&)> breakIt;
    const char* mentions;
};

class BrokenInvariant : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenInvariant, IsReported) {
    GameState s = between();
    GetParam().breakIt(s);
    const auto lines = checkInvariants(s);
    // Exactly one line is required, so a breakage that also trips a second rule fails here rather
    // than passing by accident.
    ASSERT_EQ(lines.size(), 1u) << GetParam().what;
    EXPECT_NE(lines[0].find(GetParam().mentions), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Invariants, BrokenInvariant,
    ::testing::Values(
        Breakage{"card with no location", [](GameState& s) { s.cardLoc[88] = 0; }, "card 88"},
        Breakage{"card with an unknown code", [](GameState& s) { s.cardLoc[40] = 10; }, "card 40"},
        Breakage{"no reference card", [](GameState& s) { s.cardLoc[s.showCaseCard()] = Played; }, "ShowCase"},
        Breakage{"two reference cards", [](GameState& s) { s.cardLoc[88] = ShowCase; }, "ShowCase"},
        Breakage{"active card left over", [](GameState& s) { s.cardLoc[88] = ActiveTempSC; }, "ActiveTempSC"},
        Breakage{"passive card left over", [](GameState& s) { s.cardLoc[88] = PassiveTempSC; }, "PassiveTempSC"},
        Breakage{"putThisTurn not emptied", [](GameState& s) { s.putThisTurn = {3}; }, "putThisTurn"},
        Breakage{"skips not reset", [](GameState& s) { s.skipCount = 1; }, "skipCount"},
        Breakage{"reverses not reset", [](GameState& s) { s.reverseCount = 2; }, "reverseCount"},
        Breakage{"human hand of 38", [](GameState& s) { placeFromDeck(s, 1, 33); }, "seat 1 holds 38"},
        Breakage{"computer hand of 31", [](GameState& s) { placeFromDeck(s, 3, 26); }, "seat 3 holds 31"},
        Breakage{"finished seat with cards",
                 [](GameState& s) {
                     // Seat 2 is marked out and placed first but keeps its 5 cards; the turn goes
                     // to seat 3 so that the only report is about the cards.
                     s.stillPlaying[2] = false;
                     s.placing[2] = 1;
                     s.whoseTurn = 3;
                 },
                 "seat 2 is out"},
        Breakage{"turn with a finished seat",
                 [](GameState& s) {
                     // Seat 1 empties its hand and is placed correctly, so the single report can
                     // only be about the turn still being with seat 1.
                     for (Card c : s.cardsAt(1)) s.cardLoc[c] = Played;
                     s.stillPlaying[1] = false;
                     s.placing[1] = 1;
                 },
                 "turn is with seat 1"},
        Breakage{"placing given twice",
                 [](GameState& s) {
                     // Both seats go out correctly but receive the same placing of 1, which must
                     // be the one thing reported.
                     for (int seat : {2, 3}) {
                         for (Card c : s.cardsAt(seat)) s.cardLoc[c] = Played;
                         s.stillPlaying[seat] = false;
                         s.placing[seat] = 1;
                     }
                 },
                 "placing 1"}));

// Seat 1 ends at 5 + 32 = 37 cards and seat 4 at 5 + 25 = 30; one more card on each is reported by
// the cases above (38 and 31).
TEST(Invariants, HandsAtTheirLimitsAreSound) {
    GameState s = between();
    placeFromDeck(s, 1, 32);
    placeFromDeck(s, 4, 25);
    EXPECT_TRUE(checkInvariants(s).empty());
}

}  // namespace
}  // namespace kez::test
