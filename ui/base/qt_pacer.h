#pragma once
// The window's side of waiting: a pause of the game flow is a single-shot timer that resumes
// the suspended flow from the main event loop. No loop spins and no nested event loop runs.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <vector>

#include "engine/ports.h"

namespace kez::ui {

class QtPacer final : public QObject, public Pacer {
    Q_OBJECT
public:
    // `timeScale` multiplies every wait; tests play whole games quickly through the same
    // timers with a small scale.
    explicit QtPacer(double timeScale = 1.0, QObject* parent = nullptr);
    // Pauses still pending are dropped: their flows are destroyed without being resumed, so
    // nothing runs against a window that is going away.
    ~QtPacer() override;

    bool schedule(double seconds, std::coroutine_handle<> resume) override;

    double timeScale() const { return timeScale_; }
    // Pauses that have been scheduled and not yet resumed.
    int pendingCount() const { return static_cast<int>(waits_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Wait {
        QTimer* timer;
        std::coroutine_handle<> resume;
        bool due = false;  // the time is over but a modal window holds the flow back
    };
    void timeUp(QTimer* timer);
    void releaseDue();

    double timeScale_;
    std::vector<Wait> waits_;
    bool watching_ = false;
};

}  // namespace kez::ui
