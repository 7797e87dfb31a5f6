#pragma once
// The Qt side of keeping every game played at the table in the history file of the data
// folder (history::GameKeeper does the bookkeeping): a due store runs from the event loop once
// the decision's own handler has returned, so the table never waits on the disk in the middle
// of a step; a lock file per kept game tells a second copy of the program not to offer it; a
// file the history cannot use is told once, in words, and the game goes on.
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

#include "history/game_keeper.h"
#include "history/history.h"

class QLockFile;
class QTimer;

namespace kez::ui {

class TableKeeper final : public QObject {
    Q_OBJECT
public:
    // The history file `history.sqlite3` in `dataFolder`, opened at once. `strongSeats` tells
    // which seats the Strong computer plays in the game being started; `tell` shows a notice.
    TableKeeper(const std::filesystem::path& dataFolder, std::function<std::uint8_t()> strongSeats,
               std::function<void(const QString&)> tell, QObject* parent = nullptr);
    ~TableKeeper() override;

    static constexpr const char* kFileName = "history.sqlite3";

    history::GameKeeper& keeper() { return *keeper_; }
    history::History& history() { return *history_; }

    // Shows what the history file has to say, each notice once.
    void tellNotices();
    // The sentence shown for a notice of the history library.
    static QString noticeText(const history::Notice& notice);

private:
    // While a game is kept, a lock file beside the history says it is being played, so a
    // second copy of the program does not offer it to resume; a copy that died leaves a lock
    // that is found stale.
    void hold(std::optional<history::GameId> id);
    bool playedElsewhere(history::GameId id) const;
    std::filesystem::path lockFile(history::GameId id) const;

    std::filesystem::path dataFolder_;
    std::function<void(const QString&)> tell_;
    std::unique_ptr<QLockFile> held_;
    QTimer* pending_ = nullptr;
    std::unique_ptr<history::History> history_;
    std::unique_ptr<history::GameKeeper> keeper_;  // last: its hooks reach the members above
};

}  // namespace kez::ui
