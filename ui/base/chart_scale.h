#pragma once
// What the window's small painted charts share: a scale of round numbers, its gridlines and
// labels, and the mark of the keyboard focus. The charts are painted by the windows themselves
// so that they look the same in every build of Qt, including those without a charts module.
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace kez::ui::chart {

// A step of 1, 2 or 5 times a power of ten that divides `range` into at most `parts` steps.
int roundStep(int range, int parts);

// Where a value between `low` and `high` lies in `plot`, from its bottom edge up.
double yOf(const QRectF& plot, double value, double low, double high);

// Gridlines across `plot` at `low`, `low + step`, ... up to `high`, each labelled by `label`
// in the `labelWidth` pixels left of the plot.
void paintScale(QPainter& painter, const QWidget& on, const QRectF& plot, double low, double high, double step,
                int labelWidth, const std::function<QString(double)>& label);

// Makes a screen reader announce `w` as a chart rather than as a plain pane; its accessible
// name and description say what it shows. Called by each chart's constructor.
void announceAsChart(QWidget& w);

// A dotted frame round the chart while the keyboard is on it.
void paintFocus(QPainter& painter, const QWidget& on);

}  // namespace kez::ui::chart
