#pragma once
// Help for a person stuck or learning, beyond the table's own controls: the Game menu's
// "Hint" (which card would a good player lay now?) and "Demo" (the computer plays the human's
// seat until a key or click takes over). Neither is offered in a rated game.
#include <QObject>

#include "ai/human_plan.h"

class QAction;
class QMenu;

namespace kez::ui {

class DemoDriver;
class TableControl;

class Assist final : public QObject {
    Q_OBJECT
public:
    // Adds "&Hint" (key H) and "&Demo" to `menu`. `hintChooser` decides what the hint
    // suggests: the strongest computer player the game has. The demo plays the card choice
    // every computer seat of a rated game plays, so that it shows the game as it is.
    Assist(TableControl& table, QMenu* menu, MoveChooser hintChooser);

    // Enables the two items for the game as it stands; the table calls it whenever the turn,
    // the hand or the game changes.
    void refresh();
    // Raises the card the computer would lay first and says in the status bar what to do.
    void showHint();

    // The step the last hint described.
    const HumanStep& lastHint() const { return lastHint_; }

    DemoDriver& demo() { return *demo_; }
    QAction* hintAction() const { return hint_; }
    QAction* demoAction() const { return demoItem_; }

private:
    TableControl& table_;
    MoveChooser hintChooser_;
    HumanStep lastHint_;
    TurnPlan plan_;  // the move hinted at when the turn began, so later hints keep to it
    DemoDriver* demo_ = nullptr;
    QAction* hint_ = nullptr;
    QAction* demoItem_ = nullptr;
};

}  // namespace kez::ui
