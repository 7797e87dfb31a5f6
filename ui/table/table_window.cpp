/*
 * The program's main window: the constructor wires one Game to the window's parts, and the window
 * then serves as the frame of the QtTable port, so each change the port reports updates the status
 * bar, the shuffle picture, the menus, the screen-reader adapter, the keys and the hint. The game
 * reaches the port and the prompter through `sounds_`, so every call the game makes on them can
 * also play a sound. Leaving (menu or window close) can charge a rated game's penalty before the
 * table is reset, and resuming rebuilds an unfinished game from the history kept by `keeper_`. The
 * clicks and keys of the human's controls are passed to the game flow only while the table area is
 * enabled.
 */
#include "ui/table/table_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include "ai/driver.h"
#include "engine/human.h"
#include "engine/pauses.h"
#include "engine/placings.h"
#include "engine/start.h"
#include "record/replay.h"
#include "ui/assist/assist.h"
#include "ui/base/language.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/small_windows.h"
#include "ui/dialogs/strength_choice.h"
#include "ui/history/statistics_window.h"
#include "ui/replay/past_games_window.h"
#include "ui/table/qt_ports.h"
#include "ui/table/table_access.h"
#include "ui/table/table_keeper.h"
#include "ui/table/table_keys.h"

namespace kez::ui {

namespace {

// Asked with Yes/No, so its callers compare with Answer::Yes; the other two questions are
// OK/Cancel and are compared with Answer::Ok.
const Message kRatedExitQuestion{
    KEZ_PHRASE("TableWindow",
               "You are still in the rated game mode. If you exit now, you will get one lose count penalty. Please "
               "finish this game before you exit to avoid penalty. Do you still want to exit Kez Cards?"),
    KEZ_PHRASE("TableWindow", "Exit Kez Cards!"), Buttons::YesNo, Icon::None};
const Message kExitQuestion{KEZ_PHRASE("TableWindow", "Exit Kez Cards?"), KEZ_PHRASE("TableWindow", "Exit"),
                            Buttons::OkCancel, Icon::None};
const Message kCancelQuestion{KEZ_PHRASE("TableWindow", "Cancel this game?"), KEZ_PHRASE("TableWindow", "Cancel"),
                              Buttons::OkCancel, Icon::None};

}  // namespace

// Members are built in the header's order, so `port_` and `prompter_` exist before `sounds_` wraps
// them, and `sounds_` exists before `game_`, which takes it both as its Table and as its Prompter.
TableWindow::TableWindow(Session& session, RandomSource& random, const GameState& loaded, double timeScale,
                         QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      prompter_(std::make_unique<QtPrompter>(this)),
      results_(std::make_unique<QtResults>(*this)),
      pacer_(timeScale),
      port_(new QtTable(*this, session.programFolder, this)),
      player_(std::make_unique<sound::SilentPlayer>()),
      sounds_(*port_, *prompter_),
      game_{loaded, sounds_, pacer_, sounds_, random, *results_, {}} {
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(QStringLiteral("Kez Cards!"));
    players_.thinkAside = true;  // the event loop goes on while a Strong seat thinks
    // Passes `players_` itself, so strengths set later (by the new-game dialog or a resume) apply
    // to the next computer turn.
    game_.computerTurn = [this](Game& game, Seat seat) { return computerTurn(game, seat, nullptr, &players_); };
    // The first callback gives a mask with bit `seat` set for each Strong seat from 2 up; for
    // example, seats 2 and 4 Strong give (1<<2)|(1<<4) = 20. `resumeGame` reads the stored mask
    // the same way, with `>> seat`.
    keeper_ = new TableKeeper(
        session.dataFolder,
        [this] {
            std::uint8_t seats = 0;
            for (int seat = 2; seat <= kSeatCount; ++seat)
                if (players_.strength[static_cast<std::size_t>(seat)] == Strength::Strong) seats |= std::uint8_t(1u << seat);
            return seats;
        },
        [this](const QString& text) { showHistoryNotice(text); }, this);
    game_.chronicle = &keeper();
    // Listening starts only once `game_` holds the loaded state, so what it already holds plays no
    // sound; the silent player is used until `setSoundPlayer` gives another.
    sounds_.listen(game_.state);
    sounds_.setPlayer(player_.get());

    setCentralWidget(port_->canvas());
    buildMenus();
    buildAnimationMenu();
    buildSoundMenu();

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    statusText_ = new QLabel(bar);
    statusText_->setObjectName(QStringLiteral("statusBarText"));
    bar->addWidget(statusText_, 1);
    lblStrength_ = addStrengthIndicator(bar);
    setStatusBar(bar);
    // `keys_` takes the screen-reader adapter, so that adapter must be made first.
    access_ = new TableAccess(*this);
    keys_ = new TableKeys(*this, *access_);

    // Form_Load.
    GameState& s = game_.state;
    static_cast<QLabel*>(element(Element::lblDeckCount))->setText(QString::number(s.deckCount()));
    menuItem(QStringLiteral("mnuSpeedMax"))->setChecked(s.speedMaxWhenFinish);
    chooseSurface(s.surfaceIndex);
    clickSpeed(s.speedIndex);
    // Not written back: a default that follows the desktop follows it at the next start too.
    showAnimation(savedAnimation(session.dataFolder, DesktopMotion::ofThisSystem()));

    // Starts at the 1024 x 768 layout.
    layoutTable(1024, 768);
    refreshResume();
    // What the history file said on opening, once the table is there to show it over.
    QTimer::singleShot(0, keeper_, [keeper = keeper_] { keeper->tellNotices(); });
}

history::GameKeeper& TableWindow::keeper() { return keeper_->keeper(); }

TableWindow::~TableWindow() {
    // A game still on the table when the window goes stays resumable with all it had.
    keeper().flush();
    // From here on the game records nothing; the keeper is a child of the window and is only
    // deleted later, by the QObject base destructor.
    game_.chronicle = nullptr;
}

// ---- Geometry ----------------------------------------------------------------------------

void TableWindow::layoutTable(int screenWidth, int screenHeight) {
    // The size comes from twips: at 15 twips per pixel the built size of 11880 x 8190 twips gives
    // 792 x 546 pixels, plus the heights of the menu bar and the status bar.
    const TableLayout layout = chooseLayout(screenWidth, screenHeight);
    port_->setLayout(layout);
    // The client area the layout was made for: the table area itself, or the built size.
    const TwipSize client = layout == TableLayout::Built ? TwipSize{11880, 8190} : tableArea(layout);
    const QSize area(client.width / kTwipsPerPixel, client.height / kTwipsPerPixel);
    const int bars = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    resize(area.width(), area.height() + bars);
    // -60 twips is -4 pixels: a layout the size of the screen is shifted up and left by that much.
    if (layout != TableLayout::Built) move(-60 / kTwipsPerPixel, -60 / kTwipsPerPixel);
    port_->placeElements();
}

void TableWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Placement follows the new client size, so the base class must finish resizing first.
    port_->placeElements();
}

// ---- The frame of the port ---------------------------------------------------------------

void TableWindow::setFrameVisible(Element e, bool visible) {
    // Only the status bar and the shuffle picture belong to the frame; any other element is
    // ignored here.
    if (e == Element::statusBar) {
        statusBar()->setVisible(visible);
    } else if (e == Element::frmShuffle) {
        if (visible) {
            // Made only when it is first shown after being deleted; `shuffle_` is a QPointer, so
            // the delete below sets it back to null.
            if (shuffle_ == nullptr) shuffle_ = new FrmShuffle(session_.programFolder, this);
            shuffle_->show();
        } else if (shuffle_ != nullptr) {
            // Where the platform let the picture take the activation, the table takes it back
            // so its keys work again.
            const bool hadActivation = shuffle_->isActiveWindow();
            shuffle_->hide();
            // Made again at the next refill: its picture need not stay for a whole evening.
            delete shuffle_;
            if (hadActivation) activateWindow();
        }
    }
}

void TableWindow::setFrameEnabled(Element e, bool enabled) {
    // "Cancel" and "New Game" live on the menu bar, not on the table area.
    if (e == Element::mnuCancel) {
        menuItem(QStringLiteral("mnuCancel"))->setEnabled(enabled);
    } else if (e == Element::mnuNew) {
        menuItem(QStringLiteral("mnuNew"))->setEnabled(enabled);
        // `refreshResume` reads whether "New Game" is enabled, so it must run after the line
        // above.
        refreshResume();
        assist_->refresh();
        access_->tableChanged();  // the last step of a game's end
    }
}

void TableWindow::bringToFront() {
    raise();
    activateWindow();
}

void TableWindow::cardsShown() {
    // The debug list is made the first time cards are shown.
    if (debug_ == nullptr) debug_ = new FrmDebug(game_.state, this);
    debug_->updateList();
    assist_->refresh();
    access_->tableChanged();
}

void TableWindow::turnMarked() {
    assist_->refresh();
    access_->tableChanged();
    keys_->turnMarked();
}

void TableWindow::elementShown(Element e, bool visible) {
    access_->tableChanged();
    if (e == Element::cmdAction) keys_->actionShown(visible);
}

void TableWindow::captionShown(Element e, const QString& caption) {
    access_->captionSet(e, caption);
    access_->tableChanged();
}

void TableWindow::tableEnabled(bool enabled) {
    // Only enabling the table settles the keys; disabling needs no step here.
    if (enabled) keys_->settle();
}

void TableWindow::putFocused() { keys_->cardRaised(); }

QString TableWindow::statusText() const { return statusText_->text(); }

void TableWindow::showStatus(const QString& text) { statusText_->setText(text); }

// ---- Table state -------------------------------------------------------------------------

void TableWindow::resetTable() {
    // The hides below go straight to `port_`, not through `sounds_`, so a reset plays no sound.
    kez::resetTable(game_);
    port_->clear();
    port_->setVisible(Element::frmShuffle, 0, false);
    port_->setTableEnabled(true);
    showStatus({});
    port_->refreshRaised();
    assist_->refresh();
    access_->tableChanged();
}

bool TableWindow::ratedGameInProgress() const { return kez::ratedGameInProgress(game_.state); }

void TableWindow::run(Task task) { std::move(task).start(); }

// The enabled state of "New Game" is the record of whether a game is in progress.
bool TableWindow::newGameAllowed() const { return menuItem(QStringLiteral("mnuNew"))->isEnabled(); }

void TableWindow::takeFocus() { keys_->takeFocus(); }

bool TableWindow::saveSettings() {
    return reportWrite(storage::writeSettings(session_.dataFolder, settingsOf(game_.state, session_)));
}

bool TableWindow::reportWrite(const storage::WriteResult& result) {
    if (result.ok()) return true;
    // Shown as a modal OK box; the caller gets false and decides whether to go on.
    prompter_->ask(Message{shown(writeFailureText(result)), KEZ_PHRASE("Game", "Kez Cards!"), Buttons::Ok, Icon::Exclamation});
    return false;
}

// ---- Leaving -----------------------------------------------------------------------------

void TableWindow::exitOrCancel(int mode) {
    GameState& s = game_.state;
    // Rated path: when the user answers Yes, seat 1 is charged one loss and the rated result is
    // stored; mode 1 then ends the program, and mode 2 goes on to the reset below.
    if (ratedGameInProgress()) {
        if (prompter_->ask(kRatedExitQuestion) != Answer::Yes) return;
        ++s.seatTally[1].loseCount;
        results_->storeRatedResult(ratedScreenName(s), s.seatTally);
        keeper().left();
        if (mode == 1) {
            endProgram();
            return;
        }
    } else if (mode == 1) {
        // Unrated exit: on Cancel nothing changes; on OK the table is not reset here, because
        // `endProgram` resets the game itself.
        if (prompter_->ask(kExitQuestion) == Answer::Ok) endProgram();
        return;
    } else if (prompter_->ask(kCancelQuestion) != Answer::Ok) {
        return;
    }
    keeper().left();
    menuItem(QStringLiteral("mnuCancel"))->setEnabled(false);
    menuItem(QStringLiteral("mnuNew"))->setEnabled(true);
    resetTable();
}

void TableWindow::endProgram() {
    // An unrated game closed in the middle is kept to be resumed at the next start.
    keeper().flush();
    // Whatever the computer seats were waiting for must find its game gone.
    kez::resetTable(game_);
    // Set before `close()`, so `closeEvent` accepts without asking a second time.
    closing_ = true;
    close();
    QCoreApplication::quit();
}

// The user closed the window: asks the same questions as `exitOrCancel(1)` and charges the same
// rated penalty, but refuses the close by ignoring the event.
void TableWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    GameState& s = game_.state;
    if (ratedGameInProgress()) {
        if (prompter_->ask(kRatedExitQuestion) != Answer::Yes) {
            event->ignore();
            return;
        }
        ++s.seatTally[1].loseCount;
        results_->storeRatedResult(ratedScreenName(s), s.seatTally);
        keeper().left();
    } else if (prompter_->ask(kExitQuestion) != Answer::Ok) {
        event->ignore();
        return;
    }
    keeper().flush();
    kez::resetTable(game_);
    closing_ = true;
    event->accept();
    QCoreApplication::quit();
}

// ---- The windows the menus open ----------------------------------------------------------

void TableWindow::openNewGame() { runNewGame(*this); }

void TableWindow::openScoreboard() { runScoreboard(*this); }

void TableWindow::setResultsStored(bool stored) {
    // `results_` was made as a QtResults in the constructor, so this cast holds.
    static_cast<QtResults&>(*results_).setStoring(stored);
    // A game the person did not set up (the demo's) is not kept in the history either.
    keeper().setKeeping(stored);
}

void TableWindow::showHistoryNotice(const QString& text) {
    // Not modal: the game goes on while it is read.
    auto* box = new QMessageBox(QMessageBox::Information, tr("Kez Cards!"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("historyNotice"));
    // The box deletes itself when closed, since nothing keeps a pointer to it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void TableWindow::openStatistics() {
    // Flushed first, so the statistics include the game still on the table.
    keeper().flush();
    StatisticsWindow window(keeper_->history(), session_.screenNames, game_.state.newGame.ratedName, this);
    window.exec();
}

void TableWindow::openPastGames() {
    keeper().flush();
    PastGamesWindow window(keeper_->history(), session_.programFolder, game_.state.speedFactor, this);
    window.exec();
}

void TableWindow::refreshResume() {
    // `menuItem` may return null, and `keeper_` is checked because `keeper()` goes through it.
    if (QAction* item = menuItem(QStringLiteral("mnuResume")))
        item->setEnabled(keeper_ != nullptr && keeper().hasUnfinished() && newGameAllowed());
}

bool TableWindow::resumeGame() {
    if (!newGameAllowed()) return false;
    int setAside = 0;
    // `setAside` counts the records that could not be rebuilt; the message is shown only when
    // there were some, not when no unfinished game existed.
    std::optional<history::ResumedGame> resumed = keeper().resume(&setAside);
    if (!resumed) {
        refreshResume();
        if (setAside > 0)
            prompter_->ask(Message{KEZ_PHRASE("TableWindow", "The unfinished game could not be rebuilt from its record."),
                                   KEZ_PHRASE("Game", "Kez Cards!"), Buttons::Ok, Icon::Exclamation});
        return false;
    }

    // The table is cleared while the old state is still in place, before it is replaced.
    resetTable();
    GameState& s = game_.state;
    GameState rebuilt = std::move(resumed->replay.state);
    // This run's own choices stay as they are: the speed, the surface, the last new-game setup.
    rebuilt.speedIndex = s.speedIndex;
    rebuilt.speedMaxWhenFinish = s.speedMaxWhenFinish;
    rebuilt.surfaceIndex = s.surfaceIndex;
    rebuilt.speedFactor = pauses::speedFactorOf(s.speedIndex);
    rebuilt.newGame = s.newGame;
    // A computer turn still waiting from before must find its game gone.
    rebuilt.gameId = s.gameId + 1;
    s = std::move(rebuilt);

    // The status indicator shows Strong only when every seat from 2 to kSeatCount was Strong; one
    // Normal seat shows Normal.
    bool allStrong = true;
    for (int seat = 2; seat <= kSeatCount; ++seat) {
        const bool strong = (resumed->strongSeats >> seat) & 1u;
        players_.strength[static_cast<std::size_t>(seat)] = strong ? Strength::Strong : Strength::Normal;
        allStrong = allStrong && strong;
    }
    showStrength(allStrong ? Strength::Strong : Strength::Normal);

    showResumedGame(game_);
    // The record may stop in the middle of the computer seats' turns: they go on from there.
    if (!s.gameOver && !s.isPerson(s.whoseTurn) && s.phase != TurnPhase::WaitingGo && game_.computerTurn)
        run(game_.computerTurn(game_, s.whoseTurn));
    return true;
}

void TableWindow::showStrength(Strength strength) { ui::showStrength(lblStrength_, strength); }

void TableWindow::openAbout() {
    FrmAbout about(session_.programFolder, this);
    about.exec();
}

// ---- The human's controls ----------------------------------------------------------------

void TableWindow::handCardClicked(int slot) {
    // Clicks on a disabled table are dropped, so that a click made while the computer plays does
    // nothing.
    if (!canvas()->isEnabled()) return;
    clickHandCard(game_, slot);
}

void TableWindow::putClicked() {
    if (!canvas()->isEnabled()) return;
    putCard(game_);
}

void TableWindow::deckClicked() {
    // A click on the deck also needs the deck picture to be shown.
    if (!canvas()->isEnabled() || !element(Element::imgDeck)->isVisible()) return;
    run(clickDeck(game_));
}

void TableWindow::actionClicked() {
    if (!canvas()->isEnabled()) return;
    run(clickAction(game_));
}

void TableWindow::keyPressEvent(QKeyEvent* event) {
    // Enter and Space put the raised card when no button has the focus to take them itself.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        game_.state.putVisible) {
        putClicked();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace kez::ui
