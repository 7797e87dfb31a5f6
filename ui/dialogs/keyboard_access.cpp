/*
 * Gives a view an event filter that catches a plain Up or Down key while the current entry is
 * unselected, selects that entry alone and swallows the key; every other key, and arrows with
 * modifiers, reach the view as usual.
 */
#include "ui/dialogs/keyboard_access.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace kez::ui {

namespace {

class SelectOnArrow final : public QObject {
public:
    explicit SelectOnArrow(QAbstractItemView* view) : QObject(view), view_(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || key->modifiers() != Qt::NoModifier)
            return false;
        QItemSelectionModel* selection = view_->selectionModel();
        const QModelIndex current = view_->currentIndex();
        // With no selection model, no current entry, or one already selected, Qt's own arrow
        // handling moves on.
        if (selection == nullptr || !current.isValid() || selection->isSelected(current)) return false;
        selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        return true;
    }

private:
    QAbstractItemView* view_;
};

}  // namespace

void selectWithArrows(QAbstractItemView* view) { view->installEventFilter(new SelectOnArrow(view)); }

}  // namespace kez::ui
