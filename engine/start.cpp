/*
 * Sets up, starts and redraws games over the shared GameState and Table. resetGame returns every
 * card to the deck and restores per-seat defaults. startGame then reads the dialog's options,
 * saves them as new-game settings, deals through dealHands and turnUpFirstCard, and draws the
 * table. resetTable clears the state when no game stands. resetGame, resetTable and startGame each
 * bump gameId, so a coroutine holding an older id stops at its next stillCurrent check.
 * showResumedGame redraws a rebuilt game from state alone, and goStep lets a computer seat that
 * moves first begin.
 */
#include "start.h"

#include "human.h"
#include "pauses.h"
#include "placings.h"
#include "turns.h"

namespace kez {

namespace {

// Only blanks are removed, as the screen-name list keeps every other character as typed.
std::string trimBlanks(const std::string& text) {
    // An empty or all-blank text has no first non-blank and yields an empty string. For "  Ann "
    // first is 2 and last is 4, so substr(2, 3) gives "Ann".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Draws one deck card uniformly and moves it to `location`; false when the deck is empty.
bool moveRandomDeckCard(GameState& state, RandomSource& random, std::int16_t location) {
    const Card card = random.pickFromDeck(state);
    // A card number of 0 means the deck had nothing to pick; card numbers run from 1.
    if (card == 0) return false;
    state.cardLoc[card] = location;
    return true;
}

}  // namespace

NameRefusal checkStartNames(const StartOptions& options) {
    // Only seat 1, the person's seat, must be named; startGame fills empty names of seats 2 to 4.
    if (!options.names[1].empty()) return NameRefusal::None;
    // Any ratedMode other than 1 asks for a typed name rather than a screen name.
    return options.ratedMode == 1 ? NameRefusal::ScreenNameRequired : NameRefusal::NameRequired;
}

Message nameRefusalMessage(NameRefusal refusal) {
    switch (refusal) {
        case NameRefusal::ScreenNameRequired:
            return {KEZ_PHRASE("Game", "Please select your screen name"), KEZ_PHRASE("Game", "Screen Name is required"),
                    Buttons::Ok, Icon::Exclamation};
        case NameRefusal::NameRequired:
            return {KEZ_PHRASE("Game", "Please type your name."), KEZ_PHRASE("Game", "Name is required"), Buttons::Ok,
                    Icon::Exclamation};
        case NameRefusal::None: break;
    }
    // None gives a default Message, which the dialog need not show.
    return {};
}

void resetGame(Game& game) {
    GameState& s = game.state;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        s.stillPlaying[seat] = true;
        s.placing[seat] = 0;
    }
    s.maySelect = true;
    s.hintClearOnMove = true;
    s.drawPenalty = 0;
    s.skipCount = 0;
    s.reverseCount = 0;
    game.table.setPicture(Element::imgDeck, 0, "back.jpg");
    s.whoseTurn = 1;
    s.direction = 1;
    s.cardsToDeal = 3;
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    // The rule predicates read these groups; resetTable clears them, so rules need this build
    // before they answer again.
    s.groups.build();
    // With every card back in the deck, cards of an earlier turn and a raised slot would
    // point at cards that are no longer there.
    s.putThisTurn.clear();
    s.takenThisTurn.clear();
    s.raisedSlot = 0;
    ++s.gameId;
}

void dealHands(GameState& state, RandomSource& random) {
    // Each seat gets its full share before the next seat. If the deck runs dry, dealing stops
    // there and later seats are left short.
    for (int seat = 1; seat <= kSeatCount; ++seat)
        for (int k = 0; k < state.cardsToDeal; ++k)
            if (!moveRandomDeckCard(state, random, static_cast<std::int16_t>(seat))) return;
}

void turnUpFirstCard(GameState& state, RandomSource& random) {
    // On an empty deck no card reaches ShowCase, and showCaseCard then has nothing to return.
    moveRandomDeckCard(state, random, ShowCase);
}

void resetTable(Game& game) {
    GameState& s = game.state;
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        s.placing[seat] = 0;
        s.playerName[seat].clear();
        s.stillPlaying[seat] = false;
    }
    // A turn of 0 makes passTurn return at once, so a late coroutine cannot end this dead game.
    s.whoseTurn = 0;
    s.putThisTurn.clear();
    s.takenThisTurn.clear();
    s.groups.clear();
    // The window hides cmdAction and cmdPut and lowers every card.
    s.phase = TurnPhase::Idle;
    s.putVisible = false;
    s.raisedSlot = 0;
    ++s.gameId;
}

void startGame(Game& game, StartOptions& options) {
    GameState& s = game.state;
    Table& table = game.table;

    for (int seat = 2; seat <= kSeatCount; ++seat)
        if (options.names[seat].empty()) options.names[seat] = "AI buddy " + std::to_string(seat);

    // Any value other than 1 is stored as 2, unrated.
    s.ratedMode = options.ratedMode == 1 ? 1 : 2;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        s.playerName[seat] = options.names[seat];
        table.setVisible(Element::lblName, seat, true);
    }
    // The trimmed name is kept only in rated mode; playerName keeps the typed form.
    if (s.ratedMode == 1) s.ratedName = trimBlanks(options.names[1]);

    s.newGame.ratedMode = s.ratedMode;
    if (s.ratedMode == 1) s.newGame.ratedName = s.ratedName;
    s.newGame.firstTurnIndex = options.firstTurnIndex;
    s.newGame.dealIndex = options.dealIndex;
    s.newGame.directionIndex = options.directionIndex;
    for (int seat = 1; seat <= kSeatCount; ++seat) s.newGame.setupName[seat] = options.names[seat];
    game.results.saveNewGameSettings(s.newGame);

    table.setVisible(Element::imgDeck, 0, true);
    table.setVisible(Element::Shape1, 0, true);
    table.setVisible(Element::lblDeckCount, 0, true);

    // dealIndex 1 deals 5 cards, 2 deals 7, and any other value deals 3.
    switch (options.dealIndex) {
        case 1: s.cardsToDeal = 5; break;
        case 2: s.cardsToDeal = 7; break;
        default: s.cardsToDeal = 3; break;
    }

    // Indexes 0 to 3 map to seats 1 to 4, so index 2 starts with seat 3. Any other index, such as
    // 4, picks a seat at random.
    if (options.firstTurnIndex >= 0 && options.firstTurnIndex <= 3)
        s.whoseTurn = static_cast<std::int16_t>(options.firstTurnIndex + 1);
    else
        s.whoseTurn = static_cast<std::int16_t>(pickPosition(game.random, kSeatCount));

    // Direction 2 makes passTurn step downward (seat 1 wraps to 4); any other index gives 1,
    // stepping upward.
    s.direction = options.directionIndex == 1 ? 2 : 1;

    if (s.ratedMode == 1) {
        // The tally is loaded under ratedScreenName, not the raw typed name.
        s.seatTally = game.results.loadRatedTally(ratedScreenName(s));
        table.setEnabled(Element::timRated, 0, true);
        table.setCaption(Element::lblRatedLit, 0, KEZ_PHRASE("Game", "Rated"));
        table.setVisible(Element::lblRatedLit, 0, true);
        table.setVisible(Element::shpRatedLit, 0, true);
    } else {
        table.setEnabled(Element::timRated, 0, false);
        table.setVisible(Element::lblRatedLit, 0, false);
        table.setVisible(Element::shpRatedLit, 0, false);
    }

    // Dealing needs cardsToDeal set above and every card in the deck, which resetGame provides.
    dealHands(s, game.random);
    turnUpFirstCard(s, game.random);

    table.showCard();
    table.setCaption(Element::lblDeckCount, 0, Phrase::verbatim(std::to_string(s.deckCount())));
    hideAction(game);
    table.highlightTurn();
    table.showDirection();
    for (int seat = 1; seat <= kSeatCount; ++seat) table.setCaption(Element::lblName, seat, Phrase::verbatim(s.playerName[seat]));

    s.gameOver = false;
    // Only a person may draw; a computer seat takes its cards through takeFromDeck.
    s.mayDraw = s.isPerson(s.whoseTurn);

    table.setEnabled(Element::mnuCancel, 0, true);
    table.setEnabled(Element::mnuNew, 0, false);

    s.speedFactor = pauses::speedFactorOf(s.speedIndex);

    s.putVisible = false;
    // A computer seat that moves first waits for Go. Setting hintClearOnMove to false keeps the
    // saved hint, so a resumed game shows it again.
    if (!s.isPerson(s.whoseTurn)) {
        s.phase = TurnPhase::WaitingGo;
        table.setCaption(Element::cmdAction, 0, actionCaption(s.phase));
        table.setVisible(Element::cmdAction, 0, true);
        s.savedHint = KEZ_PHRASE("Game", "Click 'Go' when you are ready to start.");
        s.hintClearOnMove = false;
    }
    // A computer turn still waiting from an earlier game must find it gone.
    ++s.gameId;
    if (game.chronicle != nullptr) game.chronicle->started(s);
}

void showResumedGame(Game& game) {
    const GameState& s = game.state;
    Table& table = game.table;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        table.setCaption(Element::lblName, seat, Phrase::verbatim(s.playerName[seat]));
        table.setVisible(Element::lblName, seat, true);
        // The one-card mark shows only for seats still in play, that is, with placing 0.
        table.setVisible(Element::imgKez, seat, s.placing[seat] == 0 && s.hasOneCard(seat));
        if (s.placing[seat] == 0) continue;
        table.setVisible(Element::imgPrize, seat, true);
        table.setCaption(Element::Label1, seat, placingCaption(s.placing[seat]));
        table.setVisible(Element::Label1, seat, true);
    }
    table.setVisible(Element::imgDeck, 0, s.deckCount() > 0);
    table.setVisible(Element::Shape1, 0, true);
    table.setVisible(Element::lblDeckCount, 0, true);
    // A resumed game is never rated, so the rated timer stays off.
    table.setEnabled(Element::timRated, 0, false);
    table.showCard();
    table.showDirection();
    table.highlightTurn();
    if (s.phase != TurnPhase::Idle) table.setCaption(Element::cmdAction, 0, actionCaption(s.phase));
    table.setVisible(Element::cmdAction, 0, s.phase != TurnPhase::Idle);
    table.setVisible(Element::cmdPut, 0, s.putVisible);
    // The saved hint shows only while hintClearOnMove is false; otherwise the bar is cleared.
    table.setCaption(Element::statusBar, 0, s.hintClearOnMove ? Phrase{} : s.savedHint);
    table.setEnabled(Element::mnuCancel, 0, true);
    table.setEnabled(Element::mnuNew, 0, false);
}

Task goStep(Game& game) {
    GameState& s = game.state;
    // The id is taken before the pause, so a game replaced during kGoLead is not continued.
    const auto id = s.gameId;
    if (game.chronicle != nullptr) game.chronicle->humanAction(HumanAction::Go, 0);
    hideAction(game);
    s.hintClearOnMove = true;
    game.table.setCaption(Element::statusBar, 0, Phrase{});
    s.savedHint = {};
    co_await pause(game, pauses::kGoLead);
    if (!stillCurrent(game, id)) co_return;
    // Nothing runs when the turn is a person's or no computerTurn handler is set.
    if (!s.isPerson(s.whoseTurn) && game.computerTurn) co_await game.computerTurn(game, s.whoseTurn);
}

}  // namespace kez
