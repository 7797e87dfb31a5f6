#pragma once
// What seat 1 would do next if a computer played it, one step of the human's own controls at
// a time. The hint and the demo both read it, so what the hint suggests is what the demo does.
#include <functional>
#include <string>
#include <vector>

#include "card_choice.h"

namespace kez {

struct HumanStep {
    enum class Kind : std::uint8_t { None, PressAction, PutCard, TakeFromDeck };
    Kind kind = Kind::None;
    std::string caption;       // PressAction: the caption of the action button
    std::vector<Card> cards;   // PutCard: the cards still to lay this turn; the first goes now
    bool answersPenalty = false;  // PutCard: the first card answers a pending penalty
    int penalty = 0;           // TakeFromDeck: the penalty taken, 0 for a single card
    friend bool operator==(const HumanStep&, const HumanStep&) = default;
};

// The computer player that decides for seat 1: the card choice, or a stronger one.
using MoveChooser = std::function<ComputerMove(const GameState&, Seat)>;

// The next step of seat 1 through its controls; Kind::None while there is nothing the human
// may do (a computer seat plays, the game is over, the human has finished).
HumanStep nextHumanStep(const GameState& s, const MoveChooser& choose = cardChoice);

// "Hint: put Blue 7, then Green 7", "Hint: take a card from the deck", ...; empty for None.
Phrase hintText(const HumanStep& step);

// The display slot (1-based, in card-number order) of a card of seat 1, 0 if it is not there.
int handSlotOf(const GameState& s, Card card);

}  // namespace kez
