#pragma once
// One game object shared by the window and the computer driver: the state and the ports.
#include <functional>

#include "chronicle.h"
#include "game_state.h"
#include "ports.h"
#include "task.h"

namespace kez {

struct Game {
    GameState state;
    Table& table;
    Pacer& pacer;
    Prompter& prompter;
    RandomSource& random;
    Results& results;
    // The computer turn driver lives in the layer above; the human's actions hand the turn
    // over through it. Empty leaves the turn with the computer seat (engine tests).
    std::function<Task(Game& game, Seat seat)> computerTurn;
    // Told what the rules carry out, when a record of the game is kept; none by default.
    Chronicle* chronicle = nullptr;
};

// True while the game that was being played when `id` was taken is still the current one
// and has not ended. Every step after a pause checks it before touching anything.
inline bool stillCurrent(const Game& game, std::uint64_t id) {
    return game.state.gameId == id && !game.state.gameOver;
}

// The wait in seconds that a pause of the given nominal length lasts. Updates
// speedFactor to -1 once the human is out of the game and "Speed Max when Finish" is on.
// A negative result means: do not wait, only let pending events through once.
double pauseSeconds(GameState& state, double seconds);

struct PauseAwaiter {
    Pacer& pacer;
    double wait;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) { return pacer.schedule(wait, h); }
    void await_resume() const noexcept {}
};

// co_await pause(game, 1.5): the only timing primitive of the game flow.
inline PauseAwaiter pause(Game& game, double seconds) {
    return PauseAwaiter{game.pacer, pauseSeconds(game.state, seconds)};
}

}  // namespace kez
