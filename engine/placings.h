#pragma once
// End of game and placings.
#include "game.h"

namespace kez {

void finishSeat(Game& game, Seat seat);
void markLosers(Game& game);
void endGame(Game& game);

}  // namespace kez
