#pragma once
// Keeps the record of the game being played, from what the engine tells its chronicle. Set
// `game.chronicle = &recorder` once; each Start begins a new record.
#include <array>

#include "engine/chronicle.h"
#include "game_record.h"

namespace kez::record {

// The result of a game for each seat: placing 1..4 (0 while it plays) and the card points
// it won in this game alone.
struct SeatResults {
    std::array<std::int16_t, kSeatCount + 1> placing{};
    std::array<std::int32_t, kSeatCount + 1> cardPoints{};
    friend bool operator==(const SeatResults&, const SeatResults&) = default;
};

// The placings of `state` and the card points added to its tallies since `tallyAtStart`.
SeatResults seatResults(const GameState& state, const std::array<RatingRecord, kSeatCount + 1>& tallyAtStart);

class Recorder final : public Chronicle {
public:
    void started(const GameState& state) override;
    // A step of the person at seat 1, the only person of a game at one table.
    void humanAction(HumanAction step, Card card) override;
    // At a shared table persons may sit at any seat: from now on each step is recorded as the
    // step of the seat whose turn it is in `state` ("Go", which starts the computers, as seat
    // 1's). Null goes back to seat 1 alone.
    void followSeats(const GameState* state) { seats_ = state; }
    // The step of the person at `seat`.
    void personAction(Seat seat, HumanAction step, Card card);
    // From now on a person (or the computer) plays `seat`.
    void playedBy(Seat seat, bool person);
    void computerMove(Seat seat, const ComputerMove& move) override;
    void drawn(Card card) override;
    void ended(const GameState& state) override;

    // True from a Start on; a record before any Start holds nothing to replay.
    bool hasGame() const { return hasGame_; }
    bool gameEnded() const { return ended_; }
    const GameRecord& record() const { return record_; }
    // Meaningful once the game has ended.
    const SeatResults& results() const { return results_; }
    // Forget the game (it was cancelled or left): nothing more is added until the next Start.
    void clear();
    // Go on with a game that was stopped: its record so far, replayed into the table, and the
    // tallies its seats had when it started. What the game does next is added to it.
    void continueFrom(GameRecord record, const std::array<RatingRecord, kSeatCount + 1>& tallyAtStart);

private:
    const GameState* seats_ = nullptr;
    GameRecord record_;
    std::array<RatingRecord, kSeatCount + 1> tallyAtStart_{};
    SeatResults results_;
    bool hasGame_ = false;
    bool ended_ = false;
};

}  // namespace kez::record
