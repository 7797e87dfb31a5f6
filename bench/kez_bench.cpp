// Figures for the computer players: whole games with nothing drawn and no waiting, and the
// card choice alone. Run by hand: build/bench/kez_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>

#include "engine/rules.h"

#include "ai/card_choice.h"
#include "ai/rollout.h"
#include "selfplay/selfplay.h"

namespace {

// Four computer players: seat 1 plays the card choice through the human's handlers, seats
// 2 to 4 through the driver; a null table, a pacer that never waits, no invariant checks.
void completeGames(benchmark::State& state) {
    kez::selfplay::Options options;
    options.policy = kez::selfplay::HumanPolicy::CardChoice;
    options.checkInvariants = false;
    kez::selfplay::SelfPlay selfPlay(options);
    int game = 0;
    std::int64_t turns = 0;
    for (auto _ : state) {
        const kez::selfplay::GameResult r = selfPlay.play(++game);
        turns += r.turns;
        benchmark::DoNotOptimize(r.fingerprint);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["turns/game"] = static_cast<double>(turns) / static_cast<double>(std::max<std::int64_t>(game, 1));
}
BENCHMARK(completeGames)->Unit(benchmark::kMicrosecond);

// Positions of a game in progress: hands of 1..10 cards, the rest in the deck or played,
// now and then a pending penalty, seats that have finished.
std::vector<kez::GameState> positions(int count) {
    std::mt19937 rng(11);
    std::vector<kez::GameState> out;
    for (int k = 0; k < count; ++k) {
        kez::GameState s;
        s.groups.build();
        std::vector<int> order(kez::kCardCount);
        for (int c = 0; c < kez::kCardCount; ++c) order[c] = c + 1;
        std::shuffle(order.begin(), order.end(), rng);
        for (int c = 1; c <= kez::kCardCount; ++c) s.cardLoc[c] = rng() % 2 ? kez::Deck : kez::Played;
        s.cardLoc[order[0]] = kez::ShowCase;
        std::size_t next = 1;
        for (int seat = 1; seat <= kez::kSeatCount; ++seat)
            for (unsigned n = 1 + rng() % 10; n > 0; --n) s.cardLoc[order[next++]] = static_cast<std::int16_t>(seat);
        s.stillPlaying = {false, rng() % 4 != 0, true, rng() % 4 != 0, true};
        s.direction = static_cast<std::int16_t>(1 + rng() % 2);
        const int r = order[0];
        if ((kez::isDraw2(s, r) || kez::isDraw4(s, r)) && rng() % 2) s.drawPenalty = 2;
        out.push_back(s);
    }
    return out;
}

void cardChoiceCalls(benchmark::State& state) {
    const std::vector<kez::GameState> pool = positions(1024);
    std::size_t k = 0;
    for (auto _ : state) {
        kez::ComputerMove move = kez::cardChoice(pool[k], static_cast<kez::Seat>(2 + k % 3));
        benchmark::DoNotOptimize(move);
        k = (k + 1) % pool.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(cardChoiceCalls);

// What the Strong player spends its time on: whole games of the compact copy played out
// from fresh deals of five cards, every seat by the card choice, or seat 2 by the keeping
// choice as the Strong seat plays its own turns.
void rolloutPlayouts(benchmark::State& state) {
    const kez::Seat keeper = static_cast<kez::Seat>(state.range(0));
    kez::rollout::FastRandom random(3);
    std::int64_t games = 0;
    for (auto _ : state) {
        kez::rollout::SimGame g;
        std::array<kez::Card, kez::kCardCount> pack{};
        for (int c = 0; c < kez::kCardCount; ++c) pack[static_cast<std::size_t>(c)] = static_cast<kez::Card>(c + 1);
        for (int k = kez::kCardCount - 1; k > 0; --k)
            std::swap(pack[static_cast<std::size_t>(k)], pack[random.bits() % static_cast<std::uint64_t>(k + 1)]);
        std::size_t next = 0;
        for (int seat = 1; seat <= kez::kSeatCount; ++seat)
            for (int n = 0; n < 5; ++n) g.hand[static_cast<std::size_t>(seat)].add(pack[next++]);
        g.showcase = pack[next++];
        while (next < pack.size()) g.deck.add(pack[next++]);
        g.whoseTurn = static_cast<std::int16_t>(1 + games % 4);
        g.stillPlaying = {false, true, true, true, true};
        g.playOut(random, 0, keeper);
        benchmark::DoNotOptimize(g.placing);
        ++games;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(rolloutPlayouts)->Arg(0)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
