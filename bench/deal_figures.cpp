// How well the Strong player's deals guess the hands it cannot see. Whole games of four
// card-choice seats; at every move of a computer seat that seat deals the unseen cards a
// number of times from what it sees, and each deal is held against the true hands: the share
// of the cards dealt to the other seats that they really hold, and the Brier score of the
// chance of each unseen card being in each hand, and how well those chances hold. Prints them
// for the deals from the history and from the counts alone.
//   build/bench/kez_deal_figures [GAMES] [DEALS]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ai/deal_sampler.h"
#include "ai/observation.h"
#include "card_choice_table.h"

namespace {

using namespace kez;

constexpr int kBins = 10;

struct Figures {
    double hits = 0, dealt = 0, brier = 0, chances = 0, decisions = 0;
    // By the chance the deals give a card of being in a hand, in tenths: how many such
    // chances, their sum, and how many of the cards were there.
    std::array<double, kBins> binCount{}, binChance{}, binHeld{};
    void add(const Figures& o) {
        for (int b = 0; b < kBins; ++b) {
            binCount[static_cast<std::size_t>(b)] += o.binCount[static_cast<std::size_t>(b)];
            binChance[static_cast<std::size_t>(b)] += o.binChance[static_cast<std::size_t>(b)];
            binHeld[static_cast<std::size_t>(b)] += o.binHeld[static_cast<std::size_t>(b)];
        }
        hits += o.hits;
        dealt += o.dealt;
        brier += o.brier;
        chances += o.chances;
        decisions += o.decisions;
    }
};

// The deals of one decision against the truth.
Figures measure(const Observation& seen, const GameState& truth, bool history, int deals, rollout::FastRandom& random) {
    DealSampler sampler(seen, history);
    std::array<std::array<int, kCardCount + 1>, kSeatCount + 1> times{};
    Figures f;
    for (int d = 0; d < deals; ++d) {
        rollout::SimGame g;
        sampler.deal(random, g);
        for (int s = 1; s <= kSeatCount; ++s) {
            if (s == seen.seat) continue;
            for (Card c : g.hand[static_cast<std::size_t>(s)]) {
                ++times[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)];
                f.dealt += 1;
                f.hits += truth.cardLoc.at(s).contains(c) ? 1 : 0;
            }
        }
    }
    for (int s = 1; s <= kSeatCount; ++s) {
        if (s == seen.seat) continue;
        const CardSet held = truth.cardLoc.at(s);
        for (Card c : seen.unseen()) {
            const double p = static_cast<double>(times[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)]) / deals;
            const double y = held.contains(c) ? 1.0 : 0.0;
            f.brier += (p - y) * (p - y);
            f.chances += 1;
            const auto bin = static_cast<std::size_t>(std::min(kBins - 1, static_cast<int>(p * kBins)));
            f.binCount[bin] += 1;
            f.binChance[bin] += p;
            f.binHeld[bin] += y;
        }
    }
    f.decisions = 1;
    return f;
}

class DealTable final : public bench::CardChoiceTable {
public:
    explicit DealTable(int deals) : deals_(deals) {}
    std::array<Figures, 2> figures{};  // counts alone, history

private:
    void beforeMove(const GameState& s, Seat seat, const ComputerMove&) override {
        const Observation seen = observe(s, seat, *players.memory);
        for (int history = 0; history < 2; ++history) {
            rollout::FastRandom random(static_cast<std::uint64_t>(s.gameId) * 977 + static_cast<std::uint64_t>(seat));
            figures[static_cast<std::size_t>(history)].add(measure(seen, s, history == 1, deals_, random));
        }
    }

    int deals_;
};

}  // namespace

int main(int argc, char** argv) {
    const long games = argc > 1 ? std::atol(argv[1]) : 300;
    const int deals = argc > 2 ? std::atoi(argv[2]) : 200;
    if (games <= 0 || deals <= 0) {
        std::fprintf(stderr, "usage: kez_deal_figures [GAMES] [DEALS]\n");
        return 2;
    }
    DealTable table(deals);
    for (long g = 1; g <= games; ++g) table.play(static_cast<std::uint64_t>(g));
    for (int history = 0; history < 2; ++history) {
        const Figures& f = table.figures[static_cast<std::size_t>(history)];
        std::printf("%-13s cards dealt that are held %.2f %%, Brier %.5f per card and seat, %.0f decisions, %d deals each\n",
                    history == 1 ? "history" : "counts alone", 100 * f.hits / f.dealt, f.brier / f.chances, f.decisions,
                    deals);
        // Deals that know what they know: of the cards given a chance near p, about p are held.
        std::printf("  chance given / share held:");
        for (int b = 0; b < kBins; ++b)
            if (const double n = f.binCount[static_cast<std::size_t>(b)]; n > 0)
                std::printf(" %.2f/%.2f", f.binChance[static_cast<std::size_t>(b)] / n, f.binHeld[static_cast<std::size_t>(b)] / n);
        std::printf("\n");
    }
    return 0;
}
