#include "ui/assist/demo_driver.h"

#include <QMainWindow>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>

#include <cmath>

#include "engine/invariants.h"
#include "engine/pauses.h"
#include "engine/start.h"
#include "storage/records.h"
#include "ui/assist/assist.h"
#include "ui/base/qt_pacer.h"
#include "ui/base/language.h"
#include "ui/base/table_view.h"

namespace kez::ui {

namespace {

//: The status bar while the computer plays your cards for you.
constexpr const char* kStatusSource =
    QT_TRANSLATE_NOOP("kez::ui::DemoDriver", "Demo: press any key or click to take over");

}  // namespace

const QString DemoDriver::kStatusText = QString::fromLatin1(kStatusSource);

QString DemoDriver::statusText() { return tr(kStatusSource); }

DemoDriver::DemoDriver(TableControl& table, MoveChooser chooser, std::function<void()> changed)
    : QObject(&table.mainWindow()), table_(table), changed_(std::move(changed)), chooser_(std::move(chooser)) {
    setObjectName(QStringLiteral("demoDriver"));
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &DemoDriver::tick);
    // Watching for the takeover the whole time, not only during a demo: the key press that
    // follows the shortcut override which ended a demo must still be swallowed.
    qApp->installEventFilter(this);
}

DemoDriver::~DemoDriver() {
    qApp->removeEventFilter(this);
}

bool DemoDriver::start() { return startSeries(1, {}); }

bool DemoDriver::startSeries(int games, GameEnd onGameEnd) {
    if (active_ || games < 1 || !table_.newGameAllowed()) return false;
    active_ = true;
    gamesLeft_ = games;
    gamesPlayed_ = 0;
    onGameEnd_ = std::move(onGameEnd);
    startDemoGame();
    return true;
}

void DemoDriver::startDemoGame() {
    Game& game = table_.game();
    GameState& s = game.state;
    table_.resetTable();
    // The person's own choices in the new-game dialog stay as they were.
    const NewGameSettings kept = s.newGame;
    StartOptions options;
    options.ratedMode = storage::kUnratedMode;
    options.names = kept.setupName;
    if (options.names[1].empty()) options.names[1] = storage::kDefaultScreenName;
    options.firstTurnIndex = kept.firstTurnIndex;
    options.dealIndex = kept.dealIndex;
    options.directionIndex = kept.directionIndex;
    table_.setResultsStored(false);
    resetGame(game);
    kez::startGame(game, options);
    table_.setResultsStored(true);
    s.newGame = kept;
    gameId_ = s.gameId;
    --gamesLeft_;
    table_.showStatus(statusText());
    changed_();
    schedule();
}

void DemoDriver::stop() {
    if (!active_) return;
    active_ = false;
    timer_.stop();
    gamesLeft_ = 0;
    const GameState& s = table_.state();
    // What the game itself would say to the person now.
    table_.showStatus(s.hintClearOnMove ? QString() : translated(s.savedHint));
    changed_();
    table_.takeFocus();
}

void DemoDriver::schedule() {
    const double wait = pauseSeconds(table_.game().state, pauses::kDemoStep);
    const double ms = wait <= 0.0 ? 0.0 : wait * 1000.0 * table_.pacer().timeScale();
    timer_.start(static_cast<int>(std::lround(ms)));
}

void DemoDriver::check() {
    const GameState& s = table_.state();
    if (!s.putThisTurn.empty()) return;  // the cards laid this turn are not committed yet
    if (!checkInvariants(s).empty()) ++violations_;
}

void DemoDriver::tick() {
    if (!active_) return;
    const GameState& s = table_.state();
    if (s.gameId != gameId_) {
        // Cancelled, or the table was reset: there is no demo game left to play.
        stop();
        return;
    }
    // A question or dialog holds the game, and a computer seat's turn runs on its own.
    if (QApplication::activeModalWidget() != nullptr || table_.pacer().pendingCount() != 0) {
        schedule();
        return;
    }
    if (s.gameOver) {
        check();
        ++gamesPlayed_;
        if (onGameEnd_) onGameEnd_(gamesPlayed_);
        if (!active_) return;  // the series was stopped from its report
        if (gamesLeft_ > 0) {
            startDemoGame();
        } else {
            stop();
        }
        return;
    }
    const HumanStep step = nextHumanStep(s, chooser_, &plan_);
    switch (step.kind) {
        case HumanStep::Kind::None: break;
        case HumanStep::Kind::PressAction:
            check();
            table_.actionClicked();
            break;
        case HumanStep::Kind::TakeFromDeck:
            check();
            table_.deckClicked();
            break;
        case HumanStep::Kind::PutCard: {
            const int slot = handSlotOf(s, step.cards.front());
            if (s.raisedSlot != slot) {
                if (s.putThisTurn.empty()) check();
                table_.handCardClicked(slot);
            } else {
                table_.putClicked();
            }
            break;
        }
    }
    if (!active_) return;
    if (table_.state().gameId == gameId_) table_.showStatus(statusText());
    schedule();
}

namespace {

// Screen-reader users press Shift or Ctrl alone to silence speech, and a chord starts with its
// modifier: neither is a request to take over.
bool modifierAlone(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool DemoDriver::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &table_.mainWindow())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::KeyPress && swallowKey_ != 0 && static_cast<QKeyEvent*>(event)->key() == swallowKey_) {
        swallowKey_ = 0;
        return true;
    }
    if (!active_) return QObject::eventFilter(watched, event);
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
        !modifierAlone(static_cast<QKeyEvent*>(event))) {
        // A key of a shortcut (D, H, the arrows, Ctrl+C) arrives as an override first; taken
        // here, it neither triggers its action nor, as the press that follows, the table.
        stop();
        event->accept();
        if (type == QEvent::ShortcutOverride) swallowKey_ = static_cast<QKeyEvent*>(event)->key();
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        auto* widget = static_cast<QWidget*>(watched);
        stop();
        // The menus stay usable at once; anywhere else the click only takes over, so a click
        // meant to stop the demo does not also put a card.
        return !(widget == table_.mainWindow().menuBar() || table_.mainWindow().menuBar()->isAncestorOf(widget));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kez::ui
