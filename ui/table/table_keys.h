#pragma once
// Playing from the keyboard: the keys of the table (the arrows, Home and End along the hand,
// Enter and Space, D for the deck, N, O and G for the action button) and a keyboard focus that
// follows the game, so that after every step the focus is on what the person can do next,
// with or without a window manager to hand the keyboard back.
#include <QObject>

#include "engine/game_state.h"

class QWidget;

namespace kez::ui {

class TableAccess;
class TableView;

class TableKeys final : public QObject {
    Q_OBJECT
public:
    TableKeys(TableView& table, TableAccess& access);
    ~TableKeys() override;

    // Where the focus belongs now: the action button while it shows, else the hand during a
    // game, else the table.
    QWidget* focusTarget() const;
    // The window takes the keyboard, and the focus goes to its target.
    void takeFocus();

    // The window tells of its changes: the action button shown or hidden, the turn marked.
    void actionShown(bool shown);
    void turnMarked();
    // The focus goes to its target if the control that had it is gone.
    void settle();
    // A card was raised: keyboard users stay on the hand, others get "Put Card".
    void cardRaised();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveRaised(int step);
    void raiseEnd(bool last);
    void pressAction(TurnPhase phase);
    bool enterOrSpace(QObject* receiver);
    void restoreFocusLater();

    TableView& table_;
    QWidget& window_;  // the table window, as a widget
    TableAccess& access_;
    bool restorePending_ = false;
};

}  // namespace kez::ui
