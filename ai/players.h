#pragma once
// Who plays the computer seats: the card choice ("Normal") or the Strong player. A rated
// game is always played by the card choice, whatever is asked here.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "strong_player.h"

namespace kez {

enum class Strength : std::uint8_t { Normal, Strong };

std::string_view strengthName(Strength strength);  // "Normal", "Strong"

struct SeatPlayers {
    std::array<Strength, kSeatCount + 1> strength{};  // by seat; Normal everywhere
    StrongOptions strong;
    // Think on a thread of its own while the table's event loop goes on; off, the decision
    // is made in the driver's own call (tools and tests, whose pacer never waits).
    bool thinkAside = false;
    // The moves of the computer seats as the table saw them, which the Strong seats and the
    // hint read back. Copies share it.
    std::shared_ptr<GameMemory> memory = std::make_shared<GameMemory>();
    // For measuring only: the Strong seats are shown the true hands of the other seats. The
    // game never sets it.
    bool seesAll = false;

    // Every computer seat at once, as the new-game dialog offers it.
    void setComputerSeats(Strength s) {
        for (int seat = 2; seat <= kSeatCount; ++seat) strength[static_cast<std::size_t>(seat)] = s;
    }
    bool strongAt(const GameState& state, Seat seat) const {
        return state.ratedMode != 1 && seat >= 1 && seat <= kSeatCount &&
               strength[static_cast<std::size_t>(seat)] == Strength::Strong;
    }
};

}  // namespace kez
