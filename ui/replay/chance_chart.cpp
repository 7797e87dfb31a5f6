/*
 * Draws the person's winning chance as a line over the game's steps. setChances stores the points
 * and the axis end, and setStep moves the vertical marker, repainting only when the step changes.
 * paintEvent maps each (step, percent) pair into the plot rectangle, then draws the percent scale,
 * the step labels, the line, a red dot per marked point and the step marker.
 */
#include "ui/replay/chance_chart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "ui/base/chart_scale.h"

namespace kez::ui {

ChanceChart::ChanceChart(QWidget* parent) : QWidget(parent) {
    chart::announceAsChart(*this);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(110);
    setMaximumHeight(170);
}

void ChanceChart::setChances(QVector<QPointF> line, QVector<QPointF> marked, int lastStep) {
    line_ = std::move(line);
    marked_ = std::move(marked);
    // At least 1, because at() divides by it.
    lastStep_ = std::max(1, lastStep);
    update();
}

void ChanceChart::setStep(int step) {
    if (step == step_) return;
    step_ = step;
    update();
}

void ChanceChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    painter.setFont(small);
    const QFontMetrics metrics(small);

    // The plot leaves room for the percentages on the left and the steps below.
    const int left = metrics.horizontalAdvance(QStringLiteral("100 %")) + 6;
    const int bottom = metrics.height() + 4;
    // Kept at least 1 pixel each way, so a widget squeezed below its margins still maps points.
    const QRectF plot(left, 4, std::max(1, width() - left - 8), std::max(1, height() - bottom - 8));
    auto at = [&](QPointF p) {
        // With plot.left 40, width 400 and lastStep_ 20, step 5 gives x = 40 + 400·5/20 = 140;
        // with bottom 104 and height 100, 75 % gives y = 29.
        return QPointF(plot.left() + plot.width() * p.x() / lastStep_, plot.bottom() - plot.height() * p.y() / 100.0);
    };

    chart::paintScale(painter, *this, plot, 0, 100, 50, left, [](double percent) {
        return QStringLiteral("%1 %").arg(percent, 0, 'f', 0);
    });
    painter.setPen(palette().color(QPalette::Text));
    const int tick = chart::roundStep(lastStep_, 4);
    for (int s = 0; s <= lastStep_; s += tick) {
        const double x = at(QPointF(s, 0)).x();
        painter.drawText(QRectF(x - 30, plot.bottom() + 2, 60, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(s));
    }

    if (!line_.isEmpty()) {
        // The path starts at the first point; the loop's lineTo to that same point adds nothing
        // visible.
        QPainterPath path(at(line_.front()));
        for (const QPointF& p : line_) path.lineTo(at(p));
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 30, 30));
    for (const QPointF& p : marked_) painter.drawEllipse(at(p), 4, 4);

    painter.setPen(QPen(QColor(120, 120, 120), 1));
    // A step outside 0..lastStep_ puts the marker at the nearer end of the axis.
    const double x = at(QPointF(std::clamp(step_, 0, lastStep_), 0)).x();
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    chart::paintFocus(painter, *this);
}

}  // namespace kez::ui
