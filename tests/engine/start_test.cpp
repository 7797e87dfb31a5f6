/*
 * Tests starting a game. This covers the deal under fixed or scripted random numbers and the start
 * names with their refusals and rated tallies. It also covers the first seat and the Go button,
 * direction and speed, the table calls at start, game identities, and the two kinds of reset. Most
 * tests go through the start helper, which calls resetGame, checkStartNames and startGame in that
 * order. Tests that must script the random picks build a Game by hand from the recording fakes.
 * The Go tests swap in a fake computer driver coroutine to record which seat is handed over to.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/invariants.h"
#include "engine/start.h"
#include "table_fixture.h"

namespace kez::test {
namespace {

// The task must finish as soon as it starts; under ManualWorld a held wait makes start() return
// false instead.
void run(Task task) { ASSERT_TRUE(std::move(task).start()); }

// Builds an unrated start (ratedMode 2) in which only seat 1 is named. dealIndex 0, 1 and 2 deal
// 3, 5 and 7 cards a seat, and firstTurnIndex 0 to 3 names the first seat directly.
StartOptions options(int dealIndex = 1, int firstTurnIndex = 0) {
    StartOptions o;
    o.ratedMode = 2;
    o.names = {"", "Ana", "", "", ""};
    o.dealIndex = static_cast<std::int16_t>(dealIndex);
    o.firstTurnIndex = static_cast<std::int16_t>(firstTurnIndex);
    return o;
}

// The table is reset before the names are checked and the game started, the same order every test
// that uses this helper relies on.
void start(FakeWorld& w, StartOptions& o) {
    resetGame(w.game);
    ASSERT_EQ(checkStartNames(o), NameRefusal::None);
    startGame(w.game, o);
}

// --- the deal --------------------------------------------------------------------------

TEST(Start, GoldenMasterDealForAFixedSeed) {
    // The pack is all in the deck with groups built and 5 cards a seat. The Mt19937Random seed
    // fixes the sequence, so the exact hands and reference card below are the expected output for
    // it.
    GameState s;
    s.groups.build();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    s.cardsToDeal = 5;
    Mt19937Random random(20261212);
    dealHands(s, random);
    turnUpFirstCard(s, random);

    const std::array<std::vector<Card>, 5> expected{{{},
                                                     {2, 18, 53, 62, 72},
                                                     {6, 21, 61, 63, 66},
                                                     {24, 31, 36, 40, 51},
                                                     {38, 60, 76, 79, 84}}};
    for (int seat = 1; seat <= kSeatCount; ++seat) EXPECT_EQ(s.cardsAt(seat), expected[seat]) << "seat " << seat;
    EXPECT_EQ(s.showCaseCard(), 69);

    // Whatever the seed, the deal conserves the pack.
    std::set<Card> seen;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        for (Card c : s.cardsAt(seat)) seen.insert(c);
    seen.insert(s.showCaseCard());
    // 4 seats × 5 cards + 1 reference = 21 distinct cards, so none was dealt twice, leaving 88 −
    // 21 = 67 in the deck.
    EXPECT_EQ(seen.size(), 21u);
    EXPECT_EQ(s.deckCount(), 67);
    EXPECT_EQ(s.countCards(ShowCase), 1);
}

TEST(Start, SameSeedSameDealOtherSeedOtherDeal) {
    // Each call deals 7 cards a seat from a fresh pack and returns every card's location, so equal
    // seeds must give identical layouts.
    auto deal = [](std::uint64_t seed) {
        GameState s;
        for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
        s.cardsToDeal = 7;
        Mt19937Random random(seed);
        dealHands(s, random);
        turnUpFirstCard(s, random);
        return s.cardLoc;
    };
    EXPECT_EQ(deal(5), deal(5));
    EXPECT_NE(deal(5), deal(6));
}

// A pick of 0.0 always takes the first card still in the deck, so seat 1 gets 1 to 3, seat 2 gets
// 4 to 6, seat 4 gets 10 to 12, and card 13 is turned up.
TEST(Start, SeatOneIsDealtCompletelyBeforeSeatTwo) {
    // Always picking the first deck card shows the order of the picks.
    GameState s;
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    s.cardsToDeal = 3;
    ScriptedRandom first({0.0});
    dealHands(s, first);
    turnUpFirstCard(s, first);
    EXPECT_EQ(s.cardsAt(1), (std::vector<Card>{1, 2, 3}));
    EXPECT_EQ(s.cardsAt(2), (std::vector<Card>{4, 5, 6}));
    EXPECT_EQ(s.cardsAt(4), (std::vector<Card>{10, 11, 12}));
    EXPECT_EQ(s.showCaseCard(), 13);
    // The largest number in [0, 1) picks the last deck card.
    ScriptedRandom last({0.9999999});
    turnUpFirstCard(s, last);
    EXPECT_EQ(s.cardLoc[88], ShowCase);
}

class DealSize : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DealSize, LeavesTheDeck) {
    // Each deal size gets its own seed; the expected deck sizes are 88 − 4 × 3 − 1 = 75, 88 − 21 =
    // 67 and 88 − 29 = 59.
    FakeWorld w(GetParam().first * 31 + 3);
    StartOptions o = options(GetParam().first);
    start(w, o);
    EXPECT_EQ(w.state().deckCount(), GetParam().second);
    EXPECT_EQ(w.state().cardsToDeal, (GetParam().second == 75 ? 3 : GetParam().second == 67 ? 5 : 7));
    for (int seat = 1; seat <= kSeatCount; ++seat) EXPECT_EQ(w.state().countCards(seat), w.state().cardsToDeal);
    EXPECT_TRUE(checkInvariants(w.state()).empty());
}

INSTANTIATE_TEST_SUITE_P(Start, DealSize, ::testing::Values(std::pair{0, 75}, std::pair{1, 67}, std::pair{2, 59}));

// --- names ---------------------------------------------------------------------------------

TEST(Start, NameRefusals) {
    struct Case {
        int ratedMode;
        std::string name;
        NameRefusal refusal;
        std::string text, title;
    };
    // An empty name is refused with a message that depends on the mode, while a name made only of
    // spaces is accepted in both modes.
    for (const Case& c : {Case{1, "", NameRefusal::ScreenNameRequired, "Please select your screen name",
                               "Screen Name is required"},
                          Case{2, "", NameRefusal::NameRequired, "Please type your name.", "Name is required"},
                          Case{1, "   ", NameRefusal::None, "", ""}, Case{2, " ", NameRefusal::None, "", ""}}) {
        StartOptions o;
        o.ratedMode = static_cast<std::int16_t>(c.ratedMode);
        o.names[1] = c.name;
        EXPECT_EQ(checkStartNames(o), c.refusal) << "'" << c.name << "'";
        if (c.refusal == NameRefusal::None) continue;
        const Message m = nameRefusalMessage(c.refusal);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_EQ(m.icon, Icon::Exclamation);
    }
}

// Empty computer names become "AI buddy" plus the seat number everywhere the names go. That covers
// the options, the state, the saved settings and each seat's lblName caption, while a given name
// such as "Bo" is kept.
TEST(Start, EmptyComputerNamesAreFilledEverywhere) {
    FakeWorld w;
    StartOptions o = options();
    o.names[3] = "Bo";
    start(w, o);
    const std::array<std::string, 5> expected{"", "Ana", "AI buddy 2", "Bo", "AI buddy 4"};
    EXPECT_EQ(o.names, expected);
    EXPECT_EQ(w.state().playerName, expected);
    ASSERT_EQ(w.results.savedSettings.size(), 1u);
    EXPECT_EQ(w.results.savedSettings[0].setupName, expected);
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_EQ(w.table.matching("caption lblName " + std::to_string(seat)),
                  std::vector<std::string>{"caption lblName " + std::to_string(seat) + " " + expected[seat]});
}

// Tallies are loaded under the name exactly as typed, spaces included, while ratedName and the
// saved settings keep the trimmed "Bob".
TEST(Start, RatedGameLoadsTheTallyUnderTheNameAsListed) {
    FakeWorld w;
    StartOptions o = options();
    o.ratedMode = 1;
    o.names[1] = " Bob ";
    w.results.tallyToLoad[1].winCount = 7;
    w.results.tallyToLoad[3].cardPoint = 40;
    start(w, o);
    EXPECT_EQ(w.results.loadedNames, std::vector<std::string>{" Bob "});
    EXPECT_EQ(w.state().ratedName, "Bob");
    EXPECT_EQ(w.state().seatTally, w.results.tallyToLoad);
    EXPECT_EQ(w.results.savedSettings.at(0).ratedName, "Bob");
    EXPECT_EQ(w.results.savedSettings.at(0).ratedMode, 1);
    EXPECT_EQ(w.table.matching("enabled timRated"), std::vector<std::string>{"enabled timRated 0 1"});
    EXPECT_EQ(w.table.matching("caption lblRatedLit"), std::vector<std::string>{"caption lblRatedLit 0 Rated"});
}

// Trimming a name of spaces gives an empty ratedName, while the seat's display name keeps the
// spaces.
TEST(Start, BlankNameGivesAnEmptyRatedName) {
    FakeWorld w;
    StartOptions o = options();
    o.ratedMode = 1;
    o.names[1] = "   ";
    start(w, o);
    EXPECT_EQ(w.state().ratedName, "");
    EXPECT_EQ(w.state().playerName[1], "   ");
}

// An unrated start loads nothing, keeps the tally in memory, saves the earlier rated name again,
// and turns the rated timer and label off.
TEST(Start, UnratedGameKeepsTheTallyInMemory) {
    FakeWorld w;
    w.state().seatTally[2].secCount = 3;
    w.state().ratedName = "Kept";
    w.state().newGame.ratedName = "Kept";
    StartOptions o = options();
    start(w, o);
    EXPECT_TRUE(w.results.loadedNames.empty());
    EXPECT_EQ(w.state().seatTally[2].secCount, 3);
    EXPECT_EQ(w.results.savedSettings.at(0).ratedName, "Kept");
    EXPECT_EQ(w.table.matching("enabled timRated"), std::vector<std::string>{"enabled timRated 0 0"});
    EXPECT_EQ(w.table.matching("visible lblRatedLit"), std::vector<std::string>{"visible lblRatedLit 0 0"});
}

// --- first seat, direction, speed ------------------------------------------------------

TEST(Start, FirstSeatAndTheGoButton) {
    struct Case {
        int firstTurnIndex;
        double random;
        int seat;
    };
    // Indexes 0 to 3 fix the seat. Index 4 draws it, and the scripted values pick seats in rising
    // order: 0.0 and 0.26 give seats 1 and 2, and 0.5 and 0.99 give seats 3 and 4.
    for (Case c : {Case{0, 0.5, 1}, Case{1, 0.5, 2}, Case{2, 0.5, 3}, Case{3, 0.5, 4}, Case{4, 0.0, 1},
                   Case{4, 0.26, 2}, Case{4, 0.5, 3}, Case{4, 0.99, 4}}) {
        RecordingTable table;
        ImmediatePacer pacer;
        ScriptedPrompter prompter;
        ScriptedRandom random({c.random});
        RecordingResults results;
        // The Game is built by hand so this case's single random value drives the start.
        Game game{GameState{}, table, pacer, prompter, random, results, {}};
        StartOptions o = options(0, c.firstTurnIndex);
        resetGame(game);
        startGame(game, o);
        const GameState& s = game.state;
        EXPECT_EQ(s.whoseTurn, c.seat) << "index " << c.firstTurnIndex << " r " << c.random;
        EXPECT_EQ(s.mayDraw, c.seat == 1);
        EXPECT_FALSE(s.gameOver);
        // Only seat 1 may draw and start playing at once; any other first seat waits in WaitingGo,
        // with the Go button shown as the last table call.
        if (c.seat == 1) {
            EXPECT_EQ(s.phase, kez::TurnPhase::Idle);
            EXPECT_TRUE(table.matching("visible cmdAction 0 1").empty());
            EXPECT_TRUE(s.hintClearOnMove);
        } else {
            EXPECT_EQ(s.phase, kez::TurnPhase::WaitingGo);
            EXPECT_EQ(table.calls.back(), "visible cmdAction 0 1");
            EXPECT_EQ(s.savedHint, "Click 'Go' when you are ready to start.");
            EXPECT_FALSE(s.hintClearOnMove);
        }
    }
}

TEST(Start, DirectionAndSpeedComeFromTheChoices) {
    struct Case {
        int directionIndex, direction, speedIndex;
        float factor;
    };
    // directionIndex 0 and 1 give directions 1 and 2; speedIndex 1, 2, 3 and 4 give factors 1, 2,
    // 4 and 0.
    for (Case c : {Case{0, 1, 1, 1.0f}, Case{1, 2, 2, 2.0f}, Case{0, 1, 3, 4.0f}, Case{1, 2, 4, 0.0f}}) {
        FakeWorld w;
        w.state().speedIndex = static_cast<std::int16_t>(c.speedIndex);
        // The leftover -1 must be replaced by the factor the chosen speed gives.
        w.state().speedFactor = -1.0f;  // left over from a game the human had finished
        StartOptions o = options();
        o.directionIndex = static_cast<std::int16_t>(c.directionIndex);
        start(w, o);
        EXPECT_EQ(w.state().direction, c.direction);
        EXPECT_EQ(w.state().speedFactor, c.factor);
    }
}

TEST(Start, ADrawFourTurnedUpFirstSetsNoPenalty) {
    RecordingTable table;
    ImmediatePacer pacer;
    ScriptedPrompter prompter;
    // Twelve picks of the first deck card deal cards 1..12; the deck then starts at 13, and
    // position 7 of it is card 19, a blue Draw four.
    std::vector<double> picks(12, 0.0);
    // After cards 1 to 12 are dealt, 76 remain. A pick of 6.5 / 76 lands on offset 6 of the deck,
    // and 13 + 6 = 19.
    picks.push_back(6.5 / 76.0);
    ScriptedRandom random(picks);
    RecordingResults results;
    Game game{GameState{}, table, pacer, prompter, random, results, {}};
    StartOptions o = options(0, 0);
    resetGame(game);
    startGame(game, o);
    // A draw four as the opening reference sets no penalty and shows no highlight caption.
    EXPECT_EQ(game.state.showCaseCard(), 19);
    EXPECT_EQ(game.state.drawPenalty, 0);
    EXPECT_TRUE(table.matching("caption lblHiLite").empty());
}

TEST(Start, StartShowsTheTableAndTheMenus) {
    FakeWorld w;
    StartOptions o = options();
    start(w, o);
    // Each call must appear exactly once; the deck count is 67 because options() deals 5 cards a
    // seat.
    for (const char* line : {"picture imgDeck 0 back.jpg", "visible imgDeck 0 1", "visible Shape1 0 1",
                             "visible lblDeckCount 0 1", "caption lblDeckCount 0 67", "showCard", "highlightTurn",
                             "showDirection", "enabled mnuCancel 0 1", "enabled mnuNew 0 0"})
        EXPECT_EQ(w.table.matching(line).size(), 1u) << line;
}

// --- identity of a game ----------------------------------------------------------------

TEST(Start, EveryResetAndStartGivesTheGameANewIdentity) {
    // Construction, resetTable, resetGame and startGame each give a new gameId, so the set ends
    // with four members.
    FakeWorld w;
    std::set<std::uint64_t> ids{w.state().gameId};
    resetTable(w.game);
    ids.insert(w.state().gameId);
    resetGame(w.game);
    ids.insert(w.state().gameId);
    StartOptions o = options();
    startGame(w.game, o);
    ids.insert(w.state().gameId);
    EXPECT_EQ(ids.size(), 4u);
}

// Seven cards a seat are dealt first, and then penalty, placing and put-this-turn values are
// spoiled, so each reset's effect is visible.
TEST(Start, ResetGameAndResetTable) {
    FakeWorld w;
    StartOptions o = options(2);
    start(w, o);
    GameState& s = w.state();
    s.drawPenalty = 4;
    s.placing[2] = 1;
    s.putThisTurn = {5};

    // resetTable returns all 88 cards to the deck and clears names, placings, the turn and the
    // groups, but leaves drawPenalty at 4.
    resetTable(w.game);
    EXPECT_EQ(s.deckCount(), 88);
    EXPECT_EQ(s.whoseTurn, 0);
    EXPECT_EQ(s.playerName[1], "");
    EXPECT_EQ(s.placing[2], 0);
    EXPECT_FALSE(s.stillPlaying[1]);
    EXPECT_TRUE(s.putThisTurn.empty());
    EXPECT_EQ(s.groups.redCards.size(), 0);
    EXPECT_EQ(s.drawPenalty, 4) << "the table reset leaves the counters to the next Start";

    // resetGame restores the defaults: turn with seat 1, direction 1, 3 cards to deal, and no
    // penalty. It also rebuilds the groups, where 20 draw cards are the 8 draw2 and 12 draw4
    // cards.
    resetGame(w.game);
    EXPECT_EQ(s.deckCount(), 88);
    EXPECT_EQ(s.whoseTurn, 1);
    EXPECT_EQ(s.direction, 1);
    EXPECT_EQ(s.cardsToDeal, 3);
    EXPECT_EQ(s.drawPenalty, 0);
    EXPECT_TRUE(s.stillPlaying[4]);
    EXPECT_TRUE(s.maySelect);
    EXPECT_EQ(s.groups.redCards.size(), 28);
    EXPECT_EQ(s.groups.draw4Cards.size(), 12);
    EXPECT_EQ(s.groups.allDrawCards.size(), 20);
}

// --- "Go" ----------------------------------------------------------------------------------

std::vector<Seat> g_driverCalls;

// Records which seat it was handed and puts the turn back with seat 1, standing in for computer
// turns that end with the human.
Task fakeDriver(Game& game, Seat seat) {
    g_driverCalls.push_back(seat);
    game.state.whoseTurn = 1;
    co_return;
}

TEST(Start, GoWaitsOneSecondThenHandsOver) {
    FakeWorld w;
    w.game.computerTurn = fakeDriver;
    g_driverCalls.clear();
    // firstTurnIndex 2 makes seat 3 first, so the game waits for Go.
    StartOptions o = options(1, 2);
    start(w, o);
    w.table.clear();
    run(goStep(w.game));
    EXPECT_EQ(g_driverCalls, std::vector<Seat>{3});
    EXPECT_EQ(w.pacer.waits, std::vector<double>{0.5});
    // Go hides its own button and clears the status bar before handing over, and the pacer records
    // one wait of 0.5.
    EXPECT_EQ(w.table.calls, (std::vector<std::string>{"visible cmdAction 0 0", "caption statusBar 0 "}));
    EXPECT_EQ(w.state().phase, kez::TurnPhase::Idle);
    EXPECT_TRUE(w.state().hintClearOnMove);
    EXPECT_EQ(w.state().savedHint, "");
}

TEST(Start, GoDoesNotHandOverAGameThatWasResetMeanwhile) {
    ManualWorld w;
    w.game.computerTurn = fakeDriver;
    g_driverCalls.clear();
    StartOptions o = options(1, 3);
    resetGame(w.game);
    startGame(w.game, o);
    // Under ManualWorld the Go step stops at its wait, so start() reports it unfinished while the
    // table is reset underneath it.
    ASSERT_FALSE(goStep(w.game).start());
    resetTable(w.game);
    // Releasing the held wait after the reset must not call the driver for a game that no longer
    // exists.
    w.releaseAll();
    EXPECT_TRUE(g_driverCalls.empty());
}

}  // namespace
}  // namespace kez::test
