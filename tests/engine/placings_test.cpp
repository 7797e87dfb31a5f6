/*
 * Tests how seats are placed as they go out and how the game ends. finishSeat gives each finished
 * seat the next placing, credits its tally, and captions its label through the recording table. A
 * turn passed with one seat left marks that seat the Loser and closes the table. The goOut helper
 * reproduces the state a last put leaves before finishSeat is called. The EndGame cases check that
 * results are stored and the scoreboard is shown once for a rated game and not at all for an
 * unrated one.
 */
#include <gtest/gtest.h>

#include "engine/invariants.h"
#include "engine/placings.h"
#include "engine/turns.h"
#include "table_fixture.h"

namespace kez::test {
namespace {

// The task must run to its end when started, which FakeWorld's immediate pacer allows.
void run(Task task) { ASSERT_TRUE(std::move(task).start()); }

// Empties a seat's hand onto the Played pile and finishes it, as the put of its last card does.
void goOut(FakeWorld& w, Seat seat) {
    // Cards are moved off the hand before finishSeat runs, so the points it counts come only from
    // the cards the other seats still hold.
    for (Card c : w.state().cardsAt(seat)) w.state().cardLoc[c] = Played;
    w.state().stillPlaying[seat] = false;
    finishSeat(w.game, seat);
}

// Seat 3 goes out while seats 1, 2 and 4 hold 4 + 6 + 1 = 11 cards, hence cardPoint 11 and one
// win.
TEST(Placings, WinnerEarnsTheCardsOfTheOthers) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    placeFromDeck(s, 1, 4);
    placeFromDeck(s, 2, 6);
    placeFromDeck(s, 4, 1);
    goOut(w, 3);
    EXPECT_EQ(s.placing[3], 1);
    EXPECT_EQ(s.seatTally[3].winCount, 1);
    EXPECT_EQ(s.seatTally[3].cardPoint, 11);
    EXPECT_EQ(w.table.calls, (std::vector<std::string>{"visible imgPrize 3 1", "visible Label1 3 1",
                                                        "caption Label1 3 Winner"}));
}

TEST(Placings, SeatsGoingOutInOrderTwoOneFour) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    placeFromDeck(s, 1, 3);
    placeFromDeck(s, 2, 1);
    placeFromDeck(s, 3, 5);
    placeFromDeck(s, 4, 2);
    placeFromDeck(s, ShowCase, 1);
    // This earlier tally for seat 3 shows that the Loser gets one more loss added and keeps its
    // card points unchanged at 100.
    s.seatTally[3].loseCount = 9;
    s.seatTally[3].cardPoint = 100;

    // Each seat earns the cards the others still hold when it goes out: 10 for first, 7 for second
    // and 5 for third. The RatingRecord order puts the placing counts first and cardPoint last.
    goOut(w, 2);  // others hold 3 + 5 + 2
    goOut(w, 1);  // 5 + 2
    goOut(w, 4);  // 5
    EXPECT_EQ(s.placing, (std::array<std::int16_t, 5>{0, 2, 1, 0, 3}));
    EXPECT_EQ(s.seatTally[2], (RatingRecord{1, 0, 0, 0, 10}));
    EXPECT_EQ(s.seatTally[1], (RatingRecord{0, 1, 0, 0, 7}));
    EXPECT_EQ(s.seatTally[4], (RatingRecord{0, 0, 1, 0, 5}));
    EXPECT_EQ(w.table.matching("caption Label1"),
              (std::vector<std::string>{"caption Label1 2 Winner", "caption Label1 1 2nd", "caption Label1 4 3rd"}));

    // With seat 3 the only seat still playing, passing the turn from seat 4 ends the game and
    // places seat 3 fourth.
    s.whoseTurn = 4;
    run(passTurn(w.game, 1));
    EXPECT_TRUE(s.gameOver);
    EXPECT_EQ(s.placing[3], 4);
    EXPECT_EQ(s.seatTally[3], (RatingRecord{0, 0, 0, 10, 100}));
    EXPECT_EQ(s.countCards(3), 5) << "the Loser keeps its hand on the table";
    EXPECT_TRUE(checkInvariants(s).empty());
}

// The second finishSeat on an already placed seat changes neither its placing nor its win count,
// and gives no placing to anyone else.
TEST(Placings, APlacedSeatIsNeverPlacedAgain) {
    FakeWorld w;
    layOutGame(w.state());
    goOut(w, 2);
    finishSeat(w.game, 2);
    EXPECT_EQ(w.state().placing[2], 1);
    EXPECT_EQ(w.state().seatTally[2].winCount, 1);
    EXPECT_EQ(w.state().placing[3], 0);
}

// ratedMode is the value put into state, and stores is how many result records and scoreboard
// showings are expected.
struct EndCase {
    const char* what;
    int ratedMode;
    std::size_t stores;
};

class EndGame : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndGame, ClosesTheTableAndStoresRatedResultsOnce) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    s.ratedMode = static_cast<std::int16_t>(GetParam().ratedMode);
    // The player name keeps a leading space, while ratedName is the trimmed form; the stored
    // record must use the name as loaded.
    s.playerName[1] = " Bob";
    s.ratedName = "Bob";
    placeFromDeck(s, 2, 3);
    placeFromDeck(s, ShowCase, 1);
    // Only seat 2 is still playing, with placings 1 to 3 already given to seats 1, 3 and 4, so the
    // next passTurn ends the game.
    s.stillPlaying = {false, false, true, false, false};
    s.placing = {0, 1, 0, 2, 3};
    s.whoseTurn = 4;

    // The game is closed by the first passTurn; the second passTurn and the explicit endGame must
    // not add a second store or a second set of table calls.
    run(passTurn(w.game, 1));
    // Anything that still passes the turn after the end must not close the game twice.
    run(passTurn(w.game, 1));
    endGame(w.game);

    EXPECT_TRUE(s.gameOver);
    ASSERT_EQ(w.results.stored.size(), GetParam().stores);
    EXPECT_EQ(static_cast<std::size_t>(w.results.scoreboardShown), GetParam().stores);
    if (GetParam().stores == 1) {
        EXPECT_EQ(w.results.stored[0].name, " Bob") << "the name the records were loaded with";
        // A loss count of 1 for seat 2 in the stored tally proves the record was taken after the
        // Loser was marked.
        EXPECT_EQ(w.results.stored[0].tally[2].loseCount, 1) << "stored after the Loser was marked";
    }
    std::vector<std::string> expected{"visible lblGameOver 0 1", "visible imgPrize 2 1", "caption Label1 2 Loser",
                                      "visible Label1 2 1",      "visible lblHiLite 0 0", "picture imgHilite 0 ",
                                      "visible imgHilite 0 0"};
    // The end of the game hides every seat's arrow and makes every name label transparent, seat by
    // seat.
    for (int seat = 1; seat <= 4; ++seat) {
        expected.push_back("visible imgArrow " + std::to_string(seat) + " 0");
        expected.push_back("transparent lblName " + std::to_string(seat) + " 1");
    }
    for (const char* line : {"visible imgDirection 0 0", "visible shpRatedLit 0 0", "visible lblRatedLit 0 0",
                             "enabled timRated 0 0", "enabled mnuCancel 0 0", "enabled mnuNew 0 1"})
        expected.push_back(line);
    EXPECT_EQ(w.table.calls, expected);
    for (int seat = 1; seat <= 4; ++seat) EXPECT_FALSE(s.stillPlaying[seat]);
}

INSTANTIATE_TEST_SUITE_P(Placings, EndGame,
                         ::testing::Values(EndCase{"rated", 1, 1}, EndCase{"unrated", 2, 0}));

}  // namespace
}  // namespace kez::test
