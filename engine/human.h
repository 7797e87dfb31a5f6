#pragma once
// The game side of the human's four controls: the cards of the hand, "Put Card", the deck
// and the action button. Each handler checks whose turn it is and the interaction flags
// before it changes anything, so a click that arrives at the wrong moment is ignored.
#include "game.h"

namespace kez {

// imgCard1_Click: raise or lower the card in display slot k (1..37). The slot is kept in
// state.raisedSlot; the window draws that slot raised when showCard redraws the hand.
void clickHandCard(Game& game, int slot);
// cmdPut_Click.
void putCard(Game& game);
// imgDeck_Click.
Task clickDeck(Game& game);
// cmdAction_Click: "Go", "Next turn" or "OK" by the current caption.
Task clickAction(Game& game);

}  // namespace kez
