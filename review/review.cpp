#include "review.h"

#include <algorithm>
#include <utility>

#include "ai/deal_sampler.h"
#include "ai/history.h"
#include "ai/rollout.h"
#include "ai/strong_player.h"
#include "record/replay.h"
#include "record/replay_steps.h"

namespace kez::review {

namespace {

using rollout::FastRandom;
using rollout::SimGame;

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

// Two ways of laying the same cards that end on the same card leave the same table.
bool sameOutcome(const Play& play, const std::vector<Card>& made) {
    if (play.count != made.size()) return false;
    if (made.empty()) return true;
    if (play.last() != made.back()) return false;
    CardSet a, b;
    for (int k = 0; k < play.count; ++k) a.add(play.cards[static_cast<std::size_t>(k)]);
    for (Card c : made) b.add(c);
    return a == b;
}

// The move made as a Play, for a way of laying the rules allow but the list of moves left out
// (one of the many subsets of five or more cards of one symbol).
Play playOf(const std::vector<Card>& made, bool penalty) {
    Play p;
    if (made.empty()) {
        p.kind = penalty ? MoveKind::TakePenalty : MoveKind::DrawOne;
        return p;
    }
    p.kind = made.size() > 1 ? MoveKind::MultiPlay : penalty ? MoveKind::AnswerPenalty : MoveKind::ColourPlay;
    for (Card c : made)
        if (p.count < kMaxPlayCards) p.push(c);
    return p;
}

bool anyoneFirst(const Observation& seen) {
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (seen.placing[static_cast<std::size_t>(seat)] == 1) return true;
    return false;
}

}  // namespace

std::size_t Decision::best() const {
    std::size_t best = 0;
    for (std::size_t k = 1; k < moves.size(); ++k)
        if (moves[k].wins > moves[best].wins) best = k;
    return best;
}

double Decision::chanceOf(std::size_t move) const {
    if (deals == 0 || move >= moves.size()) return 0.0;
    return static_cast<double>(moves[move].wins) / static_cast<double>(deals);
}

Verdict Decision::verdict() const {
    // The wins are whole numbers of deals: compare in deals, so that a cost of exactly the
    // threshold is not lost to rounding.
    if (deals == 0 || made >= moves.size()) return Verdict::Good;
    const double lost = static_cast<double>(moves[best()].wins - moves[made].wins);
    const double d = static_cast<double>(deals);
    if (lost * 100.0 >= kMistakePoints * d) return Verdict::Mistake;
    if (lost * 100.0 >= kInaccuracyPoints * d) return Verdict::Inaccuracy;
    return Verdict::Good;
}

ReviewSummary ReviewResult::summary() const {
    ReviewSummary s;
    for (const Decision& d : decisions) {
        if (!d.counts()) continue;
        ++s.decisions;
        s.totalCost += d.costPoints();
        switch (d.verdict()) {
            case Verdict::Mistake: ++s.mistakes; break;
            case Verdict::Inaccuracy: ++s.inaccuracies; break;
            case Verdict::Good: break;
        }
    }
    s.averageCost = s.decisions > 0 ? s.totalCost / s.decisions : 0.0;
    return s;
}

std::vector<SeatView> seatViews(const record::GameRecord& record, std::uint8_t strongSeats) {
    std::vector<SeatView> views;
    // The same memory the table keeps, fed the moves of the replay as the driver feeds it in
    // play; the replay's state stays at one address for the whole replay, as the table's does.
    GameMemory memory;
    Seat moving = 0;
    const auto readable = [&](Seat seat) { return record.ratedMode == 1 || (strongSeats & (1u << seat)) == 0; };
    const record::ReplayResult r = record::replayRecord(record, [&](std::size_t index, const GameState& state) {
        // The state before an action is the state the previous action left.
        if (moving != 0) memory.afterMove(state, moving);
        moving = 0;
        const record::RecordedAction& action = record.actions[index];
        if (action.byPerson()) {
            if (record::startsHumanTurn(record, index)) views.push_back({index, observe(state, 1, memory.historyOf(state))});
        } else {
            memory.beforeMove(state, action.seat, action.move, readable(action.seat));
            moving = action.seat;
        }
    });
    if (!r.faithful) return {};
    return views;
}

Decision evaluateDecision(const Observation& seen, const std::vector<Card>& made, std::size_t ordinal,
                          const ReviewOptions& options, const std::atomic<bool>* cancel) {
    Decision d;
    d.penalty = seen.drawPenalty;
    d.winOpen = !anyoneFirst(seen) && seen.stillPlaying[1];
    std::vector<Play> plays = legalPlays(seen);
    const auto found = std::find_if(plays.begin(), plays.end(), [&](const Play& p) { return sameOutcome(p, made); });
    if (found == plays.end()) {
        plays.push_back(playOf(made, seen.drawPenalty > 0));
        d.made = plays.size() - 1;
    } else {
        d.made = static_cast<std::size_t>(found - plays.begin());
    }
    d.moves.resize(plays.size());
    for (std::size_t k = 0; k < plays.size(); ++k)
        d.moves[k].cards.assign(plays[k].cards.begin(), plays[k].cards.begin() + plays[k].count);
    // The move as it was made, in the order the cards were laid.
    d.moves[d.made].cards = made;
    // Nothing left to win (another seat placed first), or nothing to choose: no deals needed
    // for the chances of the choice, though a forced move's chance is still charted.
    if (!d.winOpen) return d;

    const int deals = std::max(1, options.deals);
    DealSampler dealer(seen);
    FastRandom random(mix(options.seed ^ mix(static_cast<std::uint64_t>(ordinal) + 1)));
    SimGame dealt, trial;
    for (int j = 0; j < deals; ++j) {
        if ((j & 31) == 0 && cancelled(cancel)) return d;
        dealer.deal(random, dealt);
        const std::uint64_t playSeed = random.bits();
        for (std::size_t k = 0; k < plays.size(); ++k) {
            trial = dealt;
            FastRandom rollRandom(playSeed);
            trial.apply(plays[k], rollRandom);
            trial.playOut(rollRandom, 1);
            if (trial.placing[1] == 1) ++d.moves[k].wins;
        }
        ++d.deals;
    }
    return d;
}

std::optional<ReviewResult> reviewGame(const record::GameRecord& record, const ReviewOptions& options,
                                       const Progress& progress, const std::atomic<bool>* cancel) {
    if (cancelled(cancel)) return std::nullopt;
    const std::vector<SeatView> views = seatViews(record, options.strongSeats);
    if (views.empty()) {
        // A record that does not replay has no review; one whose seat 1 never moved has an
        // empty one.
        if (!record::replayRecord(record).faithful) return std::nullopt;
    }
    ReviewResult result;
    result.seed = options.seed;
    result.evaluatorVersion = kEvaluatorVersion;
    result.decisions.reserve(views.size());
    if (progress) progress(0, views.size());
    for (std::size_t k = 0; k < views.size(); ++k) {
        if (cancelled(cancel)) return std::nullopt;
        const record::HumanTurn turn = record::humanTurnAt(record, views[k].firstAction);
        Decision d = evaluateDecision(views[k].seen, turn.laid, k, options, cancel);
        if (cancelled(cancel)) return std::nullopt;
        d.firstAction = views[k].firstAction;
        d.lastAction = turn.last;
        result.decisions.push_back(std::move(d));
        if (progress) progress(k + 1, views.size());
    }
    return result;
}

bool reviewFits(const ReviewResult& review, const record::GameRecord& record) {
    std::size_t next = 0;
    for (std::size_t index = 0; index < record.actions.size(); ++index) {
        if (!record::startsHumanTurn(record, index)) continue;
        if (next >= review.decisions.size()) return false;
        const Decision& d = review.decisions[next++];
        const record::HumanTurn turn = record::humanTurnAt(record, index);
        if (d.firstAction != index || d.lastAction != turn.last || d.made >= d.moves.size() ||
            d.moves[d.made].cards != turn.laid)
            return false;
    }
    return next == review.decisions.size();
}

}  // namespace kez::review
