#pragma once
// The table window as the parts it owns and the windows it opens see it. The table stands
// above all of them: they reach it through these two interfaces, never through the window's
// class, so every include runs one way.
//
// TableView is what is on the table and what a person could press there: all the keyboard
// handler and the screen-reader adapter need. TableControl adds what starts, saves and
// questions a game: what the dialogs and the demo need.
#include <QString>

#include "ai/players.h"
#include "engine/game.h"
#include "engine/game_state.h"
#include "engine/ports.h"
#include "storage/data_files.h"
#include "ui/base/qt_pacer.h"
#include "ui/base/session.h"

class QAction;
class QMainWindow;
class QWidget;

namespace kez::ui {

class TableView {
public:
    virtual const GameState& state() const = 0;
    virtual const Session& session() const = 0;
    // An element of the game's Table port by its identity and index (0 for one that exists
    // once); none for those that are not on the table (the status bar, the menu items).
    virtual QWidget* element(Element element, int index = 0) const = 0;
    // A menu item by its name and index.
    virtual QAction* menuItem(const QString& name, int index = 0) const = 0;
    // The area every element lies on, and the window itself.
    virtual QWidget* canvas() const = 0;
    virtual QMainWindow& mainWindow() = 0;

    // The person's controls, as a click or key reaches them.
    virtual void handCardClicked(int slot) = 0;
    virtual void putClicked() = 0;
    virtual void deckClicked() = 0;
    virtual void actionClicked() = 0;

    // No game is in progress: "New Game" is offered.
    virtual bool newGameAllowed() const = 0;
    virtual void showStatus(const QString& text) = 0;
    // The keyboard focus back on the table, as after a click on it.
    virtual void takeFocus() = 0;

protected:
    ~TableView() = default;
};

class TableControl : public TableView {
public:
    virtual Game& game() = 0;
    virtual Session& session() = 0;
    using TableView::session;
    virtual QtPacer& pacer() = 0;
    virtual Prompter& prompter() = 0;
    virtual SeatPlayers& players() = 0;
    virtual void showStrength(Strength strength) = 0;

    // The engine's resetTable, then every element a game left behind is hidden.
    virtual void resetTable() = 0;
    // Writes "set.kez" from the game state and the session; a failure is told to the user.
    virtual bool saveSettings() = 0;
    // Tells the user, naming the file, when a write failed. True when it succeeded.
    virtual bool reportWrite(const storage::WriteResult& result) = 0;
    // Off while the demo starts its games: a game the person did not set up leaves the
    // new-game record as it was.
    virtual void setResultsStored(bool stored) = 0;

protected:
    ~TableControl() = default;
};

}  // namespace kez::ui
