/*
 * Helpers a chart widget calls while painting: roundStep picks a tidy tick step, paintScale draws
 * one gridline and right-aligned label per step at the height yOf gives, paintFocus outlines a
 * focused widget, and announceAsChart lets screen readers report the widget as a chart.
 */
#include "ui/base/chart_scale.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace kez::ui::chart {

namespace {

constexpr const char* kChartProperty = "kezChart";

// Returns nullptr for any object not marked by announceAsChart, so other widgets keep their usual
// accessible interface.
QAccessibleInterface* chartAccessible(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType() || !object->property(kChartProperty).toBool()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
}

}  // namespace

int roundStep(int range, int parts) {
    range = std::max(range, 1);
    parts = std::max(parts, 1);
    // Tries steps 1, 2, 5, 10, 20, 50 and so on, returning the first that splits the range into at
    // most `parts` pieces by integer division; range 73 with 5 parts gives 20, since 73/10 is 7
    // but 73/20 is 3.
    for (int power = 1;; power *= 10) {
        for (int factor : {1, 2, 5}) {
            if (range / (factor * power) <= parts) return factor * power;
        }
    }
}

double yOf(const QRectF& plot, double value, double low, double high) {
    // An empty or inverted range uses a span of 1, so there is no division by zero.
    const double span = high > low ? high - low : 1.0;
    return plot.bottom() - plot.height() * (value - low) / span;
}

void paintScale(QPainter& painter, const QWidget& on, const QRectF& plot, double low, double high, double step,
                int labelWidth, const std::function<QString(double)>& label) {
    if (step <= 0) return;
    const QColor text = on.palette().color(QPalette::Text);
    QColor grid = text;
    grid.setAlpha(50);
    const int lineHeight = painter.fontMetrics().height();
    // Counted in steps rather than summed, so a fractional step cannot lose the top line.
    const int lines = static_cast<int>((high - low) / step + 1e-9);
    for (int k = 0; k <= lines; ++k) {
        const double value = low + k * step;
        const double y = yOf(plot, value, low, high);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(plot.left() - labelWidth, y - lineHeight / 2.0, labelWidth - 4, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, label(value));
    }
}

void announceAsChart(QWidget& w) {
    // The static initialiser installs the factory once per process, however many charts call this.
    static const bool installed = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    (void)installed;
    w.setProperty(kChartProperty, true);
}

void paintFocus(QPainter& painter, const QWidget& on) {
    if (!on.hasFocus()) return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(on.palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // Shrunk by one pixel so the one-pixel pen stays inside the widget.
    painter.drawRect(on.rect().adjusted(0, 0, -1, -1));
    painter.restore();
}

}  // namespace kez::ui::chart
