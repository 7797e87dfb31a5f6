#pragma once
// The two charts of the statistics window, painted by the window itself: how often each
// placing was reached, as bars, and the rating after each rated game, as a line over the days.
// Each keeps the numbers it shows, and says where it draws them, so what is drawn can be checked.
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <array>
#include <utility>

namespace kez::ui {

class PlacingsChart final : public QWidget {
    Q_OBJECT
public:
    explicit PlacingsChart(QWidget* parent = nullptr);

    // `counts[k]`: the games that ended in placing k + 1; `names[k]`: that placing's caption.
    void setPlacings(const QString& title, const std::array<int, 4>& counts, const QStringList& names,
                     const QLocale& locale);
    const std::array<int, 4>& counts() const { return counts_; }
    // The top of the scale: a round number at least the largest count.
    int top() const { return top_; }
    // Where placing `k` (0 to 3) has its bar at the chart's present size.
    QRectF barRect(int k) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF plot() const;
    int labelWidth() const;

    QString title_;
    std::array<int, 4> counts_{};
    QStringList names_;
    QLocale locale_;
    int top_ = 1;
    int step_ = 1;
};

class RatingChart final : public QWidget {
    Q_OBJECT
public:
    explicit RatingChart(QWidget* parent = nullptr);

    // `points`: (seconds since 1970, rating) in time order; empty: no rated game.
    void setRatings(const QString& title, QVector<QPointF> points, const QLocale& locale);
    const QVector<QPointF>& points() const { return points_; }
    // The rating at the bottom and at the top of the scale.
    std::pair<double, double> range() const { return {low_, high_}; }
    // Where point `k` is drawn at the chart's present size.
    QPointF pointAt(int k) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF plot() const;
    int labelWidth() const;

    QString title_;
    QVector<QPointF> points_;
    QLocale locale_;
    double low_ = 0, high_ = 1, step_ = 1;
    double first_ = 0, last_ = 1;  // the time axis, in seconds since 1970
};

}  // namespace kez::ui
