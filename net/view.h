#pragma once
// What one seat may see of a game, taken from the whole state, and a game state rebuilt from
// such a view for a player that decides from it (a network bot).
#include "engine/game_state.h"
#include "protocol.h"

namespace kez::net {

// The seat's own hand and taken cards, every face-up card, the counts of every hand and of the
// deck, and the turn's public state. The server's players, whose seat is to act and the card
// points are the table's to fill in.
SeatView viewFor(const GameState& state, Seat seat);

// A state in which the seat's own cards and every face-up card lie where the view shows them,
// and the cards it cannot see fill the other hands (to their counts) and the deck in number
// order. Anything that decides only from what the seat may see decides the same on it as on
// the real game.
GameState stateFromView(const SeatView& view);

}  // namespace kez::net

namespace kez::net {

// An event as `seat` may be told it: the card another seat took from the deck is left out.
Event eventFor(const Event& event, Seat seat);

}  // namespace kez::net
