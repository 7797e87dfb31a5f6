#include "ui/table/table_keys.h"

#include <QMainWindow>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "ui/base/art_files.h"
#include "ui/help/help_viewer.h"
#include "ui/table/table_access.h"
#include "ui/base/table_view.h"

namespace kez::ui {

namespace {

// Watches every window of the program: one closing hands the keyboard back to the table (the
// start-up window, a dialog, a message box, the help viewer). Without a window manager nobody
// else would. Apart from the keys, whose filters must run after the demo's takeover.
class WindowWatcher final : public QObject {
public:
    WindowWatcher(QWidget& table, std::function<void()> closed)
        : QObject(&table), table_(table), closed_(std::move(closed)) {
        qApp->installEventFilter(this);
    }
    ~WindowWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide || watched == &table_ || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType kind = w->windowType();
        if (w->isWindow() && kind != Qt::Popup && kind != Qt::ToolTip && kind != Qt::SplashScreen) closed_();
        return false;
    }

private:
    QWidget& table_;
    std::function<void()> closed_;
};

}  // namespace

TableKeys::TableKeys(TableView& table, TableAccess& access)
    : QObject(&table.mainWindow()), table_(table), window_(table.mainWindow()), access_(access) {
    setObjectName(QStringLiteral("tableKeys"));
    auto key = [this](QKeySequence sequence, const char* name, auto handler) {
        auto* action = new QAction(&window_);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        window_.addAction(action);
    };
    key(QKeySequence(Qt::Key_Left), "keyLeft", [this] { moveRaised(-1); });
    key(QKeySequence(Qt::Key_Right), "keyRight", [this] { moveRaised(1); });
    key(QKeySequence(Qt::Key_Home), "keyHome", [this] { raiseEnd(false); });
    key(QKeySequence(Qt::Key_End), "keyEnd", [this] { raiseEnd(true); });
    key(QKeySequence(Qt::Key_D), "keyDeck", [this] { table_.deckClicked(); });
    key(QKeySequence(Qt::Key_N), "keyNextTurn", [this] { pressAction(TurnPhase::CardsLaid); });
    key(QKeySequence(Qt::Key_O), "keyOk", [this] { pressAction(TurnPhase::CardsTaken); });
    key(QKeySequence(Qt::Key_G), "keyGo", [this] { pressAction(TurnPhase::WaitingGo); });

    if (QAction* exit = table_.menuItem(QStringLiteral("mnuExit")))
        exit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    if (auto* help = window_.findChild<QMenu*>(QStringLiteral("mnuHelp"))) {
        //: Opens the manual's page about the keys of the table; the manual is in English in every
        //: language: say so.
        auto* page = new QAction(tr("Playing from the &Keyboard"), help);
        page->setObjectName(QStringLiteral("mnuHelpKeyboard"));
        help->insertAction(table_.menuItem(QStringLiteral("mnuAbout")), page);
        connect(page, &QAction::triggered, this, [this] {
            showManualPage(&window_, table_.session().programFolder / art::kManual, QStringLiteral("keyboard.html"));
        });
    }

    for (QWidget* w : {table_.element(Element::cmdAction), table_.element(Element::cmdPut),
                       access_.hand(), table_.canvas()})
        w->installEventFilter(this);
    window_.installEventFilter(this);
    new WindowWatcher(window_, [this] { restoreFocusLater(); });
}

TableKeys::~TableKeys() = default;

QWidget* TableKeys::focusTarget() const {
    QWidget* action = table_.element(Element::cmdAction);
    if (action->isVisible() && action->isEnabled()) return action;
    if (!table_.newGameAllowed()) return access_.hand();
    return table_.canvas();
}

void TableKeys::takeFocus() {
    window_.activateWindow();
    QWidget* target = focusTarget();
    // A person on "Put Card" with a card raised is already where the game wants them.
    QWidget* now = window_.focusWidget();
    if (now != nullptr && now->isVisible() && now == table_.element(Element::cmdPut) &&
        table_.state().raisedSlot != 0)
        return;
    target->setFocus(Qt::OtherFocusReason);
}

void TableKeys::actionShown(bool shown) {
    if (shown) {
        table_.element(Element::cmdAction)->setFocus(Qt::OtherFocusReason);
        return;
    }
    settle();
}

void TableKeys::settle() {
    // A control that had the focus went away or was disabled; the focus would otherwise fall
    // to whatever Qt finds next, which may be the bare table.
    QWidget* now = window_.focusWidget();
    if (now == nullptr || now == table_.element(Element::cmdAction) || now == table_.canvas() ||
        !now->isVisible())
        focusTarget()->setFocus(Qt::OtherFocusReason);
}

void TableKeys::turnMarked() {
    const GameState& s = table_.state();
    if (s.whoseTurn == 1 && !s.gameOver && !table_.element(Element::cmdAction)->isVisible())
        access_.hand()->setFocus(Qt::OtherFocusReason);
}

void TableKeys::cardRaised() {
    if (access_.hand()->hasFocus()) {
        access_.raisedMoved();
        return;
    }
    table_.element(Element::cmdPut)->setFocus(Qt::OtherFocusReason);
}

void TableKeys::moveRaised(int step) {
    const GameState& s = table_.state();
    const int held = s.countCards(Hand1);
    if (held == 0) return;
    // The arrows say the person works from the keyboard: the focus joins the hand.
    access_.hand()->setFocus(Qt::OtherFocusReason);
    int slot = s.raisedSlot == 0 ? (step > 0 ? 1 : held) : s.raisedSlot + step;
    slot = std::clamp(slot, 1, held);
    if (slot != s.raisedSlot) table_.handCardClicked(slot);
}

void TableKeys::raiseEnd(bool last) {
    const GameState& s = table_.state();
    const int held = s.countCards(Hand1);
    if (held == 0) return;
    access_.hand()->setFocus(Qt::OtherFocusReason);
    const int slot = last ? held : 1;
    if (slot != s.raisedSlot) table_.handCardClicked(slot);
}

void TableKeys::pressAction(TurnPhase phase) {
    // By what the button offers, not by its caption: the letter keys stay the same whatever
    // language the button shows.
    QWidget* action = table_.element(Element::cmdAction);
    if (action->isVisible() && table_.state().phase == phase) table_.actionClicked();
}

bool TableKeys::enterOrSpace(QObject* receiver) {
    // A button with the focus takes the key itself, as buttons do.
    if (receiver == table_.element(Element::cmdAction)) {
        table_.actionClicked();
        return true;
    }
    const GameState& s = table_.state();
    if (s.putVisible) {
        table_.putClicked();
        return true;
    }
    // A refused card stays raised and the keys wait for another choice; after a take the hand
    // is closed and a raised card no longer counts.
    if (s.raisedSlot != 0 && s.maySelect && s.whoseTurn == 1) return true;
    if (table_.element(Element::cmdAction)->isVisible()) {
        table_.actionClicked();
        return true;
    }
    return false;
}

void TableKeys::restoreFocusLater() {
    if (restorePending_) return;
    restorePending_ = true;
    QTimer::singleShot(0, this, [this] {
        restorePending_ = false;
        if (!window_.isVisible() || QApplication::activeModalWidget() != nullptr) return;
        // Another window of the program that has the keyboard keeps it.
        QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active != &window_) return;
        takeFocus();
    });
}

bool TableKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && watched != &window_) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key();
        const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Space;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_ && !key->isAutoRepeat())
            return enterOrSpace(watched);
        return false;
    }
    if (type == QEvent::Show && watched == &window_) {
        restoreFocusLater();
        return false;
    }
    return false;
}

}  // namespace kez::ui
