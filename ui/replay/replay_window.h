#pragma once
// frmReplay: a stored game played again, step by step. The painted table of the step shows
// every hand face up; buttons, a slider and the arrow keys move through the steps, Play steps
// on by itself at the table's speed, and beside the table the list of moves, in the words the
// screen reader said during play, jumps to the step chosen. It reads the stored record only.
#include <QDialog>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>

#include "history/history.h"
#include "ui/base/history_notice.h"
#include "review/review.h"
#include "ui/replay/replay_track.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QThread;

namespace kez::ui {

class ChanceChart;
class ReplayView;

class ReplayWindow final : public QDialog {
    Q_OBJECT
public:
    // `speedFactor` is the table's (GameState::speedFactor): Play waits as a computer seat
    // waits between its steps.
    ReplayWindow(history::History& history, const history::StoredGame& game, std::filesystem::path programFolder,
                 float speedFactor, QWidget* parent = nullptr);
    ~ReplayWindow() override;
    // The size the window opens at on a screen whose free room is `available`: as large as it
    // allows, up to a roomy default.
    static QSize openingSize(QSize available);

    const ReplayTrack& track() const { return track_; }
    int step() const { return step_; }
    // Shows step `step` (clamped to the game's steps).
    void goTo(int step);
    bool playing() const { return playTimer_.isActive(); }
    void setPlaying(bool on);
    // How long Play shows each step, in ms.
    int playInterval() const { return playTimer_.interval(); }

    // "Review my play": judges the person's decisions on a thread of its own; the window
    // stays usable, shows the progress and can cancel. A completed review is kept in the
    // history, and one kept there is shown as soon as the window opens.
    void startReview();
    void cancelReview();
    bool reviewRunning() const { return thread_ != nullptr; }
    const std::optional<review::ReviewResult>& review() const { return review_; }
    // The options reviews are made and looked up with (tests make them quicker).
    review::ReviewOptions& reviewOptions() { return reviewOptions_; }
    // What the summary line says.
    QString reviewSummary() const;

signals:
    // A review was shown (finished or found kept), or a running one ended without a result.
    void reviewEnded(bool shown);

private:
    struct ReviewJob {
        std::atomic<bool> cancel{false};
        std::optional<review::ReviewResult> result;
    };
    void refresh();
    void reviewThreadDone();
    void showReview();
    void markMoves();
    void fillChart();
    void showProgress(std::size_t done, std::size_t total);
    // The review kept for the game, read through reader_; a file that cannot be read is told once.
    std::optional<review::ReviewResult> keptReview();

    history::History& history_;  // the game's: a completed review is kept there
    // Kept reviews are read through a connection of its own that only reads, so that looking at
    // a damaged file never sets it aside: the game's own store does that when it meets it.
    history::History reader_;
    HistoryNotice notice_{this};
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

    review::ReviewOptions reviewOptions_;
    std::optional<review::ReviewResult> review_;
    std::shared_ptr<ReviewJob> job_;
    QThread* thread_ = nullptr;
    QPushButton* cmdReview_ = nullptr;
    QPushButton* cmdCancelReview_ = nullptr;
    QProgressBar* prgReview_ = nullptr;
    QLabel* lblThresholds_ = nullptr;
    QLabel* lblReview_ = nullptr;
    ChanceChart* chartView_ = nullptr;
};

}  // namespace kez::ui
