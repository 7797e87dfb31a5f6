#include "driver.h"

#include <chrono>
#include <string>

#include "engine/pauses.h"
#include "engine/seat_moves.h"
#include "thinking.h"

namespace kez {

namespace {

// What the seat sees, with the history the players' memory kept of this game.
Observation seenBy(const GameState& s, Seat seat, const SeatPlayers& players) {
    return players.memory != nullptr ? observe(s, seat, *players.memory) : observe(s, seat);
}

}  // namespace

Task chooseMove(Game& game, Seat seat, const SeatPlayers* players, ComputerMove& move, MoveWatcher* watcher) {
    const GameState& s = game.state;
    if (players == nullptr || !players->strongAt(s, seat)) {
        move = cardChoice(s, seat);
        co_return;
    }
    if (!players->thinkAside) {
        const auto started = std::chrono::steady_clock::now();
        StrongStats stats;
        move = players->seesAll ? strongChoiceSeeingAll(s, seat, players->strong, &stats)
                                : strongChoice(seenBy(s, seat, *players), players->strong, &stats);
        if (watcher != nullptr)
            watcher->thought(seat, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(),
                             stats);
        co_return;
    }
    const auto id = s.gameId;
    const Thought thought(seenBy(s, seat, *players), players->strong);
    while (!thought.ready()) {
        // Not pause(): the wait is the thinking's own and does not follow the speed setting.
        co_await PauseAwaiter{game.pacer, pauses::kThoughtPoll};
        if (!stillCurrent(game, id)) co_return;
    }
    move = thought.move();
}

Task computerTurn(Game& game, Seat seat, MoveWatcher* watcher, const SeatPlayers* players) {
    GameState& s = game.state;
    const auto id = s.gameId;
    // A person's seat has no computer player; playing on would take the person's turn, so the
    // turn is left with them.
    if (s.isPerson(seat)) {
        game.prompter.ask(kHumanTurnError);
        co_return;
    }
    ComputerMove move;  // one for all the moves of the turn: its cards keep their room
    while (stillCurrent(game, id)) {
        // The card choice decides at once; only a Strong seat's thought is a task of its own.
        if (players != nullptr && players->strongAt(s, seat)) co_await chooseMove(game, seat, players, move, watcher);
        else cardChoiceInto(s, seat, move);
        if (!stillCurrent(game, id)) co_return;
        // What the table sees of the move, kept for the players that read it back; a seat that
        // plays the card choice shows by its move what it did not hold.
        GameMemory* memory = players != nullptr ? players->memory.get() : nullptr;
        if (memory != nullptr) memory->beforeMove(s, seat, move, !players->strongAt(s, seat));
        if (watcher != nullptr) watcher->beforeMove(s, seat, move);
        if (game.chronicle != nullptr) game.chronicle->computerMove(seat, move);
        co_await computerMove(game, seat, move);
        if (s.gameId != id) co_return;
        if (memory != nullptr) memory->afterMove(s, seat);
        if (watcher != nullptr) watcher->afterMove(s, seat);
        if (s.gameOver || s.isPerson(s.whoseTurn)) co_return;
        seat = s.whoseTurn;
    }
}

}  // namespace kez
