#include "human.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "placings.h"
#include "rules.h"
#include "start.h"
#include "turns.h"

namespace kez {

namespace {


void showAction(Game& game, const Phrase& caption) {
    game.state.actionCaption = caption.source;
    game.table.setCaption(Element::cmdAction, 0, caption);
    game.table.setVisible(Element::cmdAction, 0, true);
}

void hideAction(Game& game) {
    game.state.actionCaption.clear();
    game.table.setVisible(Element::cmdAction, 0, false);
}

void setPutVisible(Game& game, bool visible) {
    game.state.putVisible = visible;
    game.table.setVisible(Element::cmdPut, 0, visible);
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// The computer seats play inside the handler that passed them the turn.
Task handOver(Game& game) {
    GameState& s = game.state;
    if (s.gameOver || s.whoseTurn == 1 || s.whoseTurn == 0 || !game.computerTurn) co_return;
    co_await game.computerTurn(game, s.whoseTurn);
}

// Ends the human's turn after cards were put.
Task nextTurn(Game& game) {
    GameState& s = game.state;
    const auto id = s.gameId;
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
        if (s.whoseTurn == 1) s.mayDraw = true;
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
        if (s.countCards(Hand1) > 0) {
            if (s.whoseTurn == 1) s.mayDraw = true;
            else co_await handOver(game);
        } else {
            // An even number of reverses kept the turn with a seat that has nothing left.
            if (s.whoseTurn == 1) {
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
        if (s.whoseTurn != 1) co_await handOver(game);
    }
}

// Ends the human's turn after cards were taken.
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
    game.table.showCard();
    co_await passTurn(game, 1);
    if (!stillCurrent(game, id)) co_return;
    game.table.showDirection();
    hideAction(game);
    if (s.whoseTurn != 1) co_await handOver(game);
}

}  // namespace

void clickHandCard(Game& game, int slot) {
    GameState& s = game.state;
    if (!s.maySelect || s.whoseTurn != 1 || s.gameOver) return;
    if (slot < 1 || slot > kHumanHandLimit || slot > s.countCards(Hand1)) return;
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
    if (!s.putVisible || s.whoseTurn != 1 || s.gameOver) return;
    setPutVisible(game, false);
    const Card card = s.nthCardAt(Hand1, s.raisedSlot);
    if (card == 0) return;

    if (const Refusal refusal = checkPut(s, card); refusal != Refusal::None) {
        game.prompter.showRuleMessage(refusalText(refusal));
        return;
    }

    if (game.chronicle != nullptr) game.chronicle->humanAction(HumanAction::Put, card);
    if (const Card active = s.activeTempCard(); active != 0) s.cardLoc[active] = PassiveTempSC;
    s.cardLoc[card] = ActiveTempSC;

    s.raisedSlot = 0;
    showAction(game, KEZ_PHRASE("Game", "Next turn"));
    s.putThisTurn.push_back(card);

    recordEffect(game, card);
    s.mayDraw = false;

    game.table.setVisible(Element::imgKez, 1, s.hasOneCard(1));
    if (s.countCards(Hand1) == 0) {
        s.stillPlaying[1] = false;
        finishSeat(game, 1);
    }

    s.savedHint = {};
    game.table.setCaption(Element::statusBar, 0, Phrase{});
    s.hintClearOnMove = true;
    game.table.showCard();
}

Task clickDeck(Game& game) {
    GameState& s = game.state;
    if (s.whoseTurn != 1 || !s.mayDraw || s.gameOver) co_return;
    const auto id = s.gameId;
    if (game.chronicle != nullptr) game.chronicle->humanAction(HumanAction::Take, 0);
    s.maySelect = false;
    // The taken cards join the hand in number order, so a raised slot would come to show a
    // different card than the one that was selected.
    s.raisedSlot = 0;
    if (s.drawPenalty == 0) {
        co_await takeFromDeck(game, 1, 1);
        if (!stillCurrent(game, id)) co_return;
    } else {
        co_await takeFromDeck(game, 1, s.drawPenalty);
        if (!stillCurrent(game, id)) co_return;
        s.drawPenalty = 0;
    }
    game.table.setCaption(Element::lblDeckCount, 0, Phrase::verbatim(std::to_string(s.deckCount())));
    showAction(game, KEZ_PHRASE("Game", "OK"));
    s.mayDraw = false;
    s.savedHint = KEZ_PHRASE("Game", "Click 'OK' to take the card.");
    s.hintClearOnMove = false;
    setPutVisible(game, false);
}

Task clickAction(Game& game) {
    const std::string caption = lowerCase(game.state.actionCaption);
    if (caption == "go") {
        co_await goStep(game);
    } else if (game.state.whoseTurn != 1) {
        co_return;
    } else if (caption == "next turn") {
        co_await nextTurn(game);
    } else if (caption == "ok") {
        co_await confirmTake(game);
    }
}

}  // namespace kez
