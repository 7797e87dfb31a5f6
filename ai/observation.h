#pragma once
// What one seat can know of the game, as a value. A player that thinks is given this and
// nothing else: the other hands and the deck are only counts here, and the history holds only
// what the whole table saw, so no code that works from an observation can tell how the unseen
// cards lie.
#include <array>
#include <cstdint>

#include "engine/game_state.h"
#include "history.h"

namespace kez {

struct Observation {
    Seat seat = 0;  // the seat that sees
    CardSet hand;   // its own cards
    std::array<std::int16_t, kSeatCount + 1> handCount{};  // every seat's number of cards
    std::int16_t deckCount = 0;
    CardSet played;    // the face-up pile under the reference card
    Card reference = 0;
    CardSet turnCards;  // laid in the current turn, the active card among them
    Card activeCard = 0;
    std::int16_t whoseTurn = 0;
    std::int16_t drawPenalty = 0;
    std::int16_t direction = 1;
    std::int16_t skipCount = 0;
    std::int16_t reverseCount = 0;
    std::array<bool, kSeatCount + 1> stillPlaying{};
    std::array<std::int16_t, kSeatCount + 1> placing{};
    PublicHistory history;  // every move since the deal that the table saw

    // The cards the seat cannot see: the other hands and the deck together.
    CardSet unseen() const;
    friend bool operator==(const Observation&, const Observation&) = default;
};

// What `seat` sees of the position alone, with no history: a position set up by hand, or a
// game nobody followed.
Observation observe(const GameState& state, Seat seat);
// With the history `memory` kept, if it followed this game (else none).
Observation observe(const GameState& state, Seat seat, const GameMemory& memory);

// With the history the caller kept of this game: a memory of its own, or a game followed from
// outside the table (a replay under review).
Observation observe(const GameState& state, Seat seat, PublicHistory history);

}  // namespace kez
