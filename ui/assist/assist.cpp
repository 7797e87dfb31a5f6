#include "ui/assist/assist.h"

#include <QMainWindow>
#include <QAction>
#include <QMenu>

#include "engine/placings.h"
#include "ui/assist/demo_driver.h"
#include "ui/base/language.h"
#include "ui/base/table_view.h"

namespace kez::ui {

Assist::Assist(TableControl& table, QMenu* menu, MoveChooser hintChooser)
    : QObject(&table.mainWindow()), table_(table), hintChooser_(std::move(hintChooser)) {
    setObjectName(QStringLiteral("assist"));
    demo_ = new DemoDriver(table, cardChoice, [this] { refresh(); });
    menu->addSeparator()->setObjectName(QStringLiteral("mnuAssistSeparator"));
    //: Shows which card a good player would lay now.
    hint_ = menu->addAction(tr("&Hint"));
    hint_->setObjectName(QStringLiteral("mnuHint"));
    hint_->setShortcut(QKeySequence(Qt::Key_H));
    connect(hint_, &QAction::triggered, this, &Assist::showHint);
    //: The computer plays your cards until you press a key or click.
    demoItem_ = menu->addAction(tr("&Demo"));
    demoItem_->setObjectName(QStringLiteral("mnuDemo"));
    connect(demoItem_, &QAction::triggered, this, [this] { demo_->start(); });
    refresh();
}

void Assist::refresh() {
    const GameState& s = table_.state();
    const bool inGame = !table_.newGameAllowed() && !s.gameOver;
    // Only the human's turn has something to hint at, and never in a rated game or while
    // the computer plays the seat itself.
    hint_->setEnabled(inGame && s.ratedMode != 1 && s.whoseTurn == 1 && !demo_->active());
    // Offered where a new game could be started: a rated game is never interrupted by it.
    demoItem_->setEnabled(table_.newGameAllowed() && !demo_->active() && !ratedGameInProgress(s));
}

void Assist::showHint() {
    refresh();
    if (!hint_->isEnabled()) return;
    lastHint_ = nextHumanStep(table_.state(), hintChooser_, &plan_);
    if (lastHint_.kind == HumanStep::Kind::PutCard) {
        const int slot = handSlotOf(table_.state(), lastHint_.cards.front());
        if (table_.state().raisedSlot != slot) table_.handCardClicked(slot);
    }
    table_.showStatus(translated(hintText(lastHint_)));
}

}  // namespace kez::ui
