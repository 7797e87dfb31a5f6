/*
 * Hands out placings and closes a game. finishSeat gives a seat that emptied its hand the lowest
 * placing no seat holds yet, shows its prize and caption and adds to its tally. markLosers gives
 * placing 4 to each seat still playing. endGame runs markLosers, stores a rated tally, hides the
 * turn markers and sets gameOver, so a later call returns at once. All three share the placing and
 * seatTally arrays of the state.
 */
#include "placings.h"

#include "turns.h"

namespace kez {

const std::string& ratedScreenName(const GameState& state) { return state.playerName[1]; }

Phrase placingCaption(int placing) {
    switch (placing) {
        case 1: return KEZ_PHRASE("Game", "Winner");
        case 2: return KEZ_PHRASE("Game", "2nd");
        case 3: return KEZ_PHRASE("Game", "3rd");
        // Below 1 reads as "Winner", anything above 3 as "Loser"; 0 gives "Winner".
        default: return placing < 1 ? KEZ_PHRASE("Game", "Winner") : KEZ_PHRASE("Game", "Loser");
    }
}

bool ratedGameInProgress(const GameState& state) {
    // The deck holding fewer than the whole pack shows that cards were dealt.
    return state.ratedMode == 1 && state.activeSeatCount() > 0 && state.deckCount() < kCardCount;
}

void finishSeat(Game& game, Seat seat) {
    GameState& s = game.state;
    if (seat < 1 || seat > kSeatCount) return;
    // Placings are never changed once given.
    if (s.placing[seat] != 0) return;
    // Finds the lowest placing no seat holds: with 1 and 2 already given, the loop stops at p = 3.
    int p = 1;
    for (; p <= kSeatCount; ++p) {
        bool taken = false;
        for (int other = 1; other <= kSeatCount; ++other) taken = taken || s.placing[other] == p;
        if (!taken) break;
    }
    game.table.setVisible(Element::imgPrize, seat, true);
    game.table.setVisible(Element::Label1, seat, true);
    s.placing[seat] = static_cast<std::int16_t>(p);
    // The points are read at the moment the seat finishes.
    const int points = s.cardsInPlay();
    RatingRecord& tally = s.seatTally[seat];
    game.table.setCaption(Element::Label1, seat, placingCaption(p));
    switch (p) {
        case 1: ++tally.winCount; break;
        case 2: ++tally.secCount; break;
        case 3: ++tally.thirdCount; break;
        default:
            // Only reachable if every seat emptied its hand; the last one out lost.
            ++tally.loseCount;
            // Returns before the points are added, so a loser's cardPoint is unchanged.
            return;
    }
    tally.cardPoint += points;
}

void markLosers(Game& game) {
    GameState& s = game.state;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        // Seats that already finished keep the placing they were given.
        if (!s.stillPlaying[seat]) continue;
        game.table.setVisible(Element::imgPrize, seat, true);
        game.table.setCaption(Element::Label1, seat, placingCaption(4));
        game.table.setVisible(Element::Label1, seat, true);
        s.placing[seat] = 4;
        ++s.seatTally[seat].loseCount;
    }
}

void endGame(Game& game) {
    GameState& s = game.state;
    if (s.gameOver) return;
    Table& table = game.table;
    table.setVisible(Element::lblGameOver, 0, true);
    // Must run before the loop below clears stillPlaying, since markLosers picks losers by that
    // flag.
    markLosers(game);
    if (s.ratedMode == 1) {
        // Stored under seat 1's exact screen name, the same name the tally was loaded under.
        game.results.storeRatedResult(ratedScreenName(s), s.seatTally);
        game.results.showScoreboard();
    }
    removeAnnouncement(game);
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        table.setVisible(Element::imgArrow, seat, false);
        table.setTransparent(Element::lblName, seat, true);
        s.stillPlaying[seat] = false;
    }
    table.setVisible(Element::imgDirection, 0, false);
    table.setVisible(Element::shpRatedLit, 0, false);
    table.setVisible(Element::lblRatedLit, 0, false);
    table.setEnabled(Element::timRated, 0, false);
    // Set only after the table is closed; any later call stops at the guard above.
    s.gameOver = true;
    table.setEnabled(Element::mnuCancel, 0, false);
    table.setEnabled(Element::mnuNew, 0, true);
    if (game.chronicle != nullptr) game.chronicle->ended(s);
}

}  // namespace kez
