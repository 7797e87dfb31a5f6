#include "ui/history/statistics_charts.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "ui/base/chart_scale.h"

namespace kez::ui {

namespace {

constexpr int kMargin = 8;

QFont titleFont(const QWidget& w) {
    QFont f = w.font();
    f.setBold(true);
    return f;
}

// The plot inside the widget: a line for the title above, the scale's labels on the left and a
// line of captions below.
QRectF plotIn(const QWidget& w, int labelWidth) {
    const int line = QFontMetrics(w.font()).height();
    const int above = QFontMetrics(titleFont(w)).height() + kMargin;
    const int below = line + kMargin / 2;
    return QRectF(kMargin + labelWidth, above + line / 2.0, std::max(1, w.width() - 2 * kMargin - labelWidth),
                  std::max(1.0, w.height() - above - line / 2.0 - below - kMargin / 2.0));
}

void paintTitle(QPainter& painter, const QWidget& w, const QString& title) {
    painter.save();
    painter.setFont(titleFont(w));
    painter.setPen(w.palette().color(QPalette::Text));
    painter.drawText(QRect(0, kMargin / 2, w.width(), painter.fontMetrics().height()), Qt::AlignHCenter, title);
    painter.restore();
}

void paintBackground(QPainter& painter, const QWidget& w) {
    painter.fillRect(w.rect(), w.palette().base());
    painter.setRenderHint(QPainter::Antialiasing);
}

}  // namespace

PlacingsChart::PlacingsChart(QWidget* parent) : QWidget(parent) {
    chart::announceAsChart(*this);
    // The keyboard may stop here, so a screen reader reads the chart's description.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 180);
}

void PlacingsChart::setPlacings(const QString& title, const std::array<int, 4>& counts, const QStringList& names,
                                const QLocale& locale) {
    title_ = title;
    locale_ = locale;
    counts_ = counts;
    names_ = names;
    const int most = *std::max_element(counts_.begin(), counts_.end());
    // Whole games on the scale, at most five steps of it.
    step_ = chart::roundStep(most, 5);
    top_ = std::max(1, (most + step_ - 1) / step_ * step_);
    update();
}

int PlacingsChart::labelWidth() const {
    return QFontMetrics(font()).horizontalAdvance(locale_.toString(top_)) + 8;
}

QRectF PlacingsChart::plot() const { return plotIn(*this, labelWidth()); }

QRectF PlacingsChart::barRect(int k) const {
    const QRectF p = plot();
    const double slot = p.width() / 4.0;
    const double top = chart::yOf(p, counts_[static_cast<std::size_t>(std::clamp(k, 0, 3))], 0, top_);
    return QRectF(p.left() + slot * (k + 0.2), top, slot * 0.6, p.bottom() - top);
}

void PlacingsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBackground(painter, *this);
    paintTitle(painter, *this, title_);
    const QRectF p = plot();
    chart::paintScale(painter, *this, p, 0, top_, step_, labelWidth(),
                      [this](double v) { return locale_.toString(static_cast<int>(std::lround(v))); });
    const QColor text = palette().color(QPalette::Text);
    const double slot = p.width() / 4.0;
    for (int k = 0; k < 4; ++k) {
        painter.fillRect(barRect(k), palette().color(QPalette::Highlight));
        painter.setPen(text);
        painter.drawText(QRectF(p.left() + slot * k, p.bottom() + 2, slot, fontMetrics().height()),
                         Qt::AlignHCenter | Qt::AlignTop, names_.value(k));
    }
    painter.setPen(text);
    painter.drawLine(p.bottomLeft(), p.bottomRight());
    chart::paintFocus(painter, *this);
}

RatingChart::RatingChart(QWidget* parent) : QWidget(parent) {
    chart::announceAsChart(*this);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 180);
}

void RatingChart::setRatings(const QString& title, QVector<QPointF> points, const QLocale& locale) {
    title_ = title;
    points_ = std::move(points);
    locale_ = locale;
    if (!points_.isEmpty()) {
        double low = points_.front().y(), high = low;
        for (const QPointF& p : points_) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
        // A scale of round numbers with at least a point of room above and below the line.
        low = std::floor(low - 1);
        high = std::ceil(high + 1);
        step_ = chart::roundStep(static_cast<int>(high - low), 5);
        low_ = std::floor(low / step_) * step_;
        high_ = std::ceil(high / step_) * step_;
        first_ = points_.front().x();
        // A day at least, so that games of one day are spread over it rather than on one line.
        last_ = std::max(points_.back().x(), first_ + 86400.0);
    }
    update();
}

int RatingChart::labelWidth() const {
    const QFontMetrics m(font());
    return std::max(m.horizontalAdvance(locale_.toString(low_, 'f', 0)), m.horizontalAdvance(locale_.toString(high_, 'f', 0))) + 8;
}

QRectF RatingChart::plot() const { return plotIn(*this, labelWidth()); }

QPointF RatingChart::pointAt(int k) const {
    const QRectF p = plot();
    const QPointF v = points_.value(k);
    return QPointF(p.left() + p.width() * (v.x() - first_) / (last_ - first_), chart::yOf(p, v.y(), low_, high_));
}

void RatingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBackground(painter, *this);
    paintTitle(painter, *this, title_);
    chart::paintFocus(painter, *this);
    if (points_.isEmpty()) return;
    const QRectF p = plot();
    chart::paintScale(painter, *this, p, low_, high_, step_, labelWidth(),
                      [this](double v) { return locale_.toString(v, 'f', 0); });
    // The first day under the line's start, the last under its end and the middle between,
    // each kept inside the plot so that none runs into the scale's labels.
    const QString format = locale_.dateFormat(QLocale::ShortFormat);
    painter.setPen(palette().color(QPalette::Text));
    const QRectF under(p.left(), p.bottom() + 2, p.width(), fontMetrics().height());
    // A short span repeats a day: it is written once.
    QString before;
    for (const auto& [share, align] : {std::pair{0.0, Qt::AlignLeft}, {0.5, Qt::AlignHCenter}, {1.0, Qt::AlignRight}}) {
        const double at = first_ + (last_ - first_) * share;
        const QString day = locale_.toString(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(at)).date(), format);
        if (day != before) painter.drawText(under, align | Qt::AlignTop, day);
        before = day;
    }
    QPainterPath path(pointAt(0));
    for (int k = 1; k < points_.size(); ++k) path.lineTo(pointAt(k));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    if (points_.size() == 1) {
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawEllipse(pointAt(0), 3, 3);
    }
}

}  // namespace kez::ui
