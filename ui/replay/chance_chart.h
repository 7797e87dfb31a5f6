#pragma once
// The person's winning chance through a reviewed game, painted: a line over the steps of the
// game, a dot on every marked move and a line at the step shown. Painted by hand rather than
// with Qt Charts, which not every build of Qt has, so the review looks the same everywhere.
#include <QPointF>
#include <QVector>
#include <QWidget>

namespace kez::ui {

class ChanceChart final : public QWidget {
    Q_OBJECT
public:
    explicit ChanceChart(QWidget* parent = nullptr);

    // `line`: (step, percent) in step order; `marked`: points of the line to mark; `lastStep`:
    // the right end of the step axis.
    void setChances(QVector<QPointF> line, QVector<QPointF> marked, int lastStep);
    void setStep(int step);

    const QVector<QPointF>& line() const { return line_; }
    const QVector<QPointF>& marked() const { return marked_; }
    int step() const { return step_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<QPointF> line_;
    QVector<QPointF> marked_;
    int lastStep_ = 1;
    int step_ = 0;
};

}  // namespace kez::ui
