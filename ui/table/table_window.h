#pragma once
// frmTable: the program's main window. It draws one game on a fixed set of elements, is the
// window side of every port of the game flow, and carries the menus.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>

#include "ai/players.h"
#include "engine/game.h"
#include "storage/data_files.h"
#include "ui/base/qt_pacer.h"
#include "ui/base/table_view.h"
#include "ui/base/session.h"
#include "ui/table/table_layout.h"

#include <QCursor>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace kez::history {
class GameKeeper;
}

namespace kez::ui {

class Assist;
class FrmDebug;
class FrmShuffle;
class PictureCache;
class TableAccess;
class TableKeeper;
class TableKeys;
class TableCanvas;

class TableWindow final : public QMainWindow, public Table, public TableControl {
    Q_OBJECT
public:
    // Form_Load: builds every element, applies the saved surface and speed of the game state
    // (saving the settings again, as the menu actions do). `session` and `random` must outlive
    // the window. `timeScale` multiplies every pause (tests play quickly through it).
    TableWindow(Session& session, RandomSource& random, const GameState& loaded, double timeScale = 1.0,
                QWidget* parent = nullptr);
    ~TableWindow() override;

    Game& game() override { return game_; }
    const GameState& state() const override { return game_.state; }
    Session& session() override { return session_; }
    const Session& session() const override { return session_; }
    QtPacer& pacer() override { return pacer_; }
    // How the computer seats play; the new-game dialog sets it at Start.
    SeatPlayers& players() override { return players_; }
    void showStrength(Strength strength) override;
    Prompter& prompter() override { return *prompter_; }
    Results& results() { return *results_; }

    // Chooses the layout for a screen of w x h pixels and sizes the window for it.
    void layoutTable(int screenWidth, int screenHeight);
    TableLayout layout() const { return layout_; }
    // Logical pixels per table pixel (15 twips): 1 at the layouts' own sizes.
    double tableScale() const;

    // The Table port.
    void showCard() override;
    void showDirection() override;
    void highlightTurn() override;
    void setVisible(Element element, int index, bool visible) override;
    void setEnabled(Element element, int index, bool enabled) override;
    void setCaption(Element element, int index, const Phrase& text) override;
    void setPicture(Element element, int index, const std::string& file) override;
    void setBackColour(Element element, int index, Rgb colour) override;
    void setTransparent(Element element, int index, bool transparent) override;
    void setTableEnabled(bool enabled) override;
    void bringToFront() override;
    void focusPut() override;

    // The engine's resetTable, then every element a game left behind is hidden.
    void resetTable() override;
    // Runs the speed action for `level` as if its menu item had been chosen.
    void clickSpeed(int level);
    void chooseSurface(int index);
    // 1 ends the program, 2 cancels the game; both ask first.
    void exitOrCancel(int mode);
    // A rated game has been started and has neither ended nor been cancelled.
    bool ratedGameInProgress() const;

    // Writes "set.kez" from the game state and the session; a failure is told to the user.
    bool saveSettings() override;
    // Tells the user, naming the file, when a write failed. True when it succeeded.
    bool reportWrite(const storage::WriteResult& result) override;
    void setResultsStored(bool stored) override;

    // Starts a task of the game flow (a click handler's); it finishes on its own.
    void run(Task task);

    // An element by its name and index (0 for one that exists once), for the tests too.
    QWidget* element(const QString& name, int index = 0) const override;
    QAction* menuItem(const QString& name, int index = 0) const override;
    QString statusText() const;
    FrmDebug* debugWindow() const { return debug_; }
    // The table area (every element lies on it).
    QWidget* canvas() const override;
    QMainWindow& mainWindow() override { return *this; }

    // The human's controls, as a click or key reaches them; the demo drives them too.
    void handCardClicked(int slot) override;
    void putClicked() override;
    void deckClicked() override;
    void actionClicked() override;

    // No game is in progress: "New Game" is offered.
    bool newGameAllowed() const override;
    void showStatus(const QString& text) override { setStatus(text); }
    // The keyboard focus back on the table, as after a click on it.
    void takeFocus() override;
    Assist& assist() { return *assist_; }
    // Keeps every game played here in the history file of the data folder.
    history::GameKeeper& keeper();
    // Game menu "Resume Game": the unrated game left unfinished, rebuilt from its record as it
    // stood, and play goes on. False when there was none or it could not be rebuilt.
    bool resumeGame();
    // Game menu "Statistics...": modal.
    void openStatistics();
    // Game menu "Past Games...": modal; the chosen game opens in the replay window.
    void openPastGames();
    TableAccess& access() { return *access_; }
    TableKeys& keys() { return *keys_; }
    // Pictures decoded and kept for the elements.
    int cachedPictureCount() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TableCanvas;

    void buildElements();
    void buildMenus();
    void addElement(const QString& name, int index, QWidget* widget);
    QLabel* addLabel(const QString& name, int index, double points, bool bold, QColor text, Qt::Alignment align);
    QAction* addMenuItem(QMenu* menu, const QString& name, int index, const QString& caption);
    void applyStacking();
    void placeElements();
    QRect toPixels(const QRect& twips) const;
    void setStatus(const QString& text);
    QWidget* at(Element element, int index) const;
    void showPicture(QWidget* widget, const QString& file);
    static void setLabelBackground(QLabel* label, QColor colour);
    void refreshRaised();
    void toggleSpeedMax();

    // Pointer reactions.
    void pointerOverTable();
    void pointerOverHand(QWidget* slot);
    void pointerOverDeck();
    void pointerOverAction();

    void blinkRatedLamp();
    void endProgram();
    void openNewGame();
    void openScoreboard();
    void openAbout();
    // "Resume Game" is offered while no game is on and an unfinished one waits.
    void refreshResume();
    // Draws the game state just rebuilt from a record on the cleared table.
    void showHistoryNotice(const QString& text);

    Session& session_;
    std::unique_ptr<Prompter> prompter_;
    std::unique_ptr<Results> results_;
    QtPacer pacer_;
    SeatPlayers players_;
    Game game_;
    std::unique_ptr<PictureCache> pictures_;
    struct {
        QCursor point, no, noname;
    } cursors_;

    TableLayout layout_ = TableLayout::Large;
    TableCanvas* canvas_ = nullptr;
    QHash<QString, QVector<QWidget*>> elements_;  // by name; slot k at position k (0 unused)
    QHash<QString, QVector<QAction*>> menus_;
    QLabel* statusText_ = nullptr;
    QLabel* lblStrength_ = nullptr;
    QTimer* timRated_ = nullptr;
    bool blink_ = false;  // belongs to the lamp's timer; not reset between games
    int raisedShown_ = 0;  // the slot drawn raised
    bool closing_ = false;  // the program is ending: no further question on close
    QPointer<FrmShuffle> shuffle_;
    Assist* assist_ = nullptr;
    TableAccess* access_ = nullptr;
    TableKeys* keys_ = nullptr;
    FrmDebug* debug_ = nullptr;
    TableKeeper* keeper_ = nullptr;
};

}  // namespace kez::ui
