/*
 * Replays a record once and keeps the state met by each action, plus the state the replay ended
 * on, so that step k is the table before action k. Each action's StepEvent is then read from the
 * difference between its two neighbouring states, mostly from which card locations changed. The
 * free functions find where a turn of seat 1 begins in the record and which actions belong to that
 * turn.
 */
#include "replay_steps.h"

#include <algorithm>

namespace kez::record {

namespace {

bool isHand(int location) { return location >= Hand1 && location <= Hand4; }

// What happened between two states of one action, read from where the cards went.
StepEvent describe(const RecordedAction& action, const GameState& before, const GameState& after) {
    StepEvent e;
    e.action = action;
    e.seat = action.seat;
    if (action.byPerson()) {
        if (action.step == HumanAction::Put) e.laid.push_back(action.card);
    } else {
        e.laid = action.move.cards;
    }
    e.penaltyBefore = before.drawPenalty;
    e.penaltyAfter = after.drawPenalty;
    // Cards are numbered 1..kCardCount, so cardLoc index 0 is never read.
    for (int c = 1; c <= kCardCount; ++c) {
        const int from = before.cardLoc[c], to = after.cardLoc[c];
        if (from == to) continue;
        // A face-up card back in the deck, or even in a hand within the same action, can only
        // have got there through a refill.
        if ((from == Played || from == ShowCase) && (to == Deck || isHand(to))) e.refilled = true;
        // The acting seat's number is compared to the card's new location here. Because c rises,
        // `taken` comes out in ascending order.
        if (to == e.seat && !isHand(from)) e.taken.push_back(static_cast<Card>(c));
        // A card that went from the deck straight to the played pile counts as a draw that did not
        // fit the hand.
        if (from == Deck && to == Played) e.overflow.push_back(static_cast<Card>(c));
    }
    const bool took = action.byPerson() ? action.step == HumanAction::Take
                                       : action.move.kind == MoveKind::TakePenalty;
    // A take with no penalty pending is an ordinary draw, not a penalty.
    e.tookPenalty = took && before.drawPenalty > 0;
    std::vector<std::pair<std::int16_t, Seat>> out;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (before.placing[seat] == 0 && after.placing[seat] != 0)
            out.emplace_back(after.placing[seat], static_cast<Seat>(seat));
    // The pairs sort by placing first, so pairs (3, seat 2) and (2, seat 4) give finished = {4,
    // 2}.
    std::sort(out.begin(), out.end());
    for (const auto& [placing, seat] : out) e.finished.push_back(seat);
    e.gameEnded = !before.gameOver && after.gameOver;
    e.nextTurn = after.gameOver ? Seat{0} : after.whoseTurn;
    e.directionAfter = after.direction;
    return e;
}

}  // namespace

bool startsHumanTurn(const GameRecord& record, std::size_t index) {
    if (index >= record.actions.size()) return false;
    const RecordedAction& a = record.actions[index];
    if (!a.byPerson() || a.seat != 1 || (a.step != HumanAction::Put && a.step != HumanAction::Take)) return false;
    if (index == 0) return true;
    const RecordedAction& before = record.actions[index - 1];
    // A Put or Take that follows a Put is not a start: it belongs to the turn of that earlier Put.
    return !(before.byPerson() && before.step == HumanAction::Put);
}

HumanTurn humanTurnAt(const GameRecord& record, std::size_t start) {
    HumanTurn turn;
    turn.last = start;
    if (start >= record.actions.size()) return turn;
    if (record.actions[start].byPerson() && record.actions[start].step == HumanAction::Take) {
        turn.took = true;
        if (start + 1 < record.actions.size() && record.actions[start + 1].byPerson() &&
            record.actions[start + 1].step == HumanAction::ConfirmTake)
            turn.last = start + 1;
        return turn;
    }
    std::size_t k = start;
    for (; k < record.actions.size() && record.actions[k].byPerson() && record.actions[k].step == HumanAction::Put; ++k)
        turn.laid.push_back(record.actions[k].card);
    // `last` is the turn's final Put, or `start` itself when no Put was found. A NextTurn right
    // after the Puts closes the turn instead.
    turn.last = k > start ? k - 1 : start;
    if (k < record.actions.size() && record.actions[k].byPerson() && record.actions[k].step == HumanAction::NextTurn)
        turn.last = k;
    return turn;
}

ReplaySteps::ReplaySteps(const GameRecord& record) {
    states_.reserve(record.actions.size() + 1);
    ReplayResult r = replayRecord(record, [&](std::size_t index, const GameState& state) {
        // Every action is announced once, in order; anything else would misplace the states.
        if (index == states_.size()) states_.push_back(state);
    });
    faithful_ = r.faithful && states_.size() == r.actionsReplayed;
    problem_ = r.problem;
    if (r.faithful && !faithful_) problem_ = "the replay skipped an action";
    ended_ = r.ended;
    results_ = r.results;
    // The state after the last action replayed; for a record that parted from the rules, the
    // table as it stood when the replay stopped.
    states_.resize(std::min(states_.size(), r.actionsReplayed));
    states_.push_back(std::move(r.state));
    events_.reserve(states_.size() - 1);
    for (std::size_t k = 0; k + 1 < states_.size(); ++k) {
        events_.push_back(describe(record.actions[k], states_[k], states_[k + 1]));
        if (startsHumanTurn(record, k)) humanTurnStarts_.push_back(k);
    }
}

}  // namespace kez::record
