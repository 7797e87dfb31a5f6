#pragma once
// The demo: the computer plays the human's seat of an unrated game through the human's own
// controls (raise a card, "Put Card", the deck, the action button), one step at a time with
// the game's pauses, until the person presses a key or clicks the table and takes over.
#include <QObject>
#include <QTimer>

#include <functional>

#include "ai/human_plan.h"

namespace kez::ui {

class TableControl;

class DemoDriver final : public QObject {
    Q_OBJECT
public:
    // Runs between two demo games when the driver plays them one after another.
    using GameEnd = std::function<void(int gamesPlayed)>;

    // `changed` runs whenever the demo starts, stops or starts its next game, so that the
    // menu items that depend on it follow.
    DemoDriver(TableControl& table, MoveChooser chooser, std::function<void()> changed);
    ~DemoDriver() override;

    // Starts a new unrated game played for the human. False, doing nothing, while a game is
    // in progress (the demo is offered when a new game could be started).
    bool start();
    // Plays `games` demo games one after another, calling `onGameEnd` after each, and leaves
    // the last one on the table. Keys and clicks still take over.
    bool startSeries(int games, GameEnd onGameEnd);
    // Hands the game as it stands to the person.
    void stop();
    bool active() const { return active_; }

    // Engine invariants broken at a step between turns, over everything the driver played.
    int violationCount() const { return violations_; }

    // What the status bar says during a demo, in English, and as it shows in the language now
    // loaded.
    static const QString kStatusText;
    static QString statusText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDemoGame();
    void tick();
    void schedule();
    void check();

    TableControl& table_;
    std::function<void()> changed_;
    MoveChooser chooser_;
    TurnPlan plan_;  // the move chosen when the turn began, laid card by card
    QTimer timer_;
    bool active_ = false;
    std::uint64_t gameId_ = 0;
    int gamesLeft_ = 0;
    int gamesPlayed_ = 0;
    GameEnd onGameEnd_;
    int violations_ = 0;
    int swallowKey_ = 0;  // the press of the key whose override took over
};

}  // namespace kez::ui
