#pragma once
// What everybody at the table saw happen since the deal: which seat laid which cards on which
// reference card, and which seat took how many cards and whether a penalty made it. Nothing
// in it is hidden from any seat, so a player that thinks may read it as freely as the
// reference card.
#include <array>
#include <cstdint>
#include <vector>

#include "card_rule.h"
#include "engine/game_state.h"

namespace kez {

// The cards of `a` that are not in `b`.
inline CardSet without(CardSet a, CardSet b) { return a - b; }

struct PublicEvent {
    // The seat that moved; 0 for the turns of seat 1 since the last move of a computer seat,
    // as the table saw them: the cards that came face up, the refills, the hand sizes after.
    // A person's turns are not read card by card, since a person's choice tells nothing.
    Seat seat = 0;
    // The seat plays the card choice, whose way of choosing everybody knows, so what it did
    // tells what it did not hold. A person's or a thinking player's move tells nothing of
    // the kind.
    bool readable = false;
    Play move;  // the kind and the cards in laying order; no cards for a take
    // The position the seat chose in, as far as the card choice reads it.
    Card reference = 0;
    std::int16_t drawPenalty = 0;
    bool humanPlaying = false;
    bool nextHasOne = false;  // the next seat to play held one card
    std::int8_t activeSeats = 0;
    std::int16_t handBefore = 0;
    // Every seat's number of cards when the move began (for a refill in the person's turns:
    // when it was seen, at the next move).
    std::array<std::int16_t, kSeatCount + 1> handCounts{};
    // Cards that reached the hand in a take: fewer than asked when the hand was full or the
    // deck and the pile ran short.
    std::int16_t taken = 0;
    std::int16_t laidBetween = 0;  // seat 0: cards that came face up in those turns
    bool refilled = false;  // the pile went back into the deck during the move
    // The face-up cards that went back into the deck then: at that moment no hand held any.
    CardSet returned;
    // Skips and Reverses laid with the move, as everybody saw them take effect.
    std::int8_t skips = 0;
    std::int8_t reverses = 0;

    bool isTake() const { return move.kind == MoveKind::DrawOne || move.kind == MoveKind::TakePenalty; }
    friend bool operator==(const PublicEvent&, const PublicEvent&) = default;
};

using PublicHistory = std::vector<PublicEvent>;

// Follows the games played on one game state move by move, as the computer turn driver
// carries the moves out, and keeps the history of the current one. Whoever plays a game holds
// its memory and hands it on to whatever reads the history (the driver, the hint, the tools);
// nothing finds a memory by the game state alone.
class GameMemory {
public:
    GameMemory() = default;
    GameMemory(const GameMemory&) = delete;
    GameMemory& operator=(const GameMemory&) = delete;

    // Before a move is carried out: the position it was chosen in.
    void beforeMove(const GameState& state, Seat seat, const ComputerMove& move, bool readable);
    // After it: how many cards the seat really took, and whether the deck was refilled.
    void afterMove(const GameState& state, Seat seat);

    // The history of the game `state` holds now, up to the turns of seat 1 since the last
    // computer move; empty when this memory followed another game.
    PublicHistory historyOf(const GameState& state) const;

    // Whether `state` is the game this memory followed last. The address and the game number
    // alone could be those of a new state built where an old one was, so the computer seats'
    // hands must also be as the last move left them (only seat 1 moves in between).
    bool follows(const GameState& state) const;

private:
    const GameState* state_ = nullptr;
    std::uint64_t gameId_ = 0;
    PublicHistory events_;
    CardSet faceUpBefore_;  // before the move being made
    CardSet faceUpAfter_;   // after the last move seen; empty before the first
    std::array<std::int16_t, kSeatCount + 1> countsAfter_{};
    bool seenMove_ = false;
    // The turns of seat 1 since the last computer move, if anything showed of them.
    bool stretch(const GameState& state, PublicEvent& out) const;

};

// The public event of a move, for the memory and for tests that build histories by hand.
PublicEvent eventOf(const GameState& state, Seat seat, const ComputerMove& move, bool readable);

}  // namespace kez
