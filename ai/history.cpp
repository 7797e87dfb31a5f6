#include "history.h"

#include <algorithm>
#include <mutex>

#include "engine/rules.h"
#include "rollout.h"

namespace kez {

namespace {

// The memories alive, so that a caller holding only a game state finds the one that follows
// it. Few exist at a time (one per table window or tool), so a list does.
std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}
std::vector<const GameMemory*>& registry() {
    static std::vector<const GameMemory*> memories;
    return memories;
}

const PublicHistory kNoHistory;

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
    if (move.kind == MoveKind::DrawOne) e.taken = 1;
    if (move.kind == MoveKind::TakePenalty) e.taken = s.drawPenalty;
    if (move.kind != MoveKind::AnswerPenalty)
        for (Card c : move.cards) {
            e.skips = static_cast<std::int8_t>(e.skips + (isSkip(s, c) ? 1 : 0));
            e.reverses = static_cast<std::int8_t>(e.reverses + (isReverse(s, c) ? 1 : 0));
        }
    return e;
}

GameMemory::GameMemory() {
    const std::lock_guard<std::mutex> hold(registryLock());
    registry().push_back(this);
}

GameMemory::~GameMemory() {
    const std::lock_guard<std::mutex> hold(registryLock());
    std::erase(registry(), this);
}

void GameMemory::beforeMove(const GameState& s, Seat seat, const ComputerMove& move, bool readable) {
    const std::lock_guard<std::mutex> hold(registryLock());
    if (state_ != &s || gameId_ != s.gameId) {
        // Another game: nothing of the last one is evidence here.
        state_ = &s;
        gameId_ = s.gameId;
        events_.clear();
    }
    events_.push_back(eventOf(s, seat, move, readable));
    playedBefore_ = s.cardLoc.at(Played);
}

void GameMemory::afterMove(const GameState& s, Seat seat) {
    const std::lock_guard<std::mutex> hold(registryLock());
    if (state_ != &s || gameId_ != s.gameId || events_.empty() || events_.back().seat != seat) return;
    PublicEvent& e = events_.back();
    if (e.isTake()) e.taken = static_cast<std::int16_t>(std::max(0, s.countCards(seat) - e.handBefore));
    // A refill sends the whole pile back into the deck; a pile that only grew was not.
    e.refilled = (playedBefore_ & s.cardLoc.at(Played)) != playedBefore_;
}

const PublicHistory& GameMemory::historyOf(const GameState& s) const {
    const std::lock_guard<std::mutex> hold(registryLock());
    return state_ == &s && gameId_ == s.gameId ? events_ : kNoHistory;
}

const GameMemory* GameMemory::following(const GameState& s) {
    const std::lock_guard<std::mutex> hold(registryLock());
    for (const GameMemory* m : registry())
        if (m->state_ == &s && m->gameId_ == s.gameId) return m;
    return nullptr;
}

}  // namespace kez
