/*
 * Draws cards gliding over the table in a transparent widget that covers the canvas. launch()
 * turns each flight's delay into a time on one shared clock, has the landing element show its
 * placeholder picture, and starts a 16 ms timer. Each tick moves now_ on, releases elements whose
 * cards have all arrived, and repaints old and new card places. Once every flight has landed, the
 * timer stops and the widget hides. An application-wide event filter lives from the first launch
 * until finish() or destruction.
 */
#include "ui/table/card_motion.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QPainter>

#include <algorithm>

#include "ui/table/table_elements.h"

namespace kez::ui {

namespace {

// A frame for every refresh of a common screen.
constexpr int kFrameMs = 16;

QRect lerp(const QRect& a, const QRect& b, double t) {
    // Rounds each coordinate to the nearest pixel; for x=10, y=30, t=0.5 the result is 20.
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QRect(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height()));
}

bool lying(const QRect& r) { return r.width() > r.height(); }

}  // namespace

CardMotion::CardMotion(QWidget* canvas) : QWidget(canvas) {
    setObjectName(QStringLiteral("cardMotion"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &CardMotion::tick);
}

CardMotion::~CardMotion() { qApp->removeEventFilter(this); }

void CardMotion::launch(std::vector<Flight> flights) {
    if (flights.empty()) return;
    // The clock restarts only when nothing moves, so cards added mid-flight share the running time
    // base.
    if (!moving()) {
        clock_.start();
        sincePaint_.invalidate();
        qApp->installEventFilter(this);
    }
    const qint64 start = clock_.elapsed();
    for (Flight& f : flights) {
        // The delay becomes an absolute time on clock_: launched at 400 ms with delay 100, the
        // card starts at 500.
        f.delayMs += static_cast<int>(start);
        if (f.lands) f.lands->holdBack(f.meanwhile);
        flights_.push_back(std::move(f));
    }
    launched_ += static_cast<int>(flights.size());
    // The geometry is taken at each launch, so it follows the canvas's current size.
    setGeometry(parentWidget()->rect());
    raise();
    show();
    now_ = start;
    if (!timer_.isActive()) timer_.start();
    update();
}

void CardMotion::finish() {
    if (!moving()) return;
    frames_.movingMs += static_cast<double>(clock_.elapsed());
    timer_.stop();
    qApp->removeEventFilter(this);
    // Elements whose card has not yet arrived are released too, so they show their picture at
    // rest.
    for (Flight& f : flights_)
        if (f.lands) f.lands->release();
    flights_.clear();
    drawn_ = {};
    hide();
}

QRect CardMotion::placeAt(const Flight& f, qint64 ms) const {
    // Both ends are checked: a flight is drawn from its start up to, but not at, its landing time.
    if (ms < f.delayMs || ms >= f.delayMs + f.durationMs) return {};
    static const QEasingCurve easeOut(QEasingCurve::OutCubic);
    const double t = easeOut.valueForProgress(double(ms - f.delayMs) / f.durationMs);
    // A card turning between a hand at the side and an upright slot keeps the shape it lands
    // in; between slots of one shape it grows or shrinks on the way.
    if (lying(f.from) != lying(f.to)) {
        QRect r(QPoint(), f.to.size());
        // Only the centre travels; 1x1 rectangles let lerp move a point.
        r.moveCenter(lerp(QRect(f.from.center(), QSize(1, 1)), QRect(f.to.center(), QSize(1, 1)), t).topLeft());
        return r;
    }
    return lerp(f.from, f.to, t);
}

void CardMotion::releaseLanded(qint64 ms) {
    for (Flight& f : flights_) {
        if (!f.lands || ms < f.delayMs + f.durationMs) continue;
        // Several cards may land on one element (the pile): it waits for the last of them.
        const bool awaited = std::any_of(flights_.cbegin(), flights_.cend(), [&](const Flight& other) {
            return other.lands == f.lands && ms < other.delayMs + other.durationMs;
        });
        if (!awaited) f.lands->release();
    }
}

void CardMotion::tick() {
    now_ = clock_.elapsed();
    releaseLanded(now_);
    const bool landed = std::all_of(flights_.cbegin(), flights_.cend(),
                                    [this](const Flight& f) { return now_ >= f.delayMs + f.durationMs; });
    if (landed) {
        // Repaints where the last frame drew cards, erasing them before the widget hides.
        update(drawn_);
        finish();
        return;
    }
    QRegion next;
    for (const Flight& f : flights_)
        if (const QRect r = placeAt(f, now_); !r.isEmpty()) next += r;
    // The old places are repainted as well, so cards drawn in the previous frame are wiped.
    update(drawn_ + next);
}

void CardMotion::paintEvent(QPaintEvent*) {
    if (!moving()) return;
    // The gap is measured only from the second frame on, because launch invalidates sincePaint_.
    if (sincePaint_.isValid())
        frames_.longestGapMs = std::max(frames_.longestGapMs, sincePaint_.nsecsElapsed() / 1e6);
    sincePaint_.start();
    ++frames_.painted;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRegion drawn;
    for (const Flight& f : flights_) {
        const QRect r = placeAt(f, now_);
        if (r.isEmpty()) continue;
        painter.drawPixmap(r, f.picture);
        drawn += r;
    }
    drawn_ = drawn;
}

bool CardMotion::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        // Finishing happens here, before the target sees the press; the event is not consumed.
        case QEvent::ShortcutOverride: finish(); break;
        // A closed window keeps no card on its way.
        case QEvent::Hide:
            // Only the hiding of this widget's own top-level window counts.
            if (watched == window()) finish();
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kez::ui
