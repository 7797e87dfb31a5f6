/*
 * Turns a seat's view into moves: botChoice rebuilds a game state from the view and asks the
 * Strong or plain chooser, and Bot::step sends at most one message per fresh view, laying the
 * planned cards one by one.
 */
#include "bot.h"

#include "ai/card_choice.h"
#include "ai/observation.h"
#include "ai/strong_player.h"
#include "net/view.h"

namespace kez::client {

std::vector<Card> botChoice(const net::SeatView& view, bool strong) {
    const GameState state = net::stateFromView(view);
    if (strong) return strongChoice(observe(state, view.seat), StrongOptions{}).cards;
    return cardChoice(state, view.seat).cards;
}

void Bot::step() {
    const net::SeatView& v = client_.view();
    // A refusal or illegal answer also counts as answered, so the bot acts again on the same view.
    const bool answered = v.step > sentAt_ || client_.refused() || client_.illegal();
    if (!v.toAct || v.whoseTurn != client_.seat() || !answered) return;
    sentAt_ = v.step;
    if (v.phase == TurnPhase::CardsTaken) return client_.confirmTake();
    if (v.phase == TurnPhase::CardsLaid) {
        // The cards chosen at the start of the turn, one message each, then "Next turn".
        const std::size_t laid = v.putThisTurn.size();
        // Once the laid cards stop matching the start of the plan, or the plan is used up, the
        // turn ends.
        if (laid < planned_.size() && v.putThisTurn == std::vector<Card>(planned_.begin(), planned_.begin() + static_cast<std::ptrdiff_t>(laid)))
            return client_.put(planned_[laid]);
        return client_.endTurn();
    }
    const std::vector<Card> cards = botChoice(v, strong_);
    planned_ = cards;
    if (cards.empty()) return client_.take();
    client_.put(cards.front());
}

}  // namespace kez::client
