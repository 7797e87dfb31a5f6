#pragma once
// What the rules carried out in a game, told as it happens: the game record is written from
// it. The engine and the computer driver call it at the few points where something enters a
// game from outside (the deal, a card drawn, a decision of a seat); everything else follows
// from those by the rules, so a replay can run the same code over them.
#include <vector>

#include "game_state.h"
#include "move.h"

namespace kez {

// The human's actions as their handlers accepted them; a refused click is not one.
enum class HumanAction : std::uint8_t { Go, Put, NextTurn, Take, ConfirmTake };

class Chronicle {
public:
    virtual ~Chronicle() = default;
    // At the end of the Start action: the options as resolved (the seat that moves first),
    // the names and the deal are all in `state`.
    virtual void started(const GameState& state) = 0;
    // `card` is the card put for HumanAction::Put and 0 otherwise. Told before the step runs.
    virtual void humanAction(HumanAction step, Card card) = 0;
    // A computer seat's move, before the driver carries it out.
    virtual void computerMove(Seat seat, const ComputerMove& move) = 0;
    // A card taken from the deck by a seat, in the order the cards were drawn.
    virtual void drawn(Card card) = 0;
    // The game has ended; placings and tallies are final in `state`.
    virtual void ended(const GameState& state) = 0;
};

}  // namespace kez
