#pragma once
// frmManageSN: adds screen names to the list and deletes them with their ratings. Every
// change is written to "player.kez" at once.
#include <QDialog>
#include <QString>

#include <string>

#include "text/phrase.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kez::ui {

class FrmNewGame;
class TableControl;

class FrmManageSN final : public QDialog {
    Q_OBJECT
public:
    // `newGame`, when given, rebuilds its screen-name list when this window closes.
    FrmManageSN(TableControl& table, FrmNewGame* newGame, QWidget* parent = nullptr);

    // Appends to the list held in memory.
    void addPlayer(const std::string& newPlayerName);
    // Removes entry `playerIndex`, counted from 1.
    void delPlayer(int playerIndex);
    // True when a listed name equals `playerName`, both lower-cased and stripped of blanks.
    bool isNameExist(const std::string& playerName) const;

    void done(int result) override;

private:
    void cmdAddClick();
    void cmdDeleteClick();
    void fillList();
    bool refuse(const Phrase& text, const Phrase& title);

    TableControl& table_;
    FrmNewGame* newGame_;
    QLineEdit* txtSN_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QListWidget* lstSN_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace kez::ui
