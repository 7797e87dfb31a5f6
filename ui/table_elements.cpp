/*
 * Draws table decorations as small Qt widgets: pictures loaded from a folder, filled rectangles or
 * circles, and straight line segments. PictureCache loads each file once and keeps the result by
 * name; PictureBox takes that pixmap and repaints only when the file name changes. ShapeBox and
 * LineBox let mouse events pass through to widgets behind them, and LineBox sizes itself to cover
 * its two endpoints.
 */
#include "table_elements.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kez::ui {

const QPixmap& PictureCache::get(const QString& file) {
    auto it = pictures_.find(file);
    if (it == pictures_.end()) {
        QPixmap pixmap;
        // An empty name or a failed load caches a null pixmap, so the file is not retried and
        // PictureBox draws nothing.
        if (!file.isEmpty()) pixmap.load(QString::fromStdU16String((folder_ / file.toStdU16String()).u16string()));
        it = pictures_.insert(file, pixmap);
    }
    return *it;
}

void PictureBox::setPicture(const QString& file, const QPixmap& pixmap) {
    // Only the name is compared, so a new pixmap under the same name is ignored.
    if (file == file_) return;
    file_ = file;
    pixmap_ = pixmap;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn from the full-resolution picture straight to the device, so a scaled table or a
    // high-density screen stays sharp.
    painter.drawPixmap(rect(), pixmap_);
}

ShapeBox::ShapeBox(Kind kind, QColor fill, QColor border, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill), border_(border) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, kind_ == Kind::Circle);
    // The border grows with width: 120 px wide gives 2 px, anything under 120 gives 1 px.
    const int pen = std::max(1, width() / 60);
    painter.setPen(border_.isValid() ? QPen(border_, pen) : QPen(Qt::NoPen));
    painter.setBrush(fill_);
    // Inset by half the pen so the stroke stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
    if (kind_ == Kind::Circle) {
        const double side = std::min(r.width(), r.height());
        painter.drawEllipse(QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side));
    } else {
        painter.drawRect(r);
    }
}

LineBox::LineBox(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineBox::setEnds(QPoint from, QPoint to) {
    // Padding of 2 px keeps the 2 px antialiased stroke from being clipped at the box edges.
    const QRect box = QRect(from, to).normalized().adjusted(-2, -2, 2, 2);
    setGeometry(box);
    // Endpoints become local coordinates relative to the new geometry.
    from_ = from - box.topLeft();
    to_ = to - box.topLeft();
    update();
}

void LineBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour_, 2));
    painter.drawLine(from_, to_);
}

}  // namespace kez::ui
