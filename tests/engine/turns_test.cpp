/*
 * Tests the turn engine: counting an action card's effect and showing its banner, committing the
 * cards put this turn to the showcase, passing the turn over the seats still playing, applying
 * reverses, and taking cards from the deck with hand limits, refills and a paced display. Each
 * test lays out a game with layOutGame and the fixture's placers, runs one engine call and
 * compares card places, state fields, the table calls and the pacer waits the fakes recorded.
 * FakeWorld's pacer never holds a pause, so run() demands the task finish at once; ManualWorld
 * holds each pause so a test can release it or reset the table in between. Seat 1 is the human and
 * seats 2 to 4 are computers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/invariants.h"
#include "engine/start.h"
#include "engine/turns.h"
#include "table_fixture.h"

namespace kez::test {
namespace {

using namespace card;
using Playing = std::array<bool, kSeatCount + 1>;
// Indexed by seat, so slot 0 is unused and stays false; all four seats still play.
constexpr Playing kAll{false, true, true, true, true};

// start() returns true only when the task ran to its end without suspending, so a pause here fails
// the test instead of leaving a half-run turn.
void run(Task task) { ASSERT_TRUE(std::move(task).start()) << "the task waited although the pacer never does"; }

// --- effects and announcements ---------------------------------------------------------

struct EffectCase {
    Card card;
    // State before the card, to check that a draw card adds to an existing penalty and a skip adds
    // to existing skips.
    int penaltyBefore, skipsBefore;
    // Counts expected afterwards.
    int penalty, skips, reverses;
    // Exact table calls expected; empty when the card announces nothing.
    std::vector<std::string> calls;
};

class RecordEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(RecordEffect, CountsAndAnnounces) {
    FakeWorld w;
    layOutGame(w.state());
    const EffectCase& c = GetParam();
    w.state().drawPenalty = static_cast<std::int16_t>(c.penaltyBefore);
    w.state().skipCount = static_cast<std::int16_t>(c.skipsBefore);
    recordEffect(w.game, c.card);
    EXPECT_EQ(w.state().drawPenalty, c.penalty);
    EXPECT_EQ(w.state().skipCount, c.skips);
    EXPECT_EQ(w.state().reverseCount, c.reverses);
    EXPECT_EQ(w.table.calls, c.calls);
}

// The five calls of a banner, in order: caption, show label, label colour, picture, show picture.
std::vector<std::string> banner(const std::string& caption, const std::string& colour, const std::string& picture) {
    return {"caption lblHiLite 0 " + caption, "visible lblHiLite 0 1", "colour lblHiLite 0 " + colour,
            "picture imgHilite 0 " + picture, "visible imgHilite 0 1"};
}

// Draw cards add their value to the running penalty (2+4 gives 6, 6+4 gives 10) and the caption
// shows the total; skips count up the same way. A number card leaves a pending penalty of 4 alone,
// and a plain wild changes nothing, and neither makes any call.
INSTANTIATE_TEST_SUITE_P(Turns, RecordEffect,
    ::testing::Values(
        EffectCase{redDraw2, 0, 0, 2, 0, 0, banner("Draw 2!", "255,128,128", "draw.jpg")},
        EffectCase{wildDraw4, 2, 0, 6, 0, 0, banner("Draw 6!", "255,128,128", "draw.jpg")},
        EffectCase{blueDraw4, 6, 0, 10, 0, 0, banner("Draw 10!", "255,128,128", "draw.jpg")},
        EffectCase{blueSkip, 0, 0, 0, 1, 0, banner("Skip 1", "255,255,128", "skip.jpg")},
        EffectCase{greenSkip, 0, 1, 0, 2, 0, banner("Skip 2", "255,255,128", "skip.jpg")},
        EffectCase{redReverse, 0, 0, 0, 0, 1, banner("Reverse 1", "128,255,255", "reverse.jpg")},
        EffectCase{red5, 4, 0, 4, 0, 0, {}},
        EffectCase{wild, 0, 0, 0, 0, 0, {}}));

// Hiding sets the picture to an empty name between hiding the label and hiding the image.
TEST(Turns, RemovingTheAnnouncementEmptiesThePicture) {
    FakeWorld w;
    removeAnnouncement(w.game);
    EXPECT_EQ(w.table.calls, (std::vector<std::string>{"visible lblHiLite 0 0", "picture imgHilite 0 ",
                                                       "visible imgHilite 0 0"}));
}

// --- committing a turn -----------------------------------------------------------------

TEST(Turns, RefreshShowCaseKeepsExactlyTheNewestCard) {
    // The old reference card may be numbered below or above the newest one.
    for (auto [oldRef, newest] : {std::pair{50, 10}, std::pair{10, 50}}) {
        // A fresh state each round, since refreshShowCase moves cards and the second ordering must
        // start from the same layout.
        GameState s;
        layOutGame(s);
        place(s, ShowCase, {oldRef});
        place(s, PassiveTempSC, {20, 30});
        place(s, ActiveTempSC, {newest});
        refreshShowCase(s);
        // The newest card ends up the only one in ShowCase; the old reference and the passive
        // temps go to Played, whatever the card numbers' order.
        EXPECT_EQ(s.cardsAt(ShowCase), std::vector<Card>{static_cast<Card>(newest)});
        std::vector<Card> played = s.cardsAt(Played);
        std::vector<Card> expected{static_cast<Card>(oldRef), 20, 30};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(played, expected);
        EXPECT_EQ(s.activeTempCount(), 0);
        EXPECT_EQ(s.countCards(PassiveTempSC), 0);
    }
}

// Expected seat and direction after the commit, and whether the banner was taken down.
struct EndTurnCase {
    const char* what;
    int skips, reverses;
    int turn, direction;
    bool announcementRemoved;
};

class EndTurnAfterPut : public ::testing::TestWithParam<EndTurnCase> {};

TEST_P(EndTurnAfterPut, CommitsAppliesAndPasses) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    const EndTurnCase& c = GetParam();
    // Five cards in each hand so that no seat counts as finished while the turn passes.
    placeFromDeck(s, 1, 5);
    placeFromDeck(s, 2, 5);
    placeFromDeck(s, 3, 5);
    placeFromDeck(s, 4, 5);
    place(s, ShowCase, {red7});
    place(s, PassiveTempSC, {blue7, 68});
    place(s, ActiveTempSC, {28});
    // Three cards put this turn: two passive temps and the active one, which must become the new
    // showcase card.
    s.putThisTurn = {blue7, 68, 28};
    s.skipCount = static_cast<std::int16_t>(c.skips);
    s.reverseCount = static_cast<std::int16_t>(c.reverses);
    run(endTurnAfterPut(w.game));
    EXPECT_EQ(s.showCaseCard(), 28) << c.what;
    EXPECT_EQ(s.cardLoc[red7], Played);
    EXPECT_EQ(s.cardLoc[blue7], Played);
    EXPECT_EQ(s.whoseTurn, c.turn) << c.what;
    EXPECT_EQ(s.direction, c.direction) << c.what;
    // The banner is hidden only when skips or reverses were applied; after a turn of number cards
    // a draw banner stays up for the next seat.
    EXPECT_EQ(w.table.matching("visible lblHiLite 0 0").size(), c.announcementRemoved ? 1u : 0u) << c.what;
    // Showing the direction is always the last table call of the commit.
    EXPECT_EQ(w.table.calls.back(), "showDirection");
    EXPECT_TRUE(checkInvariants(s).empty()) << c.what;
}

// From seat 1 clockwise: no effect passes to seat 2, one skip lands on 3, and two skips go round
// to seat 1 again. One reverse turns play anticlockwise to seat 4; two cancel out and give seat 1
// the turn again.
INSTANTIATE_TEST_SUITE_P(Turns, EndTurnAfterPut,
    ::testing::Values(EndTurnCase{"numbers: one step, a draw banner would stay", 0, 0, 2, 1, false},
                      EndTurnCase{"one skip", 1, 0, 3, 1, true},
                      EndTurnCase{"two skips", 2, 0, 1, 1, true},
                      EndTurnCase{"one reverse", 0, 1, 4, 2, true},
                      EndTurnCase{"two reverses", 0, 2, 1, 1, true}));

// --- passing the turn ------------------------------------------------------------------

struct PassCase {
    const char* what;
    int direction, from;
    Playing playing;
    int steps, expected;
};

class PassTurn : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassTurn, MovesOverSeatsThatStillPlay) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    const PassCase& c = GetParam();
    s.direction = static_cast<std::int16_t>(c.direction);
    s.whoseTurn = static_cast<std::int16_t>(c.from);
    s.stillPlaying = c.playing;
    // Cleared first, so the check below proves passTurn sets mayDraw true when seat 1 gets the
    // turn and leaves it false otherwise.
    s.mayDraw = false;
    s.gameOver = false;
    run(passTurn(w.game, c.steps));
    EXPECT_EQ(s.whoseTurn, c.expected) << c.what;
    EXPECT_EQ(s.mayDraw, c.expected == 1) << c.what;
    EXPECT_FALSE(s.gameOver);
    EXPECT_EQ(w.table.calls, std::vector<std::string>{"highlightTurn"}) << c.what;
}

// Finished seats are stepped over without counting: with seat 2 out, two steps from seat 1 land on
// 4; with only seats 1 and 3 left, two steps from 3 come back to 3.
INSTANTIATE_TEST_SUITE_P(Turns, PassTurn,
    ::testing::Values(PassCase{"one skip from seat 1", 1, 1, kAll, 2, 3},
                      PassCase{"two skips come back", 1, 1, kAll, 4, 1},
                      PassCase{"skip with seat 2 out", 1, 1, {false, true, false, true, true}, 2, 4},
                      PassCase{"clockwise wraps", 1, 4, kAll, 1, 1},
                      PassCase{"anticlockwise wraps", 2, 1, kAll, 1, 4},
                      PassCase{"anticlockwise over a finished human", 2, 2, {false, false, true, true, true}, 1, 4},
                      PassCase{"two seats left", 1, 1, {false, true, false, true, false}, 1, 3},
                      PassCase{"two seats left, two steps", 1, 3, {false, true, false, true, false}, 2, 3}));

// Seats 1 to 3 already hold placings 1 to 3, so the one seat still playing takes the last placing,
// 4, and the game ends without moving the turn.
TEST(Turns, PassTurnEndsTheGameWhenOneSeatIsLeft) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    placeFromDeck(s, 4, 3);
    s.stillPlaying = {false, false, false, false, true};
    s.placing = {0, 1, 2, 3, 0};
    s.whoseTurn = 2;
    run(passTurn(w.game, 1));
    EXPECT_TRUE(s.gameOver);
    EXPECT_EQ(s.whoseTurn, 2);
    EXPECT_EQ(s.placing[4], 4);
}

// whoseTurn 0 means no game is laid out; even in rated mode nothing is stored and nothing is
// drawn.
TEST(Turns, PassTurnWithoutAGameDoesNothing) {
    FakeWorld w;
    w.state().whoseTurn = 0;
    w.state().ratedMode = 1;
    run(passTurn(w.game, 1));
    EXPECT_FALSE(w.state().gameOver);
    EXPECT_TRUE(w.results.stored.empty());
    EXPECT_TRUE(w.table.calls.empty());
}

// Hands 1 and 2 hold 5 each and the showcase 1, so all other 77 cards of the 88 are in Played and
// the deck is empty.
TEST(Turns, EmptyDeckIsRefilledBeforeTheHumanActs) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    placeFromDeck(s, 1, 5);
    placeFromDeck(s, 2, 5);
    placeFromDeck(s, ShowCase, 1);
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Deck) s.cardLoc[c] = Played;
    s.whoseTurn = 4;
    s.mayDraw = false;
    run(passTurn(w.game, 1));
    EXPECT_EQ(s.whoseTurn, 1);
    // The refill moves all 77 played cards back, matching the lblDeckCount caption.
    EXPECT_EQ(s.deckCount(), 77);
    EXPECT_EQ(s.countCards(Played), 0);
    EXPECT_TRUE(s.mayDraw);
    EXPECT_EQ(w.table.calls, (std::vector<std::string>{"highlightTurn", "visible frmShuffle 0 1", "tableEnabled 0",
                                                        "visible frmShuffle 0 0", "tableEnabled 1",
                                                        "caption lblDeckCount 0 77", "visible imgDeck 0 1"}));
    // The shuffle picture's single pause of 0.75 is the only wait; the refill comes after
    // highlightTurn and before seat 1 can act.
    EXPECT_EQ(w.pacer.waits, std::vector<double>{0.75});
}

struct ReverseCase {
    const char* what;
    int from, count;
    Playing playing;
    int direction, turn;
};

class ApplyReverses : public ::testing::TestWithParam<ReverseCase> {};

// An odd count flips the direction and gives the turn to the previous seat in the new direction;
// an even count changes neither.
TEST_P(ApplyReverses, OddFlipsAndStepsEvenKeeps) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    const ReverseCase& c = GetParam();
    s.whoseTurn = static_cast<std::int16_t>(c.from);
    s.stillPlaying = c.playing;
    run(applyReverses(w.game, c.count));
    EXPECT_EQ(s.direction, c.direction) << c.what;
    EXPECT_EQ(s.whoseTurn, c.turn) << c.what;
}

// With only seats 1 and 3 playing, the seat before seat 1 anticlockwise is seat 3.
INSTANTIATE_TEST_SUITE_P(Turns, ApplyReverses,
    ::testing::Values(ReverseCase{"one reverse back to the seat before", 2, 1, kAll, 2, 1},
                      ReverseCase{"two reverses keep the turn", 2, 2, kAll, 1, 2},
                      ReverseCase{"three act as one", 2, 3, kAll, 2, 1},
                      ReverseCase{"two seats: the other one plays", 1, 1, {false, true, false, true, false}, 2, 3}));

// --- taking cards ----------------------------------------------------------------------

struct TakeCase {
    const char* what;
    Seat seat;
    int hand, n;
    int toPlayed, toHand;
};

class TakeLimits : public ::testing::TestWithParam<TakeCase> {};

// The deck loses n cards in every case, but the hand keeps at most its limit and the rest go to
// Played.
TEST_P(TakeLimits, SurplusGoesFirstToPlayed) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    const TakeCase& c = GetParam();
    placeFromDeck(s, c.seat, c.hand);
    placeFromDeck(s, ShowCase, 1);
    const int deckBefore = s.deckCount();
    run(takeFromDeck(w.game, c.seat, c.n));
    EXPECT_EQ(s.countCards(Played), c.toPlayed) << c.what;
    EXPECT_EQ(s.countCards(c.seat), c.hand + c.toHand) << c.what;
    EXPECT_EQ(s.deckCount(), deckBefore - c.n) << c.what;
}

// The human's hand limit is 37 (36 plus 4 gives 1 to the hand and 3 to Played) and a computer's is
// 30 (22 plus 9 gives 8 and 1).
INSTANTIATE_TEST_SUITE_P(Turns, TakeLimits,
    ::testing::Values(TakeCase{"human 36 takes 4", 1, 36, 4, 3, 1},
                      TakeCase{"human 33 takes 4: exactly full", 1, 33, 4, 0, 4},
                      TakeCase{"human at the limit takes 1", 1, 37, 1, 1, 0},
                      TakeCase{"computer 28 takes 4", 2, 28, 4, 2, 2},
                      TakeCase{"computer 20 takes 4", 3, 20, 4, 0, 4},
                      TakeCase{"computer 25 takes 4: above 21, below 30", 4, 25, 4, 0, 4},
                      TakeCase{"computer 30 takes 2", 2, 30, 2, 2, 0},
                      TakeCase{"computer 22 takes 9", 3, 22, 9, 1, 8}));

TEST(Turns, HumanTakeShowsTheFirst21CardsTaken) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    placeFromDeck(s, ShowCase, 1);
    run(takeFromDeck(w.game, 1, 24));
    EXPECT_EQ(s.countCards(Hand1), 24);
    const auto pictures = w.table.matching("picture imgColek ");
    ASSERT_EQ(pictures.size(), 21u);
    // Slot v shows the picture of a card now in the hand; which card goes in which slot is not
    // checked.
    for (int v = 1; v <= 21; ++v) {
        const std::string line = pictures[static_cast<std::size_t>(v - 1)];
        const std::string prefix = "picture imgColek " + std::to_string(v) + " ";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        const std::string file = line.substr(prefix.size());
        bool inHand = false;
        for (Card c : s.cardsAt(Hand1)) inHand = inHand || cardPicture(c) == file;
        EXPECT_TRUE(inHand) << file;
    }
    // Slot 22 is never made visible, so at most 21 taken cards are shown.
    EXPECT_TRUE(w.table.matching("visible imgColek 22").empty());
    EXPECT_FALSE(w.table.matching("visible lblHiLite 0 0").empty());
    EXPECT_EQ(w.table.calls.back(), "bringToFront");
    // The human's take also clears the banner and ends with bringToFront.
    EXPECT_TRUE(w.pacer.waits.empty()) << "the human's take is not slowed down";
}

TEST(Turns, ComputerTakeIsShownSlowly) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    placeFromDeck(s, 3, 5);
    placeFromDeck(s, ShowCase, 1);
    // One put card, to check that a take clears putThisTurn.
    s.putThisTurn = {card::red7};
    run(takeFromDeck(w.game, 3, 2));
    std::vector<std::string> expected{"visible imgAiding 2 1", "visible imgAiding 2 0", "visible lblBilColek 3 0"};
    for (int k = 1; k <= 10; ++k) {
        expected.push_back("picture imgSC " + std::to_string(k) + " ");
        expected.push_back("visible imgSC " + std::to_string(k) + " 0");
    }
    expected.push_back("visible imgKez 3 0");
    expected.push_back("bringToFront");
    EXPECT_EQ(w.table.calls, expected);
    // A computer's take makes one pause of 0.75 and three of 0.5, hides its aid, count and
    // one-card marker, and clears the ten showcase slots.
    EXPECT_EQ(w.pacer.waits, (std::vector<double>{0.75, 0.5, 0.5, 0.5}));
    EXPECT_TRUE(s.putThisTurn.empty());
    EXPECT_EQ(s.countCards(3), 7);
}

// Seat 2 starts empty, so after taking one card its one-card marker is shown, once.
TEST(Turns, OneCardMarkerFollowsTheHandAfterATake) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    placeFromDeck(s, ShowCase, 1);
    run(takeFromDeck(w.game, 2, 1));
    EXPECT_EQ(w.table.matching("visible imgKez 2"), std::vector<std::string>{"visible imgKez 2 1"});
}

// Looping to 87 leaves only card 88 in the deck; the refill adds the 81 played cards, giving 82 in
// the caption, and the two taken leave 80.
TEST(Turns, ShortDeckIsRefilledFromPlayedFirst) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    placeFromDeck(s, 2, 5);
    placeFromDeck(s, ShowCase, 1);
    for (int c = 1; c <= 87; ++c)
        if (s.cardLoc[c] == Deck) s.cardLoc[c] = Played;
    ASSERT_EQ(s.deckCount(), 1);
    run(takeFromDeck(w.game, 2, 2));
    EXPECT_EQ(s.countCards(2), 7);
    EXPECT_EQ(s.deckCount(), 80);
    EXPECT_EQ(s.countCards(Played), 0);
    const auto& calls = w.table.calls;
    const auto shuffle = std::find(calls.begin(), calls.end(), "visible frmShuffle 0 1");
    ASSERT_NE(shuffle, calls.end());
    EXPECT_EQ(std::vector<std::string>(shuffle, shuffle + 6),
              (std::vector<std::string>{"visible frmShuffle 0 1", "tableEnabled 0", "visible frmShuffle 0 0",
                                        "tableEnabled 1", "caption lblDeckCount 0 82", "visible imgDeck 0 1"}));
    EXPECT_EQ(w.pacer.waits.size(), 5u);  // the four of the slow take and the refill display
}

TEST(Turns, TakeNeverPicksFromAnEmptyDeck) {
    // Nearly the whole pack is in the hands: deck and Played together hold one card.
    struct Case {
        Seat seat;
        int n;
    };
    for (Case c : {Case{4, 3}, Case{1, 4}, Case{1, 1}}) {
        FakeWorld w;
        GameState& s = w.state();
        layOutGame(s);
        // The three hands, the showcase and one played card hold all 88, so the deck is empty and
        // a refill finds one card.
        placeFromDeck(s, 1, c.seat == 1 ? 26 : 30);
        placeFromDeck(s, 2, 30);
        placeFromDeck(s, 3, c.seat == 1 ? 30 : 26);
        placeFromDeck(s, ShowCase, 1);
        placeFromDeck(s, Played, 1);
        ASSERT_EQ(s.deckCount(), 0);
        // One card available, whatever n asks for: the seat gains only that card, and the deck
        // image ends hidden.
        const int available = s.deckCount() + s.countCards(Played);
        const int before = s.countCards(c.seat);
        run(takeFromDeck(w.game, c.seat, c.n));
        EXPECT_EQ(s.countCards(c.seat), before + available) << "seat " << c.seat << " n " << c.n;
        EXPECT_EQ(s.deckCount(), 0);
        EXPECT_EQ(w.table.calls.back(), "visible imgDeck 0 0");
        EXPECT_TRUE(checkInvariants(s).empty());
    }
}

TEST(Turns, HumanTakingFromAnExhaustedPackStillClearsTheBanner) {
    FakeWorld w;
    GameState& s = w.state();
    layOutGame(s);
    // 27 + 30 + 30 + 1 fills all 88 with nothing in Played, so the human takes nothing.
    placeFromDeck(s, 1, 27);
    placeFromDeck(s, 2, 30);
    placeFromDeck(s, 3, 30);
    placeFromDeck(s, ShowCase, 1);
    ASSERT_EQ(s.deckCount(), 0);
    run(takeFromDeck(w.game, 1, 2));
    // The hand is unchanged, yet the banner is still hidden once.
    EXPECT_EQ(s.countCards(1), 27);
    EXPECT_EQ(w.table.matching("visible lblHiLite 0 0").size(), 1u);
}

// --- a reset during a pause ------------------------------------------------------------

TEST(Turns, TakeStopsUntouchedWhenTheGameIsResetDuringAPause) {
    // One reset for every pause the take makes: the slow display's four and the refill's.
    for (int resetAt = 1; resetAt <= 5; ++resetAt) {
        // ManualWorld keeps each pause pending until released, so the reset can land between two
        // pauses.
        ManualWorld w;
        GameState& s = w.game.state;
        layOutGame(s);
        placeFromDeck(s, 2, 5);
        placeFromDeck(s, ShowCase, 1);
        // A short deck, so the take also has to refill.
        for (int c = 1; c <= 85; ++c)
            if (s.cardLoc[c] == Deck) s.cardLoc[c] = Played;
        // The slow display pauses at once, so the take cannot have finished.
        const bool finished = takeFromDeck(w.game, 2, 4).start();
        ASSERT_FALSE(finished);
        // Releasing resetAt - 1 pauses leaves the take waiting at pause number resetAt.
        for (int k = 1; k < resetAt; ++k) ASSERT_TRUE(w.pacer.releaseOne());
        ASSERT_EQ(w.pacer.pending.size(), 1u);

        resetTable(w.game);
        // Snapshot after the reset; releasing the stale flow must not move a card.
        const auto cardsAfterReset = s.cardLoc;
        const std::size_t callsAfterReset = w.table.calls.size();
        w.releaseAll();

        EXPECT_EQ(s.cardLoc, cardsAfterReset) << "reset at pause " << resetAt;
        // Only the pauses made before the reset are recorded; the released flow pauses no more.
        EXPECT_EQ(w.pacer.waits.size(), static_cast<std::size_t>(resetAt)) << "no pause after the reset";
        const std::vector<std::string> after(w.table.calls.begin() + static_cast<long>(callsAfterReset),
                                             w.table.calls.end());
        if (resetAt == 5) {
            // The shuffle picture was up: it is taken down, nothing else is touched.
            EXPECT_EQ(after, (std::vector<std::string>{"visible frmShuffle 0 0", "tableEnabled 1"}));
        } else {
            EXPECT_TRUE(after.empty()) << after.front();
        }
    }
}

// Here the deck is full, so the take makes only the four pauses of the slow display and no refill.
TEST(Turns, TakeWithRealPausesFinishesWhenReleased) {
    ManualWorld w;
    GameState& s = w.game.state;
    layOutGame(s);
    placeFromDeck(s, 2, 5);
    placeFromDeck(s, ShowCase, 1);
    ASSERT_FALSE(takeFromDeck(w.game, 2, 4).start());
    // Cards move only after the slow display's pauses have all been released.
    EXPECT_EQ(s.countCards(2), 5) << "no card moves before the slow display is over";
    w.releaseAll();
    EXPECT_EQ(s.countCards(2), 9);
    EXPECT_EQ(w.pacer.waits, (std::vector<double>{0.75, 0.5, 0.5, 0.5}));
    EXPECT_EQ(w.table.calls.back(), "bringToFront");
}

// Hands, showcase and active temp cards stay where they are; every Played card returns to the
// deck.
TEST(Turns, ReturnPlayedToDeckMovesOnlyPlayedCards) {
    GameState s;
    layOutGame(s);
    placeFromDeck(s, 1, 3);
    placeFromDeck(s, ShowCase, 1);
    placeFromDeck(s, ActiveTempSC, 1);
    placeFromDeck(s, Played, 10);
    const auto before = s.cardLoc;
    returnPlayedToDeck(s);
    for (int c = 1; c <= kCardCount; ++c)
        EXPECT_EQ(s.cardLoc[c], before[c] == Played ? static_cast<std::int16_t>(Deck) : before[c]) << "card " << c;
}

}  // namespace
}  // namespace kez::test
