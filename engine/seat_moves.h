#pragma once
// Carrying out a seat's move, whoever chose it: the card choice, the Strong player, a
// replayed record, or (later) a person at another table. Each move is shown on the table with
// its pauses, up to and including the pass of the turn; choosing the move is not done here.
#include "game.h"
#include "move.h"

namespace kez {

// One move of the seat to act, shown with its pauses, up to and including the pass of the
// turn. `move` must outlive the task. Returns without touching anything once the game it
// started in has ended, been cancelled or been replaced.
Task computerMove(Game& game, Seat seat, const ComputerMove& move);

// Lays one card for a seat the computer plays; a card that does not fit stays in the hand.
Task computerPutCard(Game& game, Card card, Seat seat);
// Lays a draw card for the seat to act in answer to a pending penalty.
void computerAnswerDraw(Game& game, Card card);
// Commits the cards laid, applies Skips and Reverses and passes the turn. The hand-over to
// the next seat is the caller's.
Task computerEndPlay(Game& game);

inline const Message kHumanTurnError{
    KEZ_PHRASE("Game", "Computer tries to take turn of human's turn. Please inform Quarvel"),
    KEZ_PHRASE("Game", "Programmatical Error"), Buttons::Ok, Icon::Exclamation};
inline const Message kComputerCardRefused{
    KEZ_PHRASE("Game", "Cannot put this card. Make sure it is the same color or symbol")};

}  // namespace kez
