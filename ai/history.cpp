/*
 * Records, move by move, what the table saw of one game on one game state. beforeMove takes a
 * snapshot of the face-up cards and hand counts and appends the move's public event; afterMove
 * then fills in what only the result shows, the cards really taken and the cards a refill sent
 * back. Between two computer moves, stretch folds seat 1's turns into one seat-0 event by
 * comparing the table now with what the last afterMove left. follows guards every step, so a
 * memory carried over to another game yields no history.
 */
#include "history.h"

#include <algorithm>

#include "engine/rules.h"
#include "rollout.h"

namespace kez {

namespace {

// Every card lying face up: the pile, the reference card and the cards of the turn. A card
// leaves them only for the deck, when it is refilled.
CardSet faceUp(const GameState& s) {
    return s.cardLoc.at(Played) | s.cardLoc.at(ShowCase) | s.cardLoc.at(ActiveTempSC) | s.cardLoc.at(PassiveTempSC);
}

}  // namespace

PublicEvent eventOf(const GameState& s, Seat seat, const ComputerMove& move, bool readable) {
    PublicEvent e;
    e.seat = seat;
    e.readable = readable;
    e.move = rollout::toPlay(move);
    e.reference = s.showCaseCard();
    e.drawPenalty = s.drawPenalty;
    e.humanPlaying = s.stillPlaying[1];
    e.nextHasOne = s.hasOneCard(nextActiveSeat(s, seat));
    e.activeSeats = static_cast<std::int8_t>(s.activeSeatCount());
    e.handBefore = static_cast<std::int16_t>(s.countCards(seat));
    for (int k = 1; k <= kSeatCount; ++k) e.handCounts[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(s.countCards(k));
    // Here taken is what was asked; afterMove replaces it with the real growth of the hand.
    if (move.kind == MoveKind::DrawOne) e.taken = 1;
    if (move.kind == MoveKind::TakePenalty) e.taken = s.drawPenalty;
    // An answer to a penalty adds no Skips or Reverses to the event.
    if (move.kind != MoveKind::AnswerPenalty)
        for (Card c : move.cards) {
            e.skips = static_cast<std::int8_t>(e.skips + (isSkip(s, c) ? 1 : 0));
            e.reverses = static_cast<std::int8_t>(e.reverses + (isReverse(s, c) ? 1 : 0));
        }
    return e;
}

bool GameMemory::follows(const GameState& s) const {
    if (state_ != &s || gameId_ != s.gameId) return false;
    // Before the first afterMove there are no counts to compare, so the address and game number
    // decide alone.
    if (!seenMove_) return true;
    for (int k = 2; k <= kSeatCount; ++k)
        if (s.countCards(k) != countsAfter_[static_cast<std::size_t>(k)]) return false;
    return true;
}

bool GameMemory::stretch(const GameState& s, PublicEvent& out) const {
    if (!seenMove_) return false;
    const CardSet now = faceUp(s);
    out = PublicEvent{};
    // Cards that left the face-up set went back into the deck, which marks a refill; cards new to
    // it were laid in seat 1's turns. Example: three new cards and none gone give laidBetween 3
    // and refilled false.
    out.returned = without(faceUpAfter_, now);
    out.refilled = !out.returned.empty();
    out.laidBetween = static_cast<std::int16_t>(without(now, faceUpAfter_).size());
    bool changed = out.refilled || out.laidBetween > 0;
    for (int k = 1; k <= kSeatCount; ++k) {
        out.handCounts[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(s.countCards(k));
        changed = changed || out.handCounts[static_cast<std::size_t>(k)] != countsAfter_[static_cast<std::size_t>(k)];
    }
    return changed;
}

void GameMemory::beforeMove(const GameState& s, Seat seat, const ComputerMove& move, bool readable) {
    if (!follows(s)) {
        // Another game: nothing of the last one is evidence here.
        state_ = &s;
        gameId_ = s.gameId;
        events_.clear();
        seenMove_ = false;
    }
    // Seat 1's turns are stored before this move's own event, so the history stays in table order.
    if (PublicEvent between; stretch(s, between)) events_.push_back(between);
    faceUpBefore_ = faceUp(s);
    // The turns of seat 1 are in the history now: the next ones are counted from here.
    faceUpAfter_ = faceUpBefore_;
    for (int k = 1; k <= kSeatCount; ++k) countsAfter_[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(s.countCards(k));
    events_.push_back(eventOf(s, seat, move, readable));
}

void GameMemory::afterMove(const GameState& s, Seat seat) {
    // Only the move begun in beforeMove on this same game, by this seat, is completed; otherwise
    // nothing changes.
    if (state_ != &s || gameId_ != s.gameId || events_.empty() || events_.back().seat != seat) return;
    PublicEvent& e = events_.back();
    // A take records the real growth of the hand, clamped at 0: handBefore 5 and 7 cards after
    // give taken 2, even when a penalty of 4 was asked.
    if (e.isTake()) e.taken = static_cast<std::int16_t>(std::max(0, s.countCards(seat) - e.handBefore));
    faceUpAfter_ = faceUp(s);
    for (int k = 1; k <= kSeatCount; ++k) countsAfter_[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(s.countCards(k));
    seenMove_ = true;
    e.returned = without(faceUpBefore_, faceUpAfter_);
    e.refilled = !e.returned.empty();
}

PublicHistory GameMemory::historyOf(const GameState& s) const {
    if (!follows(s)) return {};
    PublicHistory out = events_;
    if (PublicEvent between; stretch(s, between)) out.push_back(between);
    return out;
}

}  // namespace kez
