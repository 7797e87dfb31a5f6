#pragma once
// The computer turn driver: plays the computer seats one after another, each move shown on
// the table with its pauses, until the turn is back with the human or the game is over.
#include "card_choice.h"
#include "engine/game.h"
#include "players.h"

namespace kez {

class MoveWatcher;

// Plays `seat` and every computer seat after it. The human's actions reach it through
// Game::computerTurn. It returns without touching anything once the game it started in has
// ended, been cancelled or been replaced. A watcher, if given, sees every move. Seats that
// `players` makes Strong think with the Strong player (never in a rated game); without
// `players` every seat plays the card choice.
Task computerTurn(Game& game, Seat seat, MoveWatcher* watcher = nullptr, const SeatPlayers* players = nullptr);

// The move of the seat to act by its strength. With thinkAside the table keeps waiting in
// short pauses until the thought is ready; `move` is left as it was if the game ends meanwhile.
Task chooseMove(Game& game, Seat seat, const SeatPlayers* players, ComputerMove& move,
                MoveWatcher* watcher = nullptr);

// One move of the seat, shown with its pauses, up to and including the pass of the turn.
// `move` must outlive the task.
Task computerMove(Game& game, Seat seat, const ComputerMove& move);

// Lays one card for a computer seat; a card that does not fit stays in the hand.
Task computerPutCard(Game& game, Card card, Seat seat);
// Lays a draw card for the seat to act in answer to a pending penalty.
void computerAnswerDraw(Game& game, Card card);
// Commits the cards laid, applies Skips and Reverses and passes the turn. The hand-over to
// the next seat is the loop of computerTurn.
Task computerEndPlay(Game& game);

inline const Message kHumanTurnError{
    KEZ_PHRASE("Game", "Computer tries to take turn of human's turn. Please inform Quarvel"),
    KEZ_PHRASE("Game", "Programmatical Error"), Buttons::Ok, Icon::Exclamation};
inline const Message kComputerCardRefused{
    KEZ_PHRASE("Game", "Cannot put this card. Make sure it is the same color or symbol")};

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
