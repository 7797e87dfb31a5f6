#pragma once
// frmScore: every rated player, the screen names and the three computer seats, ranked by
// rating, in a simple or an advanced view; and the reset of all scores.
#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace kez::ui {

class TableControl;

class FrmScore final : public QDialog {
    Q_OBJECT
public:
    explicit FrmScore(TableControl& table, QWidget* parent = nullptr);

    // The columns of the selected view, with no data rows.
    void setTitle();
    // One data row; the rank is left to calculateRating.
    void addItem(const QString& strName, std::int16_t winCount, std::int16_t secCount, std::int16_t thirdCount,
                 std::int16_t loseCount, std::int32_t cardPoint, float ratingScore, std::int16_t totalCount);
    void clearGrid();
    // Reads every rating file and fills, sorts and ranks the rows.
    void calculateRating();

private:
    bool advanced() const;
    void tabChanged(int index);
    void cmdResetClick();

    TableControl& table_;
    QTableWidget* grd_ = nullptr;
    QTabBar* tabView_ = nullptr;
    QPushButton* cmdReset_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QLabel* label1_ = nullptr;
};

}  // namespace kez::ui
