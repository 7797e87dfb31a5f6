#pragma once
// Every game played at the table, kept in the history file of the data folder as it goes:
// the game's row is made at its start, its record brought up to date after each decision,
// and its results written at its end. A store takes a few milliseconds and is run from the
// event loop once the decision's own handler has returned, so the table never waits on the
// disk in the middle of a step. A file the history cannot use is told once and the game goes on.
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/chronicle.h"
#include "history/history.h"
#include "record/recorder.h"

class QLockFile;
class QTimer;

namespace kez::ui {

class GameKeeper final : public QObject, public Chronicle {
    Q_OBJECT
public:
    // The history file `history.sqlite3` in `dataFolder`, opened at once.
    explicit GameKeeper(const std::filesystem::path& dataFolder, QObject* parent = nullptr);
    ~GameKeeper() override;

    static constexpr const char* kFileName = "history.sqlite3";

    // Shows a notice of the history file to the person; none by default.
    std::function<void(const QString&)> tell;
    // Bit k set: seat k is played by the Strong computer in the game being started.
    std::function<std::uint8_t()> strongSeats;

    // Off while the demo starts its games: a game started then is not kept.
    void setKeeping(bool keeping) { keeping_ = keeping; }

    void started(const GameState& state) override;
    void humanAction(HumanAction step, Card card) override;
    void computerMove(Seat seat, const ComputerMove& move) override;
    void drawn(Card card) override;
    void ended(const GameState& state) override;

    // The game on the table was cancelled or left: kept as left, never offered again.
    void leave();
    // What is waiting to be stored, stored now (the program is closing).
    void flush();
    // A game is being kept and has not ended.
    bool keepingGame() const { return game_.has_value() && !recorder_.gameEnded(); }
    const record::Recorder& recorder() const { return recorder_; }

    // An unrated game left unfinished by an earlier run, to resume. A game another copy of the
    // program is playing right now is unfinished too, but never offered.
    bool hasUnfinished() const { return unfinished_.has_value(); }
    std::optional<history::StoredGame> loadUnfinished();
    // The game rebuilt from `stored` is on the table; what follows is added to its record.
    void resumed(const history::StoredGame& stored, const record::GameRecord& record,
                 const std::array<RatingRecord, kSeatCount + 1>& tallyAtStart);
    // The unfinished game cannot be resumed (its record does not replay): kept as left.
    void dropUnfinished();

    history::History& history() { return *history_; }
    // The stores so far: how many, and the longest and the mean in milliseconds.
    int storeCount() const { return storeCount_; }
    double longestStoreMs() const { return longestStoreMs_; }
    double meanStoreMs() const { return storeCount_ ? totalStoreMs_ / storeCount_ : 0.0; }

    // Shows what the history file has to say, each notice once.
    void tellNotices();
    // The sentence shown for a notice of the history library.
    static QString noticeText(const history::Notice& notice);

private:
    void storeNow();
    void keepWhole();
    // While a game is kept, a lock file beside the history says it is being played, so a
    // second copy of the program does not offer it to resume; a copy that died leaves a lock
    // that is found stale.
    void holdGame(history::GameId id);
    bool playedElsewhere(history::GameId id) const;
    std::filesystem::path lockFile(history::GameId id) const;
    void schedule();
    template <typename Work>
    auto timed(Work&& work);

    std::filesystem::path dataFolder_;
    std::unique_ptr<history::History> history_;
    std::unique_ptr<QLockFile> held_;
    record::Recorder recorder_;
    QTimer* pending_ = nullptr;
    bool keeping_ = true;
    // The game being kept: its row, and when it started.
    std::optional<history::GameId> game_;
    std::chrono::steady_clock::time_point startedAt_;
    std::optional<double> ratingBefore_;
    bool rated_ = false;
    std::optional<history::GameId> unfinished_;
    std::vector<std::uint8_t> whole_;  // the record before the latest decision
    int storeCount_ = 0;
    double longestStoreMs_ = 0;
    double totalStoreMs_ = 0;
};

}  // namespace kez::ui
