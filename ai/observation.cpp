/*
 * Builds one seat's observation by copying the public parts of a game state together with the
 * seat's own hand. The three overloads differ only in where the history comes from: none, a memory
 * that checks it followed this game, or a history the caller passes in.
 */
#include "observation.h"

#include <utility>

namespace kez {

CardSet Observation::unseen() const {
    // Every card outside the seat's hand, the pile, the turn's cards and the reference card counts
    // as unseen; these are the other hands and the deck together.
    CardSet seen = hand | played | turnCards;
    seen.add(reference);
    CardSet out;
    for (int c = 1; c <= kCardCount; ++c)
        if (!seen.contains(c)) out.add(c);
    return out;
}

Observation observe(const GameState& s, Seat seat) {
    Observation o;
    o.seat = seat;
    o.hand = s.cardLoc.at(seat);
    for (int k = 1; k <= kSeatCount; ++k) o.handCount[k] = static_cast<std::int16_t>(s.countCards(k));
    o.deckCount = static_cast<std::int16_t>(s.deckCount());
    o.played = s.cardLoc.at(Played);
    o.reference = s.showCaseCard();
    o.turnCards = s.cardLoc.at(ActiveTempSC) | s.cardLoc.at(PassiveTempSC);
    o.activeCard = s.activeTempCard();
    o.whoseTurn = s.whoseTurn;
    o.drawPenalty = s.drawPenalty;
    o.direction = s.direction;
    o.skipCount = s.skipCount;
    o.reverseCount = s.reverseCount;
    o.stillPlaying = s.stillPlaying;
    o.placing = s.placing;
    return o;
}

Observation observe(const GameState& s, Seat seat, const GameMemory& memory) {
    Observation o = observe(s, seat);
    // historyOf returns an empty history when the memory followed another game.
    o.history = memory.historyOf(s);
    return o;
}

Observation observe(const GameState& s, Seat seat, PublicHistory history) {
    Observation o = observe(s, seat);
    o.history = std::move(history);
    return o;
}

}  // namespace kez
