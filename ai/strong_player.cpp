#include "strong_player.h"

#include <algorithm>
#include <chrono>

#include "deal_sampler.h"

namespace kez {

using rollout::Play;
using rollout::SimGame;
namespace cards = rollout::cards;

namespace {

constexpr int kReverse = 10, kSkip = 11, kDraw2 = 12, kDraw4 = 13;
// Below this many cards of one symbol every subset is a move of its own; above it only the
// subsets that differ in kind: one card, all of them, all but one (the parity of Skips and
// Reverses decides where the turn goes).
constexpr int kEnumerateAllUpTo = 4;

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t hashOf(const Observation& o) {
    std::uint64_t h = mix(static_cast<std::uint64_t>(o.seat));
    for (CardSet set : {o.hand, o.played, o.turnCards})
        for (Card c : set) h = mix(h ^ static_cast<std::uint64_t>(c));
    for (int k = 1; k <= kSeatCount; ++k) h = mix(h ^ static_cast<std::uint64_t>(o.handCount[static_cast<std::size_t>(k)]));
    h = mix(h ^ static_cast<std::uint64_t>(o.reference));
    h = mix(h ^ static_cast<std::uint64_t>(o.drawPenalty * 8 + o.direction));
    return h;
}

// Lays `subset` ending with `last`, led by the lowest other card that fits the reference.
void addOrdering(CardSet subset, Card last, int reference, std::vector<Play>& out, bool penalty) {
    CardSet rest = subset;
    rest.remove(last);
    Play p;
    if (rest.empty()) {
        if (!cards::match(last, reference)) return;
        p.kind = penalty ? MoveKind::AnswerPenalty : MoveKind::ColourPlay;
        p.push(last);
        out.push_back(p);
        return;
    }
    const Card lead = (rest & cards::matching(reference)).lowest();
    if (lead == 0) return;
    p.kind = MoveKind::MultiPlay;
    p.push(lead);
    rest.remove(lead);
    for (Card c : rest) p.push(c);
    p.push(last);
    out.push_back(p);
}

void addSubset(CardSet subset, int reference, std::vector<Play>& out, bool penalty) {
    for (Card last : subset) addOrdering(subset, last, reference, out, penalty);
}

void addGroupPlays(CardSet group, int symbol, int reference, std::vector<Play>& out, bool penalty) {
    if ((group & cards::matching(reference)).empty()) return;
    const int n = group.size();
    if (n <= kEnumerateAllUpTo) {
        std::array<Card, kEnumerateAllUpTo> members{};
        int k = 0;
        for (Card c : group) members[static_cast<std::size_t>(k++)] = c;
        for (unsigned mask = 1; mask < (1u << n); ++mask) {
            CardSet subset;
            for (int b = 0; b < n; ++b)
                if ((mask >> b) & 1u) subset.add(members[static_cast<std::size_t>(b)]);
            addSubset(subset, reference, out, penalty);
        }
        return;
    }
    for (Card c : group & cards::matching(reference)) {
        CardSet one;
        one.add(c);
        addSubset(one, reference, out, penalty);
    }
    addSubset(group, reference, out, penalty);
    if (symbol == kReverse || symbol == kSkip)
        for (Card left : group) {
            CardSet allBut = group;
            allBut.remove(left);
            addSubset(allBut, reference, out, penalty);
        }
}

// The kind a move is announced with: the card choice's own kind when the move is the one it
// would make, else the kind that describes the cards.
MoveKind kindFor(const Play& play, const Play& normal, int reference, bool penalty) {
    if (play.count == normal.count &&
        std::equal(play.cards.begin(), play.cards.begin() + play.count, normal.cards.begin()))
        return normal.kind;
    if (play.count == 0) return penalty ? MoveKind::TakePenalty : MoveKind::DrawOne;
    if (play.count > 1) return MoveKind::MultiPlay;
    if (penalty) return MoveKind::AnswerPenalty;
    return (cards::colourMask(play.cards[0]) & cards::colourMask(reference)) != 0 ? MoveKind::ColourPlay
                                                                                  : MoveKind::SymbolPlay;
}

// Placing first, then card points: a place is worth more than any number of points.
double valueFor(const SimGame& game, Seat seat) {
    const auto at = static_cast<std::size_t>(seat);
    const int placing = game.placing[at] == 0 ? 4 : game.placing[at];
    return (4 - placing) * 100.0 + game.cardPoints[at];
}

}  // namespace

std::vector<Play> legalPlays(const Observation& seen) {
    std::vector<Play> out;
    const bool penalty = seen.drawPenalty > 0;
    out.push_back(Play{penalty ? MoveKind::TakePenalty : MoveKind::DrawOne, 0, {}});
    for (int symbol = 0; symbol <= kDraw4; ++symbol) {
        if (penalty && symbol != kDraw2 && symbol != kDraw4) continue;
        addGroupPlays(seen.hand & cards::symbolSet(symbol), symbol, seen.reference, out, penalty);
    }
    if (!penalty)
        for (Card wild : seen.hand & cards::wildCards())
            if (cards::symbol(wild) < 0) {
                CardSet one;
                one.add(wild);
                addOrdering(one, wild, seen.reference, out, false);
            }
    return out;
}

namespace {

ComputerMove decide(const Observation& seen, DealSampler& dealer, const StrongOptions& options, StrongStats* stats,
                    const std::atomic<bool>* stop) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    const Seat seat = seen.seat;
    const bool penalty = seen.drawPenalty > 0;
    std::vector<Play> plays = legalPlays(seen);
    rollout::FastRandom random(mix(options.seed) ^ hashOf(seen));
    SimGame game;
    dealer.deal(random, game);
    const Play normal = game.normalChoice(seat);
    if (stats != nullptr) {
        *stats = StrongStats{};
        stats->candidates = static_cast<int>(plays.size());
    }

    std::size_t best = 0;
    if (plays.size() > 1) {
        std::vector<double> total(plays.size(), 0.0);
        std::vector<int> tries(plays.size(), 0);
        std::vector<std::size_t> alive(plays.size());
        for (std::size_t k = 0; k < alive.size(); ++k) alive[k] = k;
        // Successive halving: every round shares the same deals among the moves still in it
        // (so a move is never favoured by a luckier deal), then drops the weaker half.
        int rounds = 0;
        for (std::size_t n = plays.size(); n > 1; n = (n + 1) / 2) ++rounds;
        const int perRound = std::max(1, options.rollouts / rounds);
        int used = 0;
        bool cut = false;
        const auto budgetOver = [&] {
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) return true;
            if (options.timeBudgetMs <= 0) return false;
            return Clock::now() - started >= std::chrono::milliseconds(options.timeBudgetMs);
        };
        SimGame dealt, trial;
        for (int round = 0; round < rounds && !cut && alive.size() > 1; ++round) {
            const int samples = std::max(4, perRound / static_cast<int>(alive.size()));
            for (int j = 0; j < samples; ++j) {
                if (budgetOver()) {
                    cut = true;
                    break;
                }
                dealer.deal(random, dealt);
                const std::uint64_t playSeed = random.bits();
                for (std::size_t k : alive) {
                    trial = dealt;
                    rollout::FastRandom rollRandom(playSeed);
                    trial.apply(plays[k], rollRandom);
                    // The seat's own later turns hold back the cards worth keeping, which plays
                    // better than the card choice, so a move is judged by a better sequel.
                    trial.playOut(rollRandom, seat, seat);
                    total[k] += valueFor(trial, seat);
                    ++tries[k];
                    ++used;
                }
            }
            const auto mean = [&](std::size_t k) { return tries[k] > 0 ? total[k] / tries[k] : -1.0; };
            std::stable_sort(alive.begin(), alive.end(), [&](std::size_t a, std::size_t b) { return mean(a) > mean(b); });
            if (round + 1 < rounds) alive.resize((alive.size() + 1) / 2);
        }
        // Moves cut off early had fewer deals: the best is judged among the survivors.
        if (used == 0) return rollout::toComputerMove(normal);
        best = alive.front();
        double bestMean = -1.0;
        for (std::size_t k : alive)
            if (tries[k] > 0 && total[k] / tries[k] > bestMean) {
                bestMean = total[k] / tries[k];
                best = k;
            }
        if (stats != nullptr) {
            stats->rollouts = used;
            stats->cutShort = cut;
        }
    }
    if (stats != nullptr) {
        stats->deals = dealer.deals();
        stats->partialDeals = dealer.partial();
        stats->plainDeals = dealer.fallbacks();
    }
    Play chosen = plays[best];
    chosen.kind = kindFor(chosen, normal, seen.reference, penalty);
    return rollout::toComputerMove(chosen);
}

}  // namespace

ComputerMove strongChoice(const Observation& seen, const StrongOptions& options, StrongStats* stats,
                          const std::atomic<bool>* stop) {
    DealSampler dealer(seen, options.readHistory);
    return decide(seen, dealer, options, stats, stop);
}

ComputerMove strongChoiceSeeingAll(const GameState& truth, Seat seat, const StrongOptions& options, StrongStats* stats) {
    DealSampler dealer = DealSampler::seeingAll(truth, seat);
    return decide(observe(truth, seat), dealer, options, stats, nullptr);
}

ComputerMove strongestMove(const GameState& state, Seat seat, const GameMemory& memory, const StrongOptions& options) {
    return strongChoice(observe(state, seat, memory), options);
}

ComputerMove strongestMove(const GameState& state, Seat seat, const StrongOptions& options) {
    return strongChoice(observe(state, seat), options);
}

}  // namespace kez
