#pragma once
// The computer turn driver: chooses the move of each computer seat, one after another, and
// has the engine carry it out (engine/seat_moves.h), until the turn is with a person or the
// game is over.
#include "card_choice.h"
#include "engine/game.h"
#include "engine/seat_moves.h"
#include "players.h"

namespace kez {

class MoveWatcher;

// Plays `seat` and every computer seat after it. A person's actions reach it through
// Game::computerTurn. It returns without touching anything once the game it started in has
// ended, been cancelled or been replaced. A watcher, if given, sees every move. Seats that
// `players` makes Strong think with the Strong player (never in a rated game); without
// `players` every seat plays the card choice.
Task computerTurn(Game& game, Seat seat, MoveWatcher* watcher = nullptr, const SeatPlayers* players = nullptr);

// The move of the seat to act by its strength. With thinkAside the table keeps waiting in
// short pauses until the thought is ready; `move` is left as it was if the game ends meanwhile.
Task chooseMove(Game& game, Seat seat, const SeatPlayers* players, ComputerMove& move,
                MoveWatcher* watcher = nullptr);

// A developer's view of the computer seats (the self-play tool traces and checks every
// move with it); the game itself plays without one.
class MoveWatcher {
public:
    virtual ~MoveWatcher() = default;
    // Before the move is carried out.
    virtual void beforeMove(const GameState& state, Seat seat, const ComputerMove& move) = 0;
    // After the move and the pass of the turn, unless the game was cancelled meanwhile.
    virtual void afterMove(const GameState& state, Seat seat) = 0;
    // After a Strong seat has decided in the driver's own call, with the time it took.
    virtual void thought(Seat /*seat*/, double /*milliseconds*/, const StrongStats& /*stats*/) {}
};

}  // namespace kez
