#include "human.h"

#include <string>

#include "placings.h"
#include "rules.h"
#include "start.h"
#include "turns.h"

namespace kez {

namespace {
void showAction(Game& game, TurnPhase phase) {
    game.state.phase = phase;
    game.table.setCaption(Element::cmdAction, 0, actionCaption(phase));
    game.table.setVisible(Element::cmdAction, 0, true);
}

void setPutVisible(Game& game, bool visible) {
    game.state.putVisible = visible;
    game.table.setVisible(Element::cmdPut, 0, visible);
}

// The person whose turn it is, 0 when the seat to act is not a person's (or no game is set up).
Seat actingPerson(const GameState& s) { return !s.gameOver && s.isPerson(s.whoseTurn) ? s.whoseTurn : 0; }

// The computer seats play inside the handler that passed them the turn; a person's seat
// waits for its person.
Task handOver(Game& game) {
    GameState& s = game.state;
    if (s.gameOver || s.whoseTurn == 0 || s.isPerson(s.whoseTurn) || !game.computerTurn) co_return;
    co_await game.computerTurn(game, s.whoseTurn);
}

// Ends the person's turn after cards were put.
Task nextTurn(Game& game) {
    GameState& s = game.state;
    const auto id = s.gameId;
    const Seat layer = s.whoseTurn;
    if (game.chronicle != nullptr) game.chronicle->humanAction(HumanAction::NextTurn, 0);
    hideAction(game);
    clearShowcaseStrip(game);
    refreshShowCase(s);
    // "Put Card" is gone until the next turn: a card left raised could not be put and would
    // only hide which card the next click selects.
    s.raisedSlot = 0;
    game.table.showCard();

    if (s.skipCount >= 1) {
        co_await passTurn(game, 2 * s.skipCount);
        if (s.gameId != id) co_return;
        // Reset even when the game has just ended, so the finished table is between turns.
        s.skipCount = 0;
        if (s.gameOver) co_return;
        removeAnnouncement(game);
        hideAction(game);
        setPutVisible(game, false);
        game.table.showDirection();
        if (s.isPerson(s.whoseTurn)) s.mayDraw = true;
        else co_await handOver(game);
    } else if (s.reverseCount >= 1) {
        co_await applyReverses(game, s.reverseCount);
        if (s.gameId != id) co_return;
        s.reverseCount = 0;
        if (s.gameOver) co_return;
        removeAnnouncement(game);
        hideAction(game);
        setPutVisible(game, false);
        game.table.showDirection();
        if (s.countCards(layer) > 0) {
            if (s.isPerson(s.whoseTurn)) s.mayDraw = true;
            else co_await handOver(game);
        } else {
            // An even number of reverses kept the turn with a seat that has nothing left.
            if (s.whoseTurn == layer) {
                co_await passTurn(game, 1);
                if (!stillCurrent(game, id)) co_return;
            }
            co_await handOver(game);
        }
    } else {
        co_await passTurn(game, 1);
        if (!stillCurrent(game, id)) co_return;
        game.table.showDirection();
        // Hidden before the computer seats play, so nothing of this game is touched after
        // the chain returns (by then a new game may be on the table).
        hideAction(game);
        setPutVisible(game, false);
        if (!s.isPerson(s.whoseTurn)) co_await handOver(game);
    }
}

// Ends the person's turn after cards were taken.
Task confirmTake(Game& game) {
    GameState& s = game.state;
    const auto id = s.gameId;
    if (game.chronicle != nullptr) game.chronicle->humanAction(HumanAction::ConfirmTake, 0);
    s.maySelect = true;
    s.hintClearOnMove = true;
    game.table.setCaption(Element::statusBar, 0, Phrase{});
    s.savedHint = {};
    hideAction(game);
    for (int v = 1; v <= kTakenStripSlots; ++v) {
        game.table.setPicture(Element::imgColek, v, "");
        game.table.setVisible(Element::imgColek, v, false);
    }
    s.takenThisTurn.clear();
    game.table.showCard();
    co_await passTurn(game, 1);
    if (!stillCurrent(game, id)) co_return;
    game.table.showDirection();
    hideAction(game);
    if (!s.isPerson(s.whoseTurn)) co_await handOver(game);
}

}  // namespace

void clickHandCard(Game& game, int slot) {
    GameState& s = game.state;
    const Seat seat = actingPerson(s);
    if (!s.maySelect || seat == 0) return;
    if (slot < 1 || slot > kHumanHandLimit || slot > s.countCards(seat)) return;
    if (s.raisedSlot == slot) {
        s.raisedSlot = 0;
        s.savedHint = {};
        s.hintClearOnMove = true;
    } else {
        // Raising one card lowers any other: only one card is ever selected.
        s.raisedSlot = static_cast<std::int16_t>(slot);
        s.savedHint = KEZ_PHRASE("Game", "Click 'Put Card' to put the selected card");
        s.hintClearOnMove = false;
    }
    game.table.showCard();
    setPutVisible(game, s.raisedSlot != 0);
    if (s.raisedSlot != 0) game.table.focusPut();
}

void putCard(Game& game) {
    GameState& s = game.state;
    const Seat seat = actingPerson(s);
    if (!s.putVisible || seat == 0) return;
    setPutVisible(game, false);
    const Card card = s.nthCardAt(seat, s.raisedSlot);
    if (card == 0) return;

    if (const Refusal refusal = checkPut(s, card); refusal != Refusal::None) {
        game.prompter.showRuleMessage(refusalText(refusal));
        return;
    }

    if (game.chronicle != nullptr) game.chronicle->humanAction(HumanAction::Put, card);
    if (const Card active = s.activeTempCard(); active != 0) s.cardLoc[active] = PassiveTempSC;
    s.cardLoc[card] = ActiveTempSC;

    s.raisedSlot = 0;
    showAction(game, TurnPhase::CardsLaid);
    s.putThisTurn.push_back(card);

    recordEffect(game, card);
    s.mayDraw = false;

    game.table.setVisible(Element::imgKez, seat, s.hasOneCard(seat));
    if (s.countCards(seat) == 0) {
        s.stillPlaying[seat] = false;
        finishSeat(game, seat);
    }

    s.savedHint = {};
    game.table.setCaption(Element::statusBar, 0, Phrase{});
    s.hintClearOnMove = true;
    game.table.showCard();
}

Task clickDeck(Game& game) {
    GameState& s = game.state;
    const Seat seat = actingPerson(s);
    if (seat == 0 || !s.mayDraw) co_return;
    const auto id = s.gameId;
    if (game.chronicle != nullptr) game.chronicle->humanAction(HumanAction::Take, 0);
    s.maySelect = false;
    // The taken cards join the hand in number order, so a raised slot would come to show a
    // different card than the one that was selected.
    s.raisedSlot = 0;
    if (s.drawPenalty == 0) {
        co_await takeFromDeck(game, seat, 1);
        if (!stillCurrent(game, id)) co_return;
    } else {
        co_await takeFromDeck(game, seat, s.drawPenalty);
        if (!stillCurrent(game, id)) co_return;
        s.drawPenalty = 0;
    }
    game.table.setCaption(Element::lblDeckCount, 0, Phrase::verbatim(std::to_string(s.deckCount())));
    showAction(game, TurnPhase::CardsTaken);
    s.mayDraw = false;
    s.savedHint = KEZ_PHRASE("Game", "Click 'OK' to take the card.");
    s.hintClearOnMove = false;
    setPutVisible(game, false);
}

Task clickAction(Game& game) {
    const GameState& s = game.state;
    if (s.phase == TurnPhase::WaitingGo) {
        co_await goStep(game);
    } else if (s.isPerson(s.whoseTurn)) {
        if (s.phase == TurnPhase::CardsLaid) co_await nextTurn(game);
        else if (s.phase == TurnPhase::CardsTaken) co_await confirmTake(game);
    }
}

Phrase actionCaption(TurnPhase phase) {
    switch (phase) {
        case TurnPhase::WaitingGo: return KEZ_PHRASE("Game", "Go");
        case TurnPhase::CardsLaid: return KEZ_PHRASE("Game", "Next turn");
        case TurnPhase::CardsTaken: return KEZ_PHRASE("Game", "OK");
        case TurnPhase::Idle: break;
    }
    return {};
}

void hideAction(Game& game) {
    game.state.phase = TurnPhase::Idle;
    game.table.setVisible(Element::cmdAction, 0, false);
}

}  // namespace kez
