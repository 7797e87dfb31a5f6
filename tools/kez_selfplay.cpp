// kez-selfplay: plays whole games without a window and checks the engine's invariants
// after every turn. A developer tool, not part of the game.
//   kez-selfplay --games N --seed S [--trace FILE] [--computer-human]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "selfplay/selfplay.h"

namespace {

int usage() {
    std::cerr << "usage: kez-selfplay --games N --seed S [--trace FILE] [--computer-human]\n"
                 "  --trace FILE       one JSON line per computer move, written before the move\n"
                 "  --computer-human   seat 1 always plays the card choice (no random actions)\n";
    return 2;
}

bool readNumber(const char* text, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long games = 1000, seed = 1;
    kez::selfplay::Options options;
    std::ofstream trace;
    for (int k = 1; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        if (std::strcmp(argv[k], "--games") == 0 && hasValue) {
            if (!readNumber(argv[++k], games)) return usage();
        } else if (std::strcmp(argv[k], "--seed") == 0 && hasValue) {
            if (!readNumber(argv[++k], seed)) return usage();
        } else if (std::strcmp(argv[k], "--trace") == 0 && hasValue) {
            trace.open(argv[++k]);
            if (!trace) {
                std::cerr << "kez-selfplay: cannot write " << argv[k] << "\n";
                return 2;
            }
            options.trace = &trace;
        } else if (std::strcmp(argv[k], "--computer-human") == 0) {
            options.policy = kez::selfplay::HumanPolicy::CardChoice;
        } else {
            return usage();
        }
    }
    options.seed = seed;

    kez::selfplay::SelfPlay selfPlay(options);
    unsigned long long violations = 0, turns = 0;
    const auto started = std::chrono::steady_clock::now();
    for (unsigned long long g = 1; g <= games; ++g) {
        const kez::selfplay::GameResult result = selfPlay.play(static_cast<int>(g));
        violations += static_cast<unsigned long long>(result.violationCount);
        turns += static_cast<unsigned long long>(result.turns);
        for (const std::string& line : result.violations) std::cerr << line << "\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (trace.is_open()) {
        trace.flush();
        if (!trace) {
            std::cerr << "kez-selfplay: writing the trace failed\n";
            return 2;
        }
    }
    std::printf("%llu games, %llu invariant violations, %llu turns, %.0f games/s\n", games, violations, turns,
                seconds > 0 ? static_cast<double>(games) / seconds : 0.0);
    return violations == 0 ? 0 : 1;
}
