#pragma once
// End of game and placings.
#include <string>

#include "game.h"

namespace kez {

// "Winner", "2nd", "3rd", "Loser": the caption of a seat's placing (1..4; out of range
// clamps to the nearer end).
Phrase placingCaption(int placing);

// Gives a seat that has just emptied its hand the next free placing and its card points.
void finishSeat(Game& game, Seat seat);
void markLosers(Game& game);
// Closes the game; a rated game stores its tally and shows the scoreboard. Runs once per
// game: a second call finds gameOver set and does nothing.
void endGame(Game& game);

// A rated game has been dealt and has neither ended nor been cancelled. A Start that was
// refused has reset the seats to playing without dealing: that is no game to leave, so no
// penalty may be asked or stored for it.
bool ratedGameInProgress(const GameState& state);

// The name a rated game's records are read and written under: seat 1's name exactly as it
// stands in the list of screen names (playerName[1], not the trimmed ratedName). The load at
// Start, the store at game end and the store on cancel or exit must all use it, or the
// results land in another player's file.
const std::string& ratedScreenName(const GameState& state);

}  // namespace kez
