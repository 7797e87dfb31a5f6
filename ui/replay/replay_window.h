#pragma once
// frmReplay: a stored game played again, step by step. The painted table of the step shows
// every hand face up; buttons, a slider and the arrow keys move through the steps, Play steps
// on by itself at the table's speed, and beside the table the list of moves, in the words the
// screen reader said during play, jumps to the step chosen. It reads the stored record only.
#include <QDialog>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "history/history.h"
#include "ui/replay/replay_track.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace kez::ui {

class ReplayView;

class ReplayWindow final : public QDialog {
    Q_OBJECT
public:
    // `speedFactor` is the table's (GameState::speedFactor): Play waits as a computer seat
    // waits between its steps.
    ReplayWindow(history::History& history, const history::StoredGame& game, std::filesystem::path programFolder,
                 float speedFactor, QWidget* parent = nullptr);
    ~ReplayWindow() override;

    const ReplayTrack& track() const { return track_; }
    int step() const { return step_; }
    // Shows step `step` (clamped to the game's steps).
    void goTo(int step);
    bool playing() const { return playTimer_.isActive(); }
    void setPlaying(bool on);
    // How long Play shows each step, in ms.
    int playInterval() const { return playTimer_.interval(); }

private:
    void refresh();

    history::History& history_;
    history::StoredGame game_;
    ReplayTrack track_;
    int step_ = -1;
    QTimer playTimer_;

    ReplayView* view_ = nullptr;
    QLabel* lblPosition_ = nullptr;
    QSlider* sldStep_ = nullptr;
    QPushButton* cmdFirst_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    QPushButton* cmdPlay_ = nullptr;
    QPushButton* cmdForward_ = nullptr;
    QPushButton* cmdLast_ = nullptr;
    QListWidget* lstMoves_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace kez::ui
