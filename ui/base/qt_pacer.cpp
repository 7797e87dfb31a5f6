#include "ui/base/qt_pacer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "engine/task.h"

namespace kez::ui {

QtPacer::QtPacer(double timeScale, QObject* parent) : QObject(parent), timeScale_(timeScale) {}

QtPacer::~QtPacer() {
    if (watching_ && qApp != nullptr) qApp->removeEventFilter(this);
    // Moved out first: destroying a flow runs destructors, none of which may find itself
    // still listed here.
    std::vector<Wait> waits = std::move(waits_);
    waits_.clear();
    for (Wait& w : waits) {
        delete w.timer;
        Task::destroyWaiting(w.resume);
    }
}

bool QtPacer::schedule(double seconds, std::coroutine_handle<> resume) {
    // A negative wait lets pending events through once: a zero timer does exactly that.
    const double ms = seconds <= 0.0 ? 0.0 : seconds * 1000.0 * timeScale_;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(static_cast<int>(std::lround(ms)));
    connect(timer, &QTimer::timeout, this, [this, timer] { timeUp(timer); });
    waits_.push_back(Wait{timer, resume});
    timer->start();
    return true;
}

void QtPacer::timeUp(QTimer* timer) {
    if (QApplication::activeModalWidget() != nullptr) {
        // A question or dialog of the program is open: the game must not move behind it.
        auto it = std::find_if(waits_.begin(), waits_.end(), [timer](const Wait& w) { return w.timer == timer; });
        if (it != waits_.end()) it->due = true;
        if (!watching_) {
            qApp->installEventFilter(this);
            watching_ = true;
        }
        return;
    }
    auto it = std::find_if(waits_.begin(), waits_.end(), [timer](const Wait& w) { return w.timer == timer; });
    if (it == waits_.end()) return;
    const std::coroutine_handle<> resume = it->resume;
    waits_.erase(it);
    timer->deleteLater();
    resume.resume();
}

bool QtPacer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Checked once the hide is over, when the modal stack no longer holds the window.
        if (widget->isWindow() && widget->isModal()) QTimer::singleShot(0, this, [this] { releaseDue(); });
    }
    return QObject::eventFilter(watched, event);
}

void QtPacer::releaseDue() {
    if (QApplication::activeModalWidget() != nullptr) return;
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
    // One at a time, in the order they fell due; a resumed flow may open another question.
    while (QApplication::activeModalWidget() == nullptr) {
        auto it = std::find_if(waits_.begin(), waits_.end(), [](const Wait& w) { return w.due; });
        if (it == waits_.end()) return;
        QTimer* timer = it->timer;
        it->due = false;
        timeUp(timer);
    }
}

}  // namespace kez::ui
