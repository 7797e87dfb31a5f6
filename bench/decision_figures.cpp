// How good the Strong player's single decisions are, measured against the truth rather than
// by whole games: positions of seat 2 are gathered from games in which it plays Strong, each
// move open there is played out many times from the true hands, and every way of choosing
// is scored by the true chance of winning of the move it picks, over the same positions.
// Far less noisy than counting won games, so small changes to the player show.
//   build/bench/kez_decision_figures [GAMES] [ORACLE_PLAYOUTS] [WAY...]
// A way is a list of settings joined by ':': r<N> playouts, s<N> the player's seed, plain
// (the unseen cards dealt by the counts alone), such as r2400 r2400:s2 plain r6000.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ai/deal_sampler.h"
#include "ai/observation.h"
#include "ai/strong_player.h"
#include "card_choice_table.h"

namespace {

using namespace kez;
using rollout::Play;
using rollout::SimGame;

constexpr Seat kSeat = 2;

struct Position {
    Observation seen;
    GameState truth;
    std::vector<Play> plays;
    std::vector<double> win;  // the true chance of winning of each move
};

class PositionTable final : public bench::CardChoiceTable {
public:
    std::vector<Position> positions;

    PositionTable() {
        players.strength[kSeat] = Strength::Strong;
        players.strong.rollouts = 800;
        players.strong.timeBudgetMs = 0;
    }

private:
    void beforeMove(const GameState& s, Seat seat, const ComputerMove&) override {
        if (seat != kSeat) return;
        Position p{observe(s, seat, *players.memory), s, {}, {}};
        p.plays = legalPlays(p.seen);
        if (p.plays.size() > 1) positions.push_back(std::move(p));
    }
};

// Each move from the true hands, the same draws for every move.
void judge(Position& p, int playouts) {
    DealSampler truth = DealSampler::seeingAll(p.truth, kSeat);
    rollout::FastRandom random(static_cast<std::uint64_t>(p.truth.gameId) * 7919 + p.seen.history.size());
    SimGame dealt;
    truth.deal(random, dealt);
    p.win.assign(p.plays.size(), 0.0);
    for (int j = 0; j < playouts; ++j) {
        const std::uint64_t seed = random.bits();
        for (std::size_t k = 0; k < p.plays.size(); ++k) {
            SimGame trial = dealt;
            rollout::FastRandom roll(seed);
            trial.apply(p.plays[k], roll);
            trial.playOut(roll, kSeat, kSeat);
            p.win[k] += trial.placing[kSeat] == 1 ? 1.0 : 0.0;
        }
    }
    for (double& w : p.win) w /= playouts;
}

bool sameCards(const Play& a, const Play& b) {
    return a.count == b.count && std::equal(a.cards.begin(), a.cards.begin() + a.count, b.cards.begin());
}

}  // namespace

int main(int argc, char** argv) {
    const long games = argc > 1 ? std::atol(argv[1]) : 100;
    const int oracle = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (games <= 0 || oracle <= 0) {
        std::fprintf(stderr, "usage: kez_decision_figures [GAMES] [ORACLE_PLAYOUTS] [WAY...]\n");
        return 2;
    }
    PositionTable table;
    for (long g = 1; g <= games; ++g) table.play(static_cast<std::uint64_t>(g) * 31 + 5);
    double best = 0;
    for (Position& p : table.positions) {
        judge(p, oracle);
        best += *std::max_element(p.win.begin(), p.win.end());
    }
    const double n = static_cast<double>(table.positions.size());
    std::printf("%zu positions, %d true playouts per move; the best move wins %.2f %% on average\n",
                table.positions.size(), oracle, 100 * best / n);
    for (int a = 3; a < argc; ++a) {
        StrongOptions options;
        options.timeBudgetMs = 0;
        std::string way = argv[a];
        for (std::size_t at = 0; at < way.size();) {
            const std::size_t end = std::min(way.find(':', at), way.size());
            const std::string item = way.substr(at, end - at);
            if (item == "plain") options.readHistory = false;
            else if (item[0] == 'r') options.rollouts = std::max(1, std::atoi(item.c_str() + 1));
            else if (item[0] == 's') options.seed = std::strtoull(item.c_str() + 1, nullptr, 10);
            else {
                std::fprintf(stderr, "kez_decision_figures: unknown setting %s\n", item.c_str());
                return 2;
            }
            at = end + 1;
        }
        double won = 0, regretSq = 0;
        int unmatched = 0;
        for (const Position& p : table.positions) {
            const Play chosen = rollout::toPlay(strongChoice(p.seen, options));
            double w = -1;
            for (std::size_t k = 0; k < p.plays.size(); ++k)
                if (sameCards(p.plays[k], chosen)) w = p.win[k];
            if (w < 0) {
                ++unmatched;
                continue;
            }
            won += w;
            const double r = *std::max_element(p.win.begin(), p.win.end()) - w;
            regretSq += r * r;
        }
        const double mean = won / n;
        std::printf("%-24s wins %.2f %% of the time, regret %.2f points (rms %.2f), %d moves not found\n", argv[a],
                    100 * mean, 100 * (best / n - mean), 100 * std::sqrt(regretSq / n), unmatched);
        std::fflush(stdout);
    }
    return 0;
}
