#pragma once
// Keeps the game at the table in the history file as it is played: set `game.chronicle` to the
// keeper before the Start, and the game is stored when it starts, again before each action
// (so a program that dies loses at most the action it was in), and with its results when it
// ends. A game left unfinished is continued with resume(); starting a new game discards it.
#include <chrono>
#include <optional>

#include "engine/chronicle.h"
#include "history.h"
#include "record/recorder.h"
#include "record/replay.h"

namespace kez::history {

// An unfinished game rebuilt from its record.
struct ResumedGame {
    GameId id = 0;
    record::ReplayResult replay;  // replay.state is the table as the game left it
};

class GameKeeper final : public Chronicle {
public:
    explicit GameKeeper(History& history) : history_(history) {}

    // What the next Start cannot tell: which seats the Strong player plays (bit k for seat k).
    void setStrongSeats(std::uint8_t seats) { strongSeats_ = seats; }

    void started(const GameState& state) override;
    void humanAction(HumanAction action, Card card) override;
    void computerMove(Seat seat, const ComputerMove& move) override;
    void drawn(Card card) override;
    void ended(const GameState& state) override;

    // The game was cancelled, left or replaced before its end: kept, never resumed.
    void left();
    // The latest unfinished unrated game, replayed to where it stopped, which this keeper then
    // goes on recording; nullopt if there is none. A record that does not replay is left aside
    // for good rather than offered.
    std::optional<ResumedGame> resume();

    const record::Recorder& recorder() const { return recorder_; }
    // The game being kept, if the history file took it.
    std::optional<GameId> gameId() const { return id_; }

private:
    void storeSoFar();

    History& history_;
    record::Recorder recorder_;
    std::optional<GameId> id_;
    std::uint8_t strongSeats_ = 0;
    std::chrono::steady_clock::time_point startedAt_;
    std::int64_t earlierMs_ = 0;  // played before the game was resumed
    bool rated_ = false;
    std::optional<double> ratingBefore_;
};

}  // namespace kez::history
