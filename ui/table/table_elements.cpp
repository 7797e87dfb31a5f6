#include "ui/table/table_elements.h"

#include <QImageReader>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kez::ui {

const QPixmap& PictureCache::get(const QString& file, QSize devicePixels) {
    const QString key = devicePixels.isEmpty()
                            ? file
                            : QStringLiteral("%1@%2x%3").arg(file).arg(devicePixels.width()).arg(devicePixels.height());
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        QPixmap pixmap;
        if (!file.isEmpty()) {
            QImageReader reader(QString::fromStdU16String((folder_ / file.toStdU16String()).u16string()));
            const QSize own = reader.size();
            // Decoded straight at the shown size (JPEG scales while it decodes); never enlarged,
            // as painting stretches it as well as a larger copy would.
            if (!devicePixels.isEmpty() && own.isValid() && own.width() > devicePixels.width() &&
                own.height() > devicePixels.height())
                reader.setScaledSize(devicePixels);
            pixmap = QPixmap::fromImage(reader.read());
        }
        it = pictures_.insert(key, pixmap);
    }
    return *it;
}

void PictureCache::trim() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A copy held by an element shares its data; one held here alone is detached. A missing
        // file is forgotten too, to be looked for once more when it is next shown.
        if (it->isNull() || it->isDetached()) it = pictures_.erase(it);
        else ++it;
    }
}

void PictureBox::setPicture(const QString& file, const QPixmap& pixmap) {
    if (file == file_ && pixmap.cacheKey() == pixmap_.cacheKey()) return;
    file_ = file;
    pixmap_ = pixmap;
    update();
}

QSize PictureBox::devicePixels() const {
    const double ratio = devicePixelRatioF();
    return QSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
}

void PictureBox::holdBack(const QPixmap& meanwhile) {
    held_ = true;
    meanwhile_ = meanwhile;
    update();
}

void PictureBox::release() {
    if (!held_) return;
    held_ = false;
    meanwhile_ = QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QPixmap& shown = held_ ? meanwhile_ : pixmap_;
    if (shown.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn from the full-resolution picture straight to the device, so a scaled table or a
    // high-density screen stays sharp.
    painter.drawPixmap(rect(), shown);
}

ShapeBox::ShapeBox(Kind kind, QColor fill, QColor border, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill), border_(border) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, kind_ == Kind::Circle);
    const int pen = std::max(1, width() / 60);
    painter.setPen(border_.isValid() ? QPen(border_, pen) : QPen(Qt::NoPen));
    painter.setBrush(fill_);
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
    const QRect box = QRect(from, to).normalized().adjusted(-2, -2, 2, 2);
    setGeometry(box);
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
