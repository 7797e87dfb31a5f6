#pragma once
// What seat 1 would do next if a computer played it, one step of the human's own controls at
// a time. The hint and the demo both read it, so what the hint suggests is what the demo does.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "card_choice.h"

namespace kez {

struct HumanStep {
    enum class Kind : std::uint8_t { None, PressAction, PutCard, TakeFromDeck };
    Kind kind = Kind::None;
    TurnPhase action = TurnPhase::Idle;  // PressAction: what the action button offers
    std::vector<Card> cards;   // PutCard: the cards still to lay this turn; the first goes now
    bool answersPenalty = false;  // PutCard: the first card answers a pending penalty
    int penalty = 0;           // TakeFromDeck: the penalty taken, 0 for a single card
    friend bool operator==(const HumanStep&, const HumanStep&) = default;
};

// The computer player that decides for seat 1: the card choice, or a stronger one.
using MoveChooser = std::function<ComputerMove(const GameState&, Seat)>;

// The move chosen at the start of seat 1's turn. A player may keep some cards of a symbol back,
// so the rest of a turn follows this choice, not every card that happens to fit.
struct TurnPlan {
    std::uint64_t gameId = 0;
    std::vector<Card> handAtStart;  // in card-number order: tells this turn from another
    std::vector<Card> cards;        // the cards chosen, in laying order
};

// The next step of seat 1 through its controls; Kind::None while there is nothing the human
// may do (a computer seat plays, the game is over, the human has finished). With a plan, the
// choice made at the start of a turn is kept there and followed for the rest of that turn;
// without one, a turn begun with a put goes on with every fitting card.
HumanStep nextHumanStep(const GameState& s, const MoveChooser& choose = cardChoice,
                        TurnPlan* plan = nullptr);

// "Hint: put Blue 7, then Green 7", "Hint: take a card from the deck", ...; empty for None.
Phrase hintText(const HumanStep& step);

// The display slot (1-based, in card-number order) of a card of seat 1, 0 if it is not there.
int handSlotOf(const GameState& s, Card card);

}  // namespace kez
