#pragma once
// frmTable: the program's main window. It carries the menus, the status bar and the windows
// the table opens, and hands the game the table's port (QtTable), which draws the game on the
// table area; it is the frame of that port, so it keeps the screen-reader adapter, the keys,
// the hint and the debug list in step with what the port shows.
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
#include "ui/base/session.h"
#include "ui/base/table_view.h"
#include "sound/sound_player.h"
#include "ui/table/qt_table.h"
#include "ui/table/table_layout.h"
#include "ui/table/table_sounds.h"

class QAction;
class QLabel;
class QMenu;

namespace kez::history {
class GameKeeper;
}

namespace kez::ui {

class Assist;
class FrmDebug;
class FrmShuffle;
class TableAccess;
class TableKeeper;
class TableKeys;

class TableWindow final : public QMainWindow, public TableControl, private TableFrame {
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
    // The game's Table port: the table area and its elements.
    QtTable& port() { return *port_; }

    // Chooses the layout for a screen of w x h pixels and sizes the window for it.
    void layoutTable(int screenWidth, int screenHeight);
    TableLayout layout() const { return port_->layout(); }
    // Logical pixels per table pixel (15 twips): 1 at the layouts' own sizes.
    double tableScale() const { return port_->tableScale(); }

    // The engine's resetTable, then every element a game left behind is hidden.
    void resetTable() override;
    // Runs the speed action for `level` as if its menu item had been chosen.
    void clickSpeed(int level);
    // The menu of the game's own settings, after every other menu; made on the first call.
    QMenu* settingsMenu();
    // How the cards move, as chosen in the Animation menu; kept in the data folder.
    void chooseAnimation(Animation animation);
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

    // An element by its name and index (0 for one that exists once), for the tests.
    QWidget* element(const QString& name, int index = 0) const { return port_->element(name, index); }
    QWidget* element(Element e, int index = 0) const override { return port_->element(e, index); }
    QAction* menuItem(const QString& name, int index = 0) const override;
    QString statusText() const;
    FrmDebug* debugWindow() const { return debug_; }
    // The table area (every element lies on it).
    QWidget* canvas() const override { return port_->canvas(); }
    QMainWindow& mainWindow() override { return *this; }

    // The human's controls, as a click or key reaches them; the demo drives them too.
    void handCardClicked(int slot) override;
    void putClicked() override;
    void deckClicked() override;
    void actionClicked() override;

    // No game is in progress: "New Game" is offered.
    bool newGameAllowed() const override;
    void showStatus(const QString& text) override;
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
    int cachedPictureCount() const { return port_->cachedPictureCount(); }

    // The player of the table's sound effects, told the Sound menu's choices; until one is
    // given the table is silent.
    void setSoundPlayer(std::unique_ptr<sound::SoundPlayer> player);
    sound::SoundPlayer& soundPlayer() { return *player_; }
    // "Sound On" of the Sound menu, as the options file kept it.
    bool soundOn() const { return soundOn_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The frame of the port.
    void setFrameVisible(Element element, bool visible) override;
    void setFrameEnabled(Element element, bool enabled) override;
    void bringToFront() override;
    void cardsShown() override;
    void turnMarked() override;
    void elementShown(Element element, bool visible) override;
    void captionShown(Element element, const QString& caption) override;
    void tableEnabled(bool enabled) override;
    void putFocused() override;

    // table_menus.cpp: the menu bar, and the choices of its Surface and Speed menus.
    void buildMenus();
    QAction* addMenuItem(QMenu* menu, const QString& name, int index, const QString& caption);
    void toggleSpeedMax();
    // The Sound menu of the settings menu, from the options file of the data folder.
    void buildSoundMenu();
    void toggleSound();
    void chooseVolume(int index);
    void saveSoundSettings();
    void buildAnimationMenu();
    void showAnimation(Animation animation);  // on the table and in the menu

    void endProgram();
    void openNewGame();
    void openScoreboard();
    void openAbout();
    // "Resume Game" is offered while no game is on and an unfinished one waits.
    void refreshResume();
    void showHistoryNotice(const QString& text);

    Session& session_;
    std::unique_ptr<Prompter> prompter_;
    std::unique_ptr<Results> results_;
    QtPacer pacer_;
    SeatPlayers players_;
    QtTable* port_;  // a child of the window, made before the game that draws through it
    std::unique_ptr<sound::SoundPlayer> player_;
    // The game's Table and Prompter: the port's and the window's, with the sounds of the game.
    TableSounds sounds_;
    Game game_;

    QHash<QString, QVector<QAction*>> menus_;
    QMenu* settingsMenu_ = nullptr;
    bool soundOn_ = true;
    sound::Volume volume_ = sound::Volume::Medium;
    QLabel* statusText_ = nullptr;
    QLabel* lblStrength_ = nullptr;
    bool closing_ = false;  // the program is ending: no further question on close
    QPointer<FrmShuffle> shuffle_;
    Assist* assist_ = nullptr;
    TableAccess* access_ = nullptr;
    TableKeys* keys_ = nullptr;
    FrmDebug* debug_ = nullptr;
    TableKeeper* keeper_ = nullptr;
};

}  // namespace kez::ui
