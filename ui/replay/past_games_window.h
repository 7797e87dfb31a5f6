#pragma once
// frmPastGames: every finished game of the history, newest first: when it was played, rated
// or not, how strong the computers were, who played, and the person's placing and card
// points. Sorted by any column, filtered by screen name; the chosen game opens in the replay
// window.
#include <QDialog>

#include <filesystem>
#include <functional>
#include <vector>

#include "history/history.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace kez::ui {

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
    // Opens the game on the list's current row in the replay window; false when none is chosen.
    bool openChosen();
    // Opens a replay window: the window runs it (tests replace it to look at the window
    // without its own event loop).
    std::function<void(const history::StoredGame&)> openReplay;

private:
    void fill();

    history::History& history_;
    std::filesystem::path folder_;
    float speedFactor_;
    std::vector<history::StoredGame> games_;

    QLineEdit* txtFilter_ = nullptr;
    QTableView* tblGames_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QPushButton* cmdOpen_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace kez::ui
