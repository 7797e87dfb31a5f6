/*
 * Builds what one seat may see from the full game state, and rebuilds a GameState from such a
 * view. viewFor copies the table's public counts and only that seat's own hidden cards.
 * stateFromView puts the known cards in place, then fills the other hands with the lowest unseen
 * cards. The rebuilt state matches every count but not the other seats' real cards. eventFor hides
 * a drawn card from every seat but the one that drew it.
 */
#include "view.h"

namespace kez::net {

// Fields not set here — started, players, toAct, step, secondsLeft and cardPoints — keep their
// SeatView defaults.
SeatView viewFor(const GameState& s, Seat seat) {
    SeatView v;
    v.seat = seat;
    v.gameOver = s.gameOver;
    v.hand = s.cardsAt(seat);
    // The taken strip is the person's own: its cards are in their hand already.
    if (s.whoseTurn == seat) v.taken = s.takenThisTurn;
    for (int other = 1; other <= kSeatCount; ++other) v.handCount[other] = static_cast<std::int16_t>(s.countCards(other));
    v.deckCount = static_cast<std::int16_t>(s.deckCount());
    v.showCase = s.showCaseCard();
    v.active = s.activeTempCard();
    v.passive = s.cardsAt(PassiveTempSC);
    v.putThisTurn = s.putThisTurn;
    v.played = s.cardsAt(Played);
    v.whoseTurn = s.whoseTurn;
    v.direction = s.direction;
    v.drawPenalty = s.drawPenalty;
    v.skipCount = s.skipCount;
    v.reverseCount = s.reverseCount;
    v.phase = s.phase;
    v.maySelect = s.maySelect;
    v.mayDraw = s.mayDraw;
    v.stillPlaying = s.stillPlaying;
    v.placing = s.placing;
    return v;
}

GameState stateFromView(const SeatView& v) {
    GameState s;
    s.groups.build();
    // Every card starts in the deck; the steps below move each known card to its place.
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = Deck;
    const auto place = [&](const std::vector<Card>& cards, CardLocation where) {
        for (Card c : cards)
            if (validCard(c)) s.cardLoc[c] = where;
    };
    // A seat number outside 1..kSeatCount places no hand at all.
    if (v.seat >= 1 && v.seat <= kSeatCount) place(v.hand, static_cast<CardLocation>(v.seat));
    place(v.passive, PassiveTempSC);
    place(v.played, Played);
    if (validCard(v.active)) s.cardLoc[v.active] = ActiveTempSC;
    if (validCard(v.showCase)) s.cardLoc[v.showCase] = ShowCase;
    // The unseen cards, lowest first, to the other hands up to their counts; the rest stay in
    // the deck.
    Card next = 1;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (seat == v.seat) continue;
        // For example, if cards 1 and 2 are already placed and seat 2 shows a count of 3, seat 2
        // gets cards 3, 4 and 5. Once next passes kCardCount, each later seat's loop breaks at
        // once.
        for (int k = 0; k < v.handCount[seat]; ++k) {
            while (next <= kCardCount && s.cardLoc[next] != Deck) ++next;
            if (next > kCardCount) break;
            s.cardLoc[next] = static_cast<CardLocation>(seat);
        }
    }
    s.putThisTurn = v.putThisTurn;
    s.takenThisTurn = v.taken;
    s.whoseTurn = v.whoseTurn;
    s.direction = v.direction;
    s.drawPenalty = v.drawPenalty;
    s.skipCount = v.skipCount;
    s.reverseCount = v.reverseCount;
    s.phase = v.phase;
    s.maySelect = v.maySelect;
    s.mayDraw = v.mayDraw;
    s.stillPlaying = v.stillPlaying;
    s.placing = v.placing;
    s.gameOver = v.gameOver;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        s.playerName[seat] = v.players[seat].name;
        // A seat counts as a person's only while a person holds it and the computer is not playing
        // it.
        s.personAt[seat] = v.players[seat].person && !v.players[seat].computerPlays;
    }
    return s;
}

}  // namespace kez::net

namespace kez::net {

// Only a Took event told to another seat loses its card, which becomes 0. Every other event is
// passed on unchanged.
Event eventFor(const Event& event, Seat seat) {
    Event told = event;
    if (event.kind == EventKind::Took && event.seat != seat) told.card = 0;
    return told;
}

}  // namespace kez::net
