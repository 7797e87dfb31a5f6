#pragma once
// Turn sequencing and card effects: what a laid card does, how a turn ends and passes,
// taking cards from the deck, and refilling the deck.
#include "game.h"

namespace kez {

enum class Effect { Draw, Skip, Reverse };

// Effect counters and the announcement for a card that has just been laid.
void recordEffect(Game& game, Card card);
void announceEffect(Game& game, Effect kind);
// lblHiLite hidden, imgHilite emptied and hidden.
void removeAnnouncement(Game& game);

// Commits the cards of a turn (locations only): old reference card and passive cards to
// Played, the active card becomes the reference card.
void refreshShowCase(GameState& state);
// imgSC 1..10 emptied and hidden, putThisTurn emptied.
void clearShowcaseStrip(Game& game);

// The waiting operations below remember the game they started in; if a pause ends in another
// game (reset, new game, cancel) they return without touching anything, and so must callers
// that find stillCurrent false after awaiting them.
Task endTurnAfterPut(Game& game);
// Does nothing while no game is set up (whoseTurn 0).
Task passTurn(Game& game, int steps);
Task applyReverses(Game& game, int count);
// Takes as many of the n cards as deck and Played hold together; the cards beyond the hand
// limit go to Played first.
Task takeFromDeck(Game& game, Seat seat, int n);
void returnPlayedToDeck(GameState& state);
// The refill display around returnPlayedToDeck, with the deck counter and picture.
Task refillDeck(Game& game);

}  // namespace kez
