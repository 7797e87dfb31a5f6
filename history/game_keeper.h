#pragma once
// Keeps the game at the table in the history file as it is played: set `game.chronicle` to the
// keeper before the Start, and the game's row is made when it starts, its record brought up to
// date after each decision (so a program that dies loses at most the decision it was in), and
// its results written when it ends. A game left unfinished is continued with resume(); starting
// a new game discards it.
//
// All of what is stored when lives here; a window only says *when* a due store may run (Hooks),
// so that it never waits on the disk in the middle of a step.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/chronicle.h"
#include "history.h"
#include "record/recorder.h"
#include "record/replay.h"

namespace kez::history {

// An unfinished game rebuilt from its record.
struct ResumedGame {
    GameId id = 0;
    std::uint8_t strongSeats = 0;  // as the game was started
    record::ReplayResult replay;   // replay.state is the table as the game left it
};

class GameKeeper final : public Chronicle {
public:
    // What the keeper cannot know by itself; every hook may be left unset.
    struct Hooks {
        // A store is due: call flush() once the caller may wait on the disk (a window, from its
        // event loop). Unset: the due store runs just before the next decision is added, when
        // the record is whole.
        std::function<void()> schedule;
        // Another copy of the program is playing this game right now: it is neither offered to
        // resume nor discarded by a new game.
        std::function<bool(GameId)> heldElsewhere;
        // The game this keeper now keeps, so that other copies can tell (see heldElsewhere);
        // nullopt once it keeps none.
        std::function<void(std::optional<GameId>)> holding;
        // After each piece of work on the file: what the history has to say can be told now.
        std::function<void()> afterStore;
        // Bit k set: seat k is played by the Strong computer in the game being started.
        std::function<std::uint8_t()> strongSeats;
    };

    // Looks for an unfinished game to offer at once (see hasUnfinished).
    explicit GameKeeper(History& history, Hooks hooks = {});

    // Off while games are started that the person did not set up (the demo's): such a game is
    // not kept.
    void setKeeping(bool keeping) { keeping_ = keeping; }

    void started(const GameState& state) override;
    void humanAction(HumanAction action, Card card) override;
    void computerMove(Seat seat, const ComputerMove& move) override;
    void drawn(Card card) override;
    void ended(const GameState& state) override;

    // The game was cancelled, left or replaced before its end: kept, never resumed.
    void left();
    // The store that is due, run now (the hook's moment has come, or the program is closing).
    void flush();

    // An unrated game left unfinished by an earlier run, to resume. A game another copy of the
    // program is playing right now is unfinished too, but never offered. A file that cannot be
    // read offers none, and its History says why in a notice (a damaged file is set aside).
    bool hasUnfinished() const { return unfinished_.has_value(); }
    // The latest unfinished unrated game, replayed to where it stopped, which this keeper then
    // goes on recording; nullopt if there is none. A record that does not replay is left aside
    // for good rather than offered (`setAside` counts those), and an older one is tried.
    std::optional<ResumedGame> resume(int* setAside = nullptr);

    // A game is being kept and has not ended.
    bool keepingGame() const { return id_.has_value() && !recorder_.gameEnded(); }
    const record::Recorder& recorder() const { return recorder_; }
    // The game being kept, if the history file took it.
    std::optional<GameId> gameId() const { return id_; }
    History& history() { return history_; }

    // The work on the file so far: how many times, and the longest and the mean in milliseconds.
    int storeCount() const { return storeCount_; }
    double longestStoreMs() const { return longestStoreMs_; }
    double meanStoreMs() const { return storeCount_ ? totalStoreMs_ / storeCount_ : 0.0; }

private:
    void beforeDecision();
    void due();
    void hold(std::optional<GameId> id);
    void letGo();
    bool heldElsewhere(GameId id) const { return hooks_.heldElsewhere && hooks_.heldElsewhere(id); }
    template <typename Work>
    auto timed(Work&& work);

    History& history_;
    Hooks hooks_;
    record::Recorder recorder_;
    bool keeping_ = true;
    // The game being kept: its row, and when this run began playing it.
    std::optional<GameId> id_;
    std::chrono::steady_clock::time_point startedAt_;
    bool rated_ = false;
    std::optional<double> ratingBefore_;
    std::optional<GameId> held_;  // as last told to the holding hook
    std::optional<GameId> unfinished_;
    std::vector<std::uint8_t> whole_;  // the record before the latest decision
    bool due_ = false;                 // the record has changed since it was last stored
    int storeCount_ = 0;
    double longestStoreMs_ = 0;
    double totalStoreMs_ = 0;
};

}  // namespace kez::history
