// How the playout policy of the Strong seat's own turns plays on its own: seat 2 plays the
// card choice or the keeping choice, the other seats the card choice, over the same deals.
// The better the seat plays alone, the better the sequel by which the Strong player judges a
// move. Prints the win share of seat 2 with a 95 % interval.
//   build/bench/kez_keeping_figures [GAMES]
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ai/rollout.h"

namespace {

using kez::rollout::FastRandom;
using kez::rollout::SimGame;

constexpr kez::Seat kSeat = 2;

// A fresh deal of five to seven cards each, the seat to begin and the direction varying with n.
SimGame dealOf(FastRandom& random, long n) {
    SimGame g;
    kez::CardSet deck;
    for (int c = 1; c <= kez::kCardCount; ++c) deck.add(c);
    const auto draw = [&] {
        const kez::Card c = deck.nth(static_cast<int>(random.next() * deck.size()) + 1);
        deck.remove(c);
        return c;
    };
    const int size = 5 + static_cast<int>(n % 3);
    for (int s = 1; s <= kez::kSeatCount; ++s) {
        g.stillPlaying[static_cast<std::size_t>(s)] = true;
        for (int k = 0; k < size; ++k) g.hand[static_cast<std::size_t>(s)].add(draw());
    }
    g.showcase = draw();
    g.deck = deck;
    g.whoseTurn = static_cast<std::int16_t>(1 + n % 4);
    g.direction = static_cast<std::int16_t>(1 + (n / 4) % 2);
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    const long games = argc > 1 ? std::atol(argv[1]) : 200000;
    if (games <= 0) {
        std::fprintf(stderr, "usage: kez_keeping_figures [GAMES]\n");
        return 2;
    }
    for (const bool keeping : {false, true}) {
        // The same deals and draws for both policies while their games stay alike.
        FastRandom random(12345);
        long wins = 0, placings = 0;
        for (long n = 0; n < games; ++n) {
            SimGame g = dealOf(random, n);
            g.playOut(random, 0, keeping ? kSeat : kez::Seat{0});
            wins += g.placing[kSeat] == 1 ? 1 : 0;
            placings += g.placing[kSeat];
        }
        const double p = static_cast<double>(wins) / static_cast<double>(games);
        const double half = 1.96 * std::sqrt(p * (1 - p) / static_cast<double>(games));
        std::printf("%-14s seat %d wins %.2f %% [%.2f, %.2f], mean placing %.3f over %ld games\n",
                    keeping ? "keeping choice" : "card choice", kSeat, 100 * p, 100 * (p - half), 100 * (p + half),
                    static_cast<double>(placings) / static_cast<double>(games), games);
    }
    return 0;
}
