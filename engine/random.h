#pragma once
#include <cstdint>
#include <random>

#include "ports.h"

namespace kez {

// The game's random source: a 64-bit Mersenne Twister mapped to [0, 1) with 53 bits.
// The program seeds it from the clock, tests and the self-play tool from a fixed seed.
class Mt19937Random final : public RandomSource {
public:
    explicit Mt19937Random(std::uint64_t seed) : engine_(seed) {}
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

}  // namespace kez
