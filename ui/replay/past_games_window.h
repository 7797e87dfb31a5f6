#pragma once
// frmPastGames: every finished game of the history, newest first: when it was played, rated
// or not, how strong the computers were, who played, and the person's placing and card
// points. Sorted by any column, filtered by screen name; the chosen game opens in the replay
// window. The list reads only what its rows show; a game's record is read when it is opened.
// A file that cannot be read is told once and left as it is.
#include <QDialog>

#include <filesystem>
#include <functional>
#include <vector>

#include "history/history.h"
#include "ui/base/history_notice.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace kez::ui {

class PastGamesModel;

class PastGamesWindow final : public QDialog {
    Q_OBJECT
public:
    enum Column { DateColumn, PlayColumn, ComputersColumn, PlayerColumn, OpponentsColumn, PlacingColumn, PointsColumn, ColumnCount };

    PastGamesWindow(history::History& history, std::filesystem::path programFolder, float speedFactor,
                    QWidget* parent = nullptr);
    ~PastGamesWindow() override;

    // The games in the order the list shows them now.
    std::vector<history::GameId> shownGames() const;
    // Shows only the games whose screen name (seat 1) holds `text`.
    void setFilter(const QString& text);
    // Opens the game on the list's current row in the replay window; false when none is chosen
    // or it cannot be read.
    bool openChosen();
    // Opens a replay window: the window runs it (tests replace it to look at the window
    // without its own event loop).
    std::function<void(const history::StoredGame&)> openReplay;

private:
    void fill();
    // Tells a file that could not be read, once; true when it could be.
    bool readable(const std::optional<history::ReadError>& error);

    history::History& history_;  // the game's, which the replay keeps its reviews in
    // A connection of its own that only reads, so that looking at a damaged file never sets it
    // aside: the game's own store does that when it meets the damage.
    history::History reader_;
    HistoryNotice notice_{this};
    std::filesystem::path folder_;
    float speedFactor_;

    QLineEdit* txtFilter_ = nullptr;
    QTableView* tblGames_ = nullptr;
    PastGamesModel* model_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QPushButton* cmdOpen_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace kez::ui
