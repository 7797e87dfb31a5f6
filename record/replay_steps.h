#pragma once
// A recorded game laid out step by step for a window that lets the player walk through it:
// the record is replayed once, every state is kept, and stepping back or forward is then a
// look-up, never a replay. A state is a few hundred bytes and a game a few hundred actions,
// so keeping them all costs less than replaying from the deal on every step back.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "game_record.h"
#include "replay.h"

namespace kez::record {

// What one recorded action did, as plain data: the window words it (in the player's language)
// and needs no engine call to do so. Everything here follows from the states before and after.
struct StepEvent {
    RecordedAction action;  // as recorded: who acted and what they chose
    Seat seat = 0;          // the seat that acted
    // Cards that came face up with the action, in laying order (a Put: its card; a computer
    // seat's move: its cards).
    std::vector<Card> laid;
    // Cards that went into the seat's hand with the action, ascending (a take, a penalty).
    std::vector<Card> taken;
    // Cards drawn for the seat that went straight onto the pile because its hand was full.
    std::vector<Card> overflow;
    std::int16_t penaltyBefore = 0;  // the penalty pending when the action began
    std::int16_t penaltyAfter = 0;   // and when it was done: larger after a draw card answered
    bool tookPenalty = false;        // the seat took the pending penalty
    bool refilled = false;           // the pile went back into the deck during the action
    std::vector<Seat> finished;      // seats that went out with the action, in placing order
    bool gameEnded = false;          // the action ended the game
    Seat nextTurn = 0;               // whose turn it is after the action (0 once the game is over)
    std::int16_t directionAfter = 1;
};

class ReplaySteps {
public:
    // Replays the whole record. A record that parts from the rules keeps the steps up to
    // where it did, with faithful() false and problem() saying where.
    explicit ReplaySteps(const GameRecord& record);

    bool faithful() const { return faithful_; }
    const std::string& problem() const { return problem_; }
    bool ended() const { return ended_; }

    // Steps 0 .. count()-1: step k is the table before action k; the last step is the table
    // after the last action (the end of the game, for a finished record). At least one step.
    std::size_t count() const { return states_.size(); }
    const GameState& state(std::size_t step) const { return states_.at(step); }
    // Step k's action (k < count()-1): what it did to state(k) to make state(k+1).
    std::size_t actionCount() const { return events_.size(); }
    const StepEvent& event(std::size_t action) const { return events_.at(action); }
    // The action index of each start of a turn of seat 1 (its first Put, or its Take), in order:
    // the decisions a review judges and the places a move list marks.
    const std::vector<std::size_t>& humanTurnStarts() const { return humanTurnStarts_; }
    const SeatResults& results() const { return results_; }

private:
    std::vector<GameState> states_;
    std::vector<StepEvent> events_;
    std::vector<std::size_t> humanTurnStarts_;
    SeatResults results_;
    bool faithful_ = true;
    bool ended_ = false;
    std::string problem_;
};

// Whether action `index` of the record begins a turn of seat 1: a Put or a Take that does
// not follow a Put of the same turn.
bool startsHumanTurn(const GameRecord& record, std::size_t index);

// The cards seat 1 laid in the turn that begins at `start`, in laying order, and the index
// of the turn's last action; an empty list when the turn was a take.
struct HumanTurn {
    std::vector<Card> laid;
    bool took = false;
    std::size_t last = 0;
};
HumanTurn humanTurnAt(const GameRecord& record, std::size_t start);

}  // namespace kez::record
