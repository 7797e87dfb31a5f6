#include "seat_moves.h"

#include <string>

#include "pauses.h"
#include "placings.h"
#include "rules.h"
#include "turns.h"

namespace kez {

namespace {

// A seat that has laid its last card leaves the game at once, before its turn passes.
void leaveGame(Game& game, Seat seat) {
    game.state.stillPlaying[seat] = false;
    finishSeat(game, seat);
}

// The seat's line flashes once after each card it lays: on for a second, off for a second.
Task flashRedLine(Game& game, Seat seat) {
    const auto id = game.state.gameId;
    game.table.setVisible(Element::redLine, seat - 1, true);
    co_await pause(game, pauses::kRedLineOn);
    if (!stillCurrent(game, id)) co_return;
    game.table.setVisible(Element::redLine, seat - 1, false);
    co_await pause(game, pauses::kRedLineOff);
}

Task takePenalty(Game& game, Seat seat) {
    GameState& s = game.state;
    Table& table = game.table;
    const auto id = s.gameId;
    co_await pause(game, pauses::kTakePenaltyLead);
    if (!stillCurrent(game, id)) co_return;
    table.setPicture(Element::imgEmo, seat, "marah.jpg");
    table.setVisible(Element::imgEmo, seat, true);
    co_await pause(game, pauses::kAngryFace);
    if (!stillCurrent(game, id)) co_return;
    table.setPicture(Element::imgEmo, seat, "");
    table.setVisible(Element::imgEmo, seat, false);
    table.setVisible(Element::imgAiding, seat - 1, true);
    table.setCaption(Element::lblBilColek, seat, Phrase::verbatim(std::to_string(s.drawPenalty)));
    table.setVisible(Element::lblBilColek, seat, true);
    co_await takeFromDeck(game, seat, s.drawPenalty);
    if (!stillCurrent(game, id)) co_return;
    s.drawPenalty = 0;
    table.showCard();
    co_await pause(game, pauses::kAfterPenaltyTaken);
    if (!stillCurrent(game, id)) co_return;
    table.setVisible(Element::imgHilite, 0, false);
    table.setVisible(Element::lblHiLite, 0, false);
    co_await passTurn(game, 1);
}

Task answerPenalty(Game& game, Seat seat, Card card) {
    GameState& s = game.state;
    const auto id = s.gameId;
    co_await pause(game, pauses::kAnswerPenaltyLead);
    if (!stillCurrent(game, id)) co_return;
    computerAnswerDraw(game, card);
    co_await flashRedLine(game, seat);
    if (!stillCurrent(game, id)) co_return;
    clearShowcaseStrip(game);
    refreshShowCase(s);
    game.table.showCard();
    co_await pause(game, pauses::kAfterAnswer);
    if (!stillCurrent(game, id)) co_return;
    // The draw announcement stays up: the next seat sees the grown penalty.
    co_await passTurn(game, 1);
}

Task drawOne(Game& game, Seat seat) {
    const auto id = game.state.gameId;
    co_await takeFromDeck(game, seat, 1);
    if (!stillCurrent(game, id)) co_return;
    game.table.showCard();
    co_await pause(game, pauses::kAfterDrawOne);
    if (!stillCurrent(game, id)) co_return;
    co_await passTurn(game, 1);
}

Task layCards(Game& game, Seat seat, const ComputerMove& move) {
    GameState& s = game.state;
    const auto id = s.gameId;
    const double lead = move.kind == MoveKind::ColourPlay   ? pauses::kColourPlayLead
                        : move.kind == MoveKind::SymbolPlay ? pauses::kSymbolPlayLead
                                                            : 0.0;
    if (lead > 0) {
        co_await pause(game, lead);
        if (!stillCurrent(game, id)) co_return;
    }
    for (Card card : move.cards) {
        co_await computerPutCard(game, card, seat);
        if (!stillCurrent(game, id)) co_return;
        if (move.kind == MoveKind::MultiPlay) {
            co_await pause(game, pauses::kBetweenMultiCards);
            if (!stillCurrent(game, id)) co_return;
        }
    }
    // Committing a turn without a laid card would leave the table without a reference
    // card; a seat whose cards were all refused takes one card instead, as any seat that
    // cannot lay must.
    if (s.activeTempCount() == 0) {
        co_await drawOne(game, seat);
        co_return;
    }
    co_await computerEndPlay(game);
}

}  // namespace

Task computerMove(Game& game, Seat seat, const ComputerMove& move) {
    switch (move.kind) {
        case MoveKind::TakePenalty: co_await takePenalty(game, seat); break;
        case MoveKind::AnswerPenalty: co_await answerPenalty(game, seat, move.cards.front()); break;
        case MoveKind::DrawOne: co_await drawOne(game, seat); break;
        case MoveKind::BlockPlay:
        case MoveKind::ColourPlay:
        case MoveKind::SymbolPlay:
        case MoveKind::MultiPlay: co_await layCards(game, seat, move); break;
    }
}

Task computerPutCard(Game& game, Card card, Seat seat) {
    GameState& s = game.state;
    Table& table = game.table;
    const auto id = s.gameId;
    if (s.isPerson(seat)) {
        game.prompter.ask(kHumanTurnError);
        co_return;
    }
    const Card active = s.activeTempCard();  // 0 for the first card of the turn
    const bool fits = active == 0 ? cardsMatch(s, card, s.showCaseCard()) : sameSymbol(s, card, active);
    // A card from anywhere but the seat's own hand would be taken from another place.
    if (!fits || !validCard(card) || s.cardLoc[card] != seat) {
        game.prompter.ask(kComputerCardRefused);
        co_return;
    }
    if (active != 0) s.cardLoc[active] = PassiveTempSC;
    s.cardLoc[card] = ActiveTempSC;
    s.putThisTurn.push_back(card);
    recordEffect(game, card);
    table.showCard();
    table.setCaption(Element::lblDeckCount, 0, Phrase::verbatim(std::to_string(s.deckCount())));
    co_await flashRedLine(game, seat);
    if (!stillCurrent(game, id)) co_return;
    const int held = s.countCards(seat);
    table.setVisible(Element::imgKez, seat, held == 1);
    if (held == 0) leaveGame(game, seat);
}

void computerAnswerDraw(Game& game, Card card) {
    GameState& s = game.state;
    const Seat seat = s.whoseTurn;
    s.drawPenalty = static_cast<std::int16_t>(s.drawPenalty + (isDraw2(s, card) ? 2 : isDraw4(s, card) ? 4 : 0));
    s.cardLoc[card] = ActiveTempSC;
    s.putThisTurn.push_back(card);
    game.table.showCard();
    const int held = s.countCards(seat);
    game.table.setVisible(Element::imgKez, seat, held == 1);
    if (held == 0) leaveGame(game, seat);
    announceEffect(game, Effect::Draw);
}

Task computerEndPlay(Game& game) {
    GameState& s = game.state;
    const auto id = s.gameId;
    const Seat layer = s.whoseTurn;
    clearShowcaseStrip(game);
    if (s.skipCount >= 1) {
        // A game that ends in the pass would otherwise leave the laid cards lying in the turn:
        // they are committed first. Otherwise the pass, and a refill of the deck in it, come
        // first, so the old reference card is not among the cards shuffled back.
        const bool endsInPass = s.activeSeatCount() < 2;
        if (endsInPass) refreshShowCase(s);
        co_await passTurn(game, 2 * s.skipCount);
        if (s.gameId != id) co_return;
        if (!endsInPass) refreshShowCase(s);
        s.skipCount = 0;
        game.table.showCard();
        if (s.gameOver) co_return;
    } else if (s.reverseCount >= 1) {
        co_await applyReverses(game, s.reverseCount);
        if (s.gameId != id) co_return;
        refreshShowCase(s);
        game.table.showCard();
        s.reverseCount = 0;
        if (s.gameOver) co_return;
        // An even number of Reverses keeps the turn; a seat that went out with them must
        // still hand it on, as nobody may play from an empty hand.
        if (s.whoseTurn == layer && !s.stillPlaying[layer]) {
            co_await passTurn(game, 1);
            if (!stillCurrent(game, id)) co_return;
        }
    } else {
        refreshShowCase(s);
        game.table.showCard();
        co_await pause(game, pauses::kAfterPlay);
        if (!stillCurrent(game, id)) co_return;
        co_await passTurn(game, 1);
        if (!stillCurrent(game, id)) co_return;
        game.table.showDirection();
        co_return;
    }
    removeAnnouncement(game);
    game.table.showDirection();
}

}  // namespace kez
