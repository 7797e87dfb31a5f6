#pragma once
// The game side of a person's four controls: the cards of the hand, "Put Card", the deck
// and the action button. They act for the seat to act when a person plays it (seat 1 at a
// local table, any seat at a shared one). Each handler checks whose turn it is, the turn's
// phase and the interaction flags before it changes anything, so a click that arrives at the
// wrong moment is ignored.
#include "game.h"

namespace kez {

// imgCard1_Click: raise or lower the card in display slot k (1..37) of the person to act. The slot is kept in
// state.raisedSlot; the window draws that slot raised when showCard redraws the hand.
void clickHandCard(Game& game, int slot);
// cmdPut_Click.
void putCard(Game& game);
// imgDeck_Click.
Task clickDeck(Game& game);
// cmdAction_Click: "Go", "Next turn" or "OK" by the turn's phase.
Task clickAction(Game& game);

// The caption of the action button in a phase; empty for Idle, when the button is hidden.
Phrase actionCaption(TurnPhase phase);
// The button hidden and nothing offered.
void hideAction(Game& game);

}  // namespace kez
