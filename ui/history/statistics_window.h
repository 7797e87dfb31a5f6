#pragma once
// frmStatistics: how the games went, for one screen name in rated play or for unrated play,
// read from the history file: the figures, the placings and the rating over time as charts,
// and beside each chart a table with the same numbers, so a screen reader reads them too.
#include <QDialog>
#include <QString>

#include <string>
#include <vector>

#include "history/history.h"
#include "ui/base/history_notice.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace kez::ui {

class PlacingsChart;
class RatingChart;
class RatingTableModel;

class StatisticsWindow final : public QDialog {
    Q_OBJECT
public:
    // The list offers unrated play and each of `screenNames`; it opens on `preferredName`
    // when that is one of them, else on unrated play. The window reads the file of `history`
    // only to read: a file it cannot read is told once and left as it is.
    StatisticsWindow(history::History& history, const std::vector<std::string>& screenNames,
                     const std::string& preferredName, QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    // Shows the games of entry `index` of the list (0 unrated play, k the k-th screen name).
    void choose(int index);
    const history::Statistics& shown() const { return statistics_; }
    // Every figure of the window in sentences, as the summary's accessible description has it.
    QString summary() const;

private:
    void fill();
    void fillPlacings();
    QString placingsText() const;
    void fillRating();

    // A connection of its own that only reads, so that looking at a damaged file never sets it
    // aside: the game's own store does that when it meets the damage.
    history::History reader_;
    HistoryNotice notice_{this};
    std::vector<std::string> names_;
    history::Statistics statistics_;
    bool rated_ = false;

    QComboBox* cmbShow_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLabel* lblSummary_ = nullptr;
    struct Figure {
        QLabel* caption = nullptr;
        QLabel* value = nullptr;
    };
    std::vector<Figure> figures_;
    PlacingsChart* placingsChart_ = nullptr;
    QTableWidget* tblPlacings_ = nullptr;
    RatingChart* ratingChart_ = nullptr;
    QTableView* tblRating_ = nullptr;
    RatingTableModel* ratingModel_ = nullptr;
    QWidget* pageRating_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace kez::ui
