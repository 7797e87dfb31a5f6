#pragma once
// frmNewGame: names the four players, picks the options and chooses between a rated game,
// played under a listed screen name, and an unrated one. Its Start button starts the game.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kez::ui {

class TableControl;

class FrmNewGame final : public QDialog {
    Q_OBJECT
public:
    // Opening the dialog resets the table and fills the controls from the new-game record.
    explicit FrmNewGame(TableControl& table, QWidget* parent = nullptr);

    // Fills the controls from the new-game record and applies the presentation of its mode.
    void initCTRL();
    // Rebuilds lstSN, reselects the last rated screen name and sets the Player 1 box.
    void initRatedPLayerList();
    // Maintenance only: the factory record into the game state and "NGSet.kez".
    void ProgrammerWriteNGSet();

    QLineEdit* txtPlayerName(int seat) const { return txtPlayerName_[seat]; }
    // True once Start has set a game up (the dialog then closes).
    bool started() const { return started_; }

private:
    void ratedChosen();
    void unratedChosen();
    void applyRatedPresentation();
    void applyUnratedPresentation();
    void nameListChanged();
    void manageClicked();
    void cmdStartClick();

    TableControl& table_;
    QLineEdit* txtPlayerName_[5] = {};
    QComboBox* cmbFirstTurn_ = nullptr;
    QComboBox* cmbDeal_ = nullptr;
    QComboBox* cmbDirection_ = nullptr;
    QComboBox* cmbStrength_ = nullptr;
    QListWidget* lstSN_ = nullptr;
    QPushButton* cmdManageRatedPlayer_ = nullptr;
    QRadioButton* optRated_ = nullptr;
    QRadioButton* optUnrated_ = nullptr;
    QPushButton* cmdStart_ = nullptr;
    bool filling_ = false;  // the list is being rebuilt: its selection changes are not clicks
    bool started_ = false;
};

// How many characters the Player 1 box of an unrated game may take, so that "NGSet.kez"
// always fits: the texts share their bytes with the three computer names at their longest
// and with the rated screen name kept from the last rated game.
int unratedNameLimit(const std::string& ratedName);

}  // namespace kez::ui
