#include "turns.h"

#include <string>

#include "pauses.h"
#include "placings.h"
#include "rules.h"

namespace kez {

namespace {

// Above this many cards a computer seat's surplus is worked out; only hands that would pass
// kComputerHandLimit actually lose cards, so the two numbers together act like one limit of 30.
constexpr int kComputerSurplusThreshold = 21;
const std::string kNoPicture;

int surplusFor(bool person, int handSize, int n) {
    if (person) {
        const int over = handSize + n - kHumanHandLimit;
        return over > 0 ? over : 0;
    }
    if (handSize + n > kComputerSurplusThreshold) {
        const int over = handSize + n - kComputerHandLimit;
        return over > 0 ? over : 0;
    }
    return 0;
}

void showDeckCount(Game& game) {
    game.table.setCaption(Element::lblDeckCount, 0, Phrase::verbatim(std::to_string(game.state.deckCount())));
}

}  // namespace

void announceEffect(Game& game, Effect kind) {
    const GameState& s = game.state;
    Phrase caption;
    Rgb colour;
    const char* picture = "";
    switch (kind) {
        case Effect::Draw:
            //: The banner of a stacked penalty; %1 is the number of cards the next seat must take.
            caption = KEZ_PHRASE("Game", "Draw %1!").arg(std::to_string(s.drawPenalty));
            colour = {255, 128, 128};
            picture = "draw.jpg";
            break;
        case Effect::Skip:
            //: The banner of Skip cards put this turn; %1 is how many seats are skipped.
            caption = KEZ_PHRASE("Game", "Skip %1").arg(std::to_string(s.skipCount));
            colour = {255, 255, 128};
            picture = "skip.jpg";
            break;
        case Effect::Reverse:
            //: The banner of Reverse cards put this turn; %1 is how many were put.
            caption = KEZ_PHRASE("Game", "Reverse %1").arg(std::to_string(s.reverseCount));
            colour = {128, 255, 255};
            picture = "reverse.jpg";
            break;
    }
    game.table.setCaption(Element::lblHiLite, 0, caption);
    game.table.setVisible(Element::lblHiLite, 0, true);
    game.table.setBackColour(Element::lblHiLite, 0, colour);
    game.table.setPicture(Element::imgHilite, 0, picture);
    game.table.setVisible(Element::imgHilite, 0, true);
}

void removeAnnouncement(Game& game) {
    game.table.setVisible(Element::lblHiLite, 0, false);
    game.table.setPicture(Element::imgHilite, 0, "");
    game.table.setVisible(Element::imgHilite, 0, false);
}

void recordEffect(Game& game, Card card) {
    GameState& s = game.state;
    if (isDraw2(s, card)) {
        s.drawPenalty = static_cast<std::int16_t>(s.drawPenalty + 2);
        announceEffect(game, Effect::Draw);
    } else if (isDraw4(s, card)) {
        s.drawPenalty = static_cast<std::int16_t>(s.drawPenalty + 4);
        announceEffect(game, Effect::Draw);
    } else if (isSkip(s, card)) {
        ++s.skipCount;
        announceEffect(game, Effect::Skip);
    } else if (isReverse(s, card)) {
        ++s.reverseCount;
        announceEffect(game, Effect::Reverse);
    }
}

void refreshShowCase(GameState& state) {
    // The old reference card must leave before the newest card arrives, or the lowest-number
    // lookup could pick the wrong one of two ShowCase cards.
    if (const Card old = state.showCaseCard(); old != 0) state.cardLoc[old] = Played;
    while (const Card passive = state.lowestAt(PassiveTempSC)) state.cardLoc[passive] = Played;
    if (const Card active = state.activeTempCard(); active != 0) state.cardLoc[active] = ShowCase;
}

void clearShowcaseStrip(Game& game) {
    for (int k = 1; k <= kShowcaseStripSlots; ++k) {
        game.table.setPicture(Element::imgSC, k, kNoPicture);
        game.table.setVisible(Element::imgSC, k, false);
    }
    game.state.putThisTurn.clear();
}

void returnPlayedToDeck(GameState& state) {
    while (const Card played = state.lowestAt(Played)) state.cardLoc[played] = Deck;
}

Task refillDeck(Game& game) {
    const auto id = game.state.gameId;
    game.table.setVisible(Element::frmShuffle, 0, true);
    game.table.setTableEnabled(false);
    co_await pause(game, pauses::kRefill);
    // Whatever happened meanwhile, the shuffle picture must not stay up over a dead table.
    game.table.setVisible(Element::frmShuffle, 0, false);
    game.table.setTableEnabled(true);
    if (!stillCurrent(game, id)) co_return;
    returnPlayedToDeck(game.state);
    showDeckCount(game);
    game.table.setVisible(Element::imgDeck, 0, true);
}

Task passTurn(Game& game, int steps) {
    GameState& s = game.state;
    // No game set up (the table was reset): a late caller must not end a game that is gone,
    // which would store a rated result a second time.
    if (s.whoseTurn == 0) co_return;
    int c = s.whoseTurn;
    if (s.activeSeatCount() < 2) {
        endGame(game);
        co_return;
    }
    for (int k = 0; k < steps; ++k) {
        do {
            c = s.direction == 2 ? (c == 1 ? 4 : c - 1) : (c == 4 ? 1 : c + 1);
        } while (!s.stillPlaying[c]);
    }
    s.whoseTurn = static_cast<std::int16_t>(c);
    game.table.highlightTurn();
    // A person finds the deck filled when the turn comes to them; a computer seat refills it
    // when it takes.
    if (s.deckCount() == 0 && s.isPerson(s.whoseTurn)) {
        const auto id = s.gameId;
        co_await refillDeck(game);
        if (!stillCurrent(game, id)) co_return;
    }
    if (s.isPerson(s.whoseTurn)) s.mayDraw = true;
    s.gameOver = false;
}

Task applyReverses(Game& game, int count) {
    if (count % 2 == 0) co_return;
    game.state.direction = game.state.direction == 1 ? 2 : 1;
    co_await passTurn(game, 1);
}

Task endTurnAfterPut(Game& game) {
    GameState& s = game.state;
    const auto id = s.gameId;
    refreshShowCase(s);
    clearShowcaseStrip(game);
    game.table.showCard();
    bool skipOrReverse = true;
    if (s.skipCount >= 1) {
        co_await passTurn(game, 2 * s.skipCount);
        if (s.gameId != id) co_return;
        s.skipCount = 0;
    } else if (s.reverseCount >= 1) {
        co_await applyReverses(game, s.reverseCount);
        if (s.gameId != id) co_return;
        s.reverseCount = 0;
    } else {
        skipOrReverse = false;
        co_await passTurn(game, 1);
    }
    if (!stillCurrent(game, id)) co_return;
    if (skipOrReverse) removeAnnouncement(game);
    game.table.showDirection();
}

Task takeFromDeck(Game& game, Seat seat, int n) {
    GameState& s = game.state;
    Table& table = game.table;
    const auto id = s.gameId;
    const bool person = s.isPerson(seat);
    const int surplus = surplusFor(person, s.countCards(seat), n);

    if (!person) {
        co_await pause(game, pauses::kBeforeDrawing);
        if (!stillCurrent(game, id)) co_return;
        table.setVisible(Element::imgAiding, seat - 1, true);
        co_await pause(game, pauses::kDrawingFirstBeat);
        if (!stillCurrent(game, id)) co_return;
        co_await pause(game, pauses::kDrawingSecondBeat);
        if (!stillCurrent(game, id)) co_return;
        table.setVisible(Element::imgAiding, seat - 1, false);
        table.setVisible(Element::lblBilColek, seat, false);
        co_await pause(game, pauses::kAfterDrawing);
        if (!stillCurrent(game, id)) co_return;
        clearShowcaseStrip(game);
    }

    if (s.deckCount() < n) {
        co_await refillDeck(game);
        if (!stillCurrent(game, id)) co_return;
    }

    int taken = 0;
    for (int v = 1; v <= n; ++v) {
        // Deck and Played together may hold fewer cards than asked for (most of the pack in
        // the hands): the seat then takes the cards that exist, never one from an empty deck.
        const Card card = game.random.pickFromDeck(s);
        if (card == 0) break;
        if (game.chronicle != nullptr) game.chronicle->drawn(card);
        ++taken;
        s.cardLoc[card] = v <= surplus ? static_cast<std::int16_t>(Played) : seat;
        if (person) {
            s.takenThisTurn.push_back(card);
            if (v <= kTakenStripSlots) {
                table.setPicture(Element::imgColek, v, cardPicture(card));
                table.setVisible(Element::imgColek, v, true);
            }
            removeAnnouncement(game);
        }
    }
    // A take that found no card still answers the penalty it was shown for.
    if (person && taken == 0 && n > 0) removeAnnouncement(game);

    table.setVisible(Element::imgKez, seat, s.hasOneCard(seat));
    table.bringToFront();
    if (s.deckCount() == 0) table.setVisible(Element::imgDeck, 0, false);
}

}  // namespace kez
