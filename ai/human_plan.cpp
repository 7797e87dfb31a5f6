#include "human_plan.h"

#include <algorithm>
#include <optional>

#include "engine/human.h"
#include "engine/rules.h"

namespace kez {

namespace {

HumanStep press(TurnPhase action) {
    HumanStep step;
    step.kind = HumanStep::Kind::PressAction;
    step.action = action;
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

// Seat 1's hand as it was when the turn began: what it holds now and what it laid since.
std::vector<Card> handAtTurnStart(const GameState& s) {
    std::vector<Card> hand;
    for (Card c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Hand1 || std::find(s.putThisTurn.begin(), s.putThisTurn.end(), c) != s.putThisTurn.end())
            hand.push_back(c);
    return hand;
}

// What remains of the plan this turn, or nullopt when the plan belongs to another turn or the
// cards laid so far did not follow it.
std::optional<std::vector<Card>> restOfPlan(const GameState& s, const TurnPlan& plan) {
    const std::vector<Card>& laid = s.putThisTurn;
    if (plan.gameId != s.gameId || laid.size() > plan.cards.size() ||
        !std::equal(laid.begin(), laid.end(), plan.cards.begin()) || plan.handAtStart != handAtTurnStart(s))
        return std::nullopt;
    std::vector<Card> rest;
    for (auto c = plan.cards.begin() + static_cast<std::ptrdiff_t>(laid.size()); c != plan.cards.end(); ++c) {
        if (checkPut(s, *c) != Refusal::None) break;
        rest.push_back(*c);
    }
    return rest;
}

HumanStep planned(const GameState& s, TurnPlan* plan, HumanStep step) {
    if (plan) *plan = TurnPlan{s.gameId, handAtTurnStart(s), step.cards};
    return step;
}

}  // namespace

HumanStep nextHumanStep(const GameState& s, const MoveChooser& choose, TurnPlan* plan) {
    if (s.gameOver) return {};
    // "Go" waits for the human whichever seat begins.
    if (s.phase == TurnPhase::WaitingGo) return press(s.phase);
    if (s.whoseTurn != 1) return {};
    if (s.phase == TurnPhase::CardsTaken) return press(s.phase);
    if (!s.putThisTurn.empty()) {
        // The move began with a put: lay the rest of its symbol, then end the turn. The last
        // card out of the hand still needs "Next turn" to hand the table on.
        std::vector<Card> rest;
        if (s.stillPlaying[1]) {
            std::optional<std::vector<Card>> followed = plan ? restOfPlan(s, *plan) : std::nullopt;
            rest = followed ? std::move(*followed) : fittingCards(s);
        }
        if (!rest.empty()) return put(std::move(rest), false);
        return s.phase == TurnPhase::CardsLaid ? press(s.phase) : HumanStep{};
    }
    if (!s.stillPlaying[1] || !s.maySelect) return {};
    const ComputerMove move = choose(s, 1);
    if (!move.cards.empty()) {
        // The human's "Put Card" is the judge: a first card it would refuse would only stop
        // the step with a rules message.
        if (checkPut(s, move.cards.front()) == Refusal::None)
            return planned(s, plan, put(move.cards, move.kind == MoveKind::AnswerPenalty));
        std::vector<Card> fitting = fittingCards(s);
        if (!fitting.empty()) return planned(s, plan, put({fitting.front()}, s.drawPenalty > 0));
    }
    if (!s.mayDraw) return {};
    HumanStep step;
    step.kind = HumanStep::Kind::TakeFromDeck;
    step.penalty = s.drawPenalty;
    return step;
}

Phrase hintText(const HumanStep& step) {
    switch (step.kind) {
        case HumanStep::Kind::None: return {};
        case HumanStep::Kind::PressAction:
            //: %1 is the caption of the action button: Go, Next turn or OK.
            return KEZ_PHRASE("Game", "Hint: click '%1'").arg(actionCaption(step.action));
        case HumanStep::Kind::TakeFromDeck:
            if (step.penalty == 0) return KEZ_PHRASE("Game", "Hint: take a card from the deck");
            return KEZ_PHRASE_N("Game", "Hint: take the %n penalty cards from the deck").counting(step.penalty);
        case HumanStep::Kind::PutCard: {
            Phrase cards;
            for (std::size_t k = 0; k < step.cards.size(); ++k) {
                //: Cards to put one after another: "Blue 7, then Green 7".
                cards = k == 0 ? cardPhrase(step.cards[k])
                               : KEZ_PHRASE("Game", "%1, then %2").arg(std::move(cards)).arg(cardPhrase(step.cards[k]));
            }
            //: %1 names the card or cards to put.
            return step.answersPenalty ? KEZ_PHRASE("Game", "Hint: answer the penalty with %1").arg(std::move(cards))
                                       : KEZ_PHRASE("Game", "Hint: put %1").arg(std::move(cards));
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
