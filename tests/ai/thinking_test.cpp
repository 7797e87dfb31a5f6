#include "ai/thinking.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ai/driver.h"
#include "ai/players.h"
#include "engine/start.h"
#include "support/fakes.h"

namespace kez {
namespace {

// A game in progress with seat 2 to move, five cards a seat, with a choice to think about.
GameState midGame() {
    GameState s;
    s.groups.build();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    s.cardLoc[26] = ShowCase;  // green 5: seat 2 may lay any of three green cards
    Card next = 1;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        for (int k = 0; k < 5; ++k, next += 3) s.cardLoc[next] = static_cast<std::int16_t>(seat);
    s.stillPlaying = {false, true, true, true, true};
    s.whoseTurn = 2;
    s.direction = 1;
    s.ratedMode = 2;
    s.gameId = 11;
    return s;
}

// So many playouts with no time limit that only the stop flag can end the thought soon.
StrongOptions endless() {
    StrongOptions options;
    options.rollouts = 200'000'000;
    options.timeBudgetMs = 0;
    return options;
}

// Every thread a thought started has ended; bounded by the test's own time limit, not here.
void waitForAllThoughts() {
    while (Thought::stillRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(Thinking, AThoughtReachesTheMoveOfTheDirectCall) {
    StrongOptions options;
    options.rollouts = 300;
    options.timeBudgetMs = 0;
    const Observation seen = observe(midGame(), 2);
    const Thought thought(seen, options);
    while (!thought.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(thought.move(), strongChoice(seen, options));
    waitForAllThoughts();
}

// Abandoned thoughts are told to stop and do: their threads end long before their playouts
// would, and the next thought works normally.
TEST(Thinking, AnAbandonedThoughtStops) {
    const Observation seen = observe(midGame(), 2);
    for (int k = 0; k < 4; ++k) {
        const Thought abandoned(seen, endless());
        EXPECT_FALSE(abandoned.ready());
    }
    waitForAllThoughts();
    StrongOptions quick;
    quick.rollouts = 50;
    quick.timeBudgetMs = 0;
    const Thought next(seen, quick);
    while (!next.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(next.move(), strongChoice(seen, quick));
    waitForAllThoughts();
}

// A new game starts while a Strong seat thinks aside: the old turn makes no move in the new
// game, touches the table no more, and its thought stops.
TEST(Thinking, ANewGameWhileAThoughtRuns) {
    test::ManualWorld w(3);
    w.game.state = midGame();
    SeatPlayers players;
    players.setComputerSeats(Strength::Strong);
    players.strong = endless();
    players.thinkAside = true;
    EXPECT_FALSE(std::move(computerTurn(w.game, 2, nullptr, &players)).start());
    ASSERT_EQ(w.pacer.pending.size(), 1u);  // polling its thought
    EXPECT_EQ(Thought::stillRunning(), 1);

    resetTable(w.game);
    const GameState replaced = w.game.state;
    const std::size_t calls = w.table.calls.size();
    w.releaseAll();
    EXPECT_EQ(w.table.calls.size(), calls);
    EXPECT_EQ(w.game.state.cardLoc, replaced.cardLoc);
    EXPECT_EQ(w.game.state.whoseTurn, replaced.whoseTurn);
    waitForAllThoughts();
}

}  // namespace
}  // namespace kez
