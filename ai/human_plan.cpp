#include "human_plan.h"

#include "engine/rules.h"

namespace kez {

namespace {

HumanStep press(std::string caption) {
    HumanStep step;
    step.kind = HumanStep::Kind::PressAction;
    step.caption = std::move(caption);
    return step;
}

HumanStep put(std::vector<Card> cards, bool answersPenalty) {
    HumanStep step;
    step.kind = HumanStep::Kind::PutCard;
    step.cards = std::move(cards);
    step.answersPenalty = answersPenalty;
    return step;
}

// The cards of the hand that the human's own rules accept now, in card-number order.
std::vector<Card> fittingCards(const GameState& s) {
    std::vector<Card> fitting;
    for (Card c : s.cardsAt(Hand1))
        if (checkPut(s, c) == Refusal::None) fitting.push_back(c);
    return fitting;
}

}  // namespace

HumanStep nextHumanStep(const GameState& s, const MoveChooser& choose) {
    if (s.gameOver) return {};
    // "Go" waits for the human whichever seat begins.
    if (s.actionCaption == "Go") return press("Go");
    if (s.whoseTurn != 1) return {};
    if (s.actionCaption == "OK") return press("OK");
    if (!s.putThisTurn.empty()) {
        // The move began with a put: lay the rest of its symbol, then end the turn. The last
        // card out of the hand still needs "Next turn" to hand the table on.
        std::vector<Card> rest = s.stillPlaying[1] ? fittingCards(s) : std::vector<Card>{};
        if (!rest.empty()) return put(std::move(rest), false);
        return s.actionCaption == "Next turn" ? press("Next turn") : HumanStep{};
    }
    if (!s.stillPlaying[1] || !s.maySelect) return {};
    const ComputerMove move = choose(s, 1);
    if (!move.cards.empty()) {
        // The human's "Put Card" is the judge: a first card it would refuse would only stop
        // the step with a rules message.
        if (checkPut(s, move.cards.front()) == Refusal::None)
            return put(move.cards, move.kind == MoveKind::AnswerPenalty);
        std::vector<Card> fitting = fittingCards(s);
        if (!fitting.empty()) return put({fitting.front()}, s.drawPenalty > 0);
    }
    if (!s.mayDraw) return {};
    HumanStep step;
    step.kind = HumanStep::Kind::TakeFromDeck;
    step.penalty = s.drawPenalty;
    return step;
}

std::string hintText(const HumanStep& step) {
    switch (step.kind) {
        case HumanStep::Kind::None: return {};
        case HumanStep::Kind::PressAction: return "Hint: click '" + step.caption + "'";
        case HumanStep::Kind::TakeFromDeck:
            if (step.penalty == 0) return "Hint: take a card from the deck";
            return "Hint: take the " + std::to_string(step.penalty) + " penalty cards from the deck";
        case HumanStep::Kind::PutCard: {
            std::string text = step.answersPenalty ? "Hint: answer the penalty with " : "Hint: put ";
            for (std::size_t k = 0; k < step.cards.size(); ++k) {
                if (k > 0) text += ", then ";
                text += cardName(step.cards[k]);
            }
            return text;
        }
    }
    return {};
}

int handSlotOf(const GameState& s, Card card) {
    if (!validCard(card) || s.cardLoc[card] != Hand1) return 0;
    int slot = 0;
    for (int c = 1; c <= card; ++c) slot += s.cardLoc[c] == Hand1 ? 1 : 0;
    return slot;
}

}  // namespace kez
