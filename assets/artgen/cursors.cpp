/*
 * Draws the game's three 32 x 32 mouse cursors and serialises an image into a Windows cursor file.
 * cursorPictures pairs each drawing with its file name and hotspot. encodeCursor converts the
 * image to ARGB32 and writes a 6-byte directory header, one 16-byte entry, a 40-byte bitmap
 * header, the BGRA pixel rows bottom-up and then the 1-bit AND mask. put16 and put32 emit every
 * field little-endian.
 */
#include "cursors.h"

#include "paint.h"

#include <QPainter>
#include <QPainterPath>

namespace kez::artgen {
namespace {

// Low byte first: 0x1234 becomes 34 12.
void put16(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

// Two 16-bit halves, low half first, giving four little-endian bytes.
void put32(QByteArray& out, qint64 v) {
    put16(out, static_cast<int>(v & 0xffff));
    put16(out, static_cast<int>((v >> 16) & 0xffff));
}

// White with a black rim: visible on the green table, on the dark card backs and on white
// faces alike.
void drawCursorShape(QPainter& p, const QPainterPath& path, const QColor& fill) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QImage pointingHand() {
    QImage image = newImage(32, 32);
    QPainter p(&image);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(11.5, 1.5, 6, 18), 3, 3);     // index finger, tip at the top
    QPainterPath palm;
    palm.addRoundedRect(QRectF(9.5, 13.5, 16, 16), 5, 5);
    QPainterPath knuckles;
    knuckles.addRoundedRect(QRectF(17.2, 11.5, 4.6, 9), 2.3, 2.3);
    knuckles.addRoundedRect(QRectF(21.2, 12.5, 4.6, 9), 2.3, 2.3);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-2.5, -7, 5, 12), 2.5, 2.5);
    // The thumb is built round the origin, so rotate(-40) turns it about its own middle before it
    // moves to (9.5, 20).
    thumb = QTransform().translate(9.5, 20).rotate(-40).map(thumb);
    // Uniting and simplifying gives one outline, so the black rim is not drawn along the inner
    // seams where the pieces overlap.
    drawCursorShape(p, hand.united(palm).united(knuckles).united(thumb).simplified(), Qt::white);
    p.end();
    return image;
}

QImage noEntry() {
    QImage image = newImage(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sign = fitPath(skipSymbol(), QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(220, 20, 20));
    p.drawPath(sign);
    p.setPen(Qt::NoPen);
    p.drawPath(sign);
    p.end();
    return image;
}

// The standard arrow carrying a small card with a plus: "take a card".
QImage takeCard() {
    QImage image = newImage(32, 32);
    QPainter p(&image);
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF{{1, 1}, {1, 17}, {5, 13}, {8, 20}, {10.5, 19}, {7.5, 12.5}, {13, 12.5}, {1, 1}});
    drawCursorShape(p, arrow, Qt::white);
    QPainterPath card;
    card.addRoundedRect(QRectF(15.5, 12.5, 12, 17), 2, 2);
    drawCursorShape(p, card, QColor(40, 26, 72));
    p.setPen(QPen(QColor(255, 210, 60), 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(21.5, 16.5), QPointF(21.5, 25.5));
    p.drawLine(QPointF(17, 21), QPointF(26, 21));
    p.end();
    return image;
}

}  // namespace

std::vector<CursorPicture> cursorPictures() {
    // The hotspots are the fingertip, the centre of the sign and the arrow's tip.
    return {{"point.cur", pointingHand(), QPoint(14, 2)},
            {"no.cur", noEntry(), QPoint(16, 16)},
            {"noname.cur", takeCard(), QPoint(1, 1)}};
}

QByteArray encodeCursor(const QImage& source, QPoint hotspot) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Mask rows are padded to whole 32-bit words: width 32 gives 4 bytes, width 33 gives 8.
    const int maskStride = ((w + 31) / 32) * 4;
    // Bitmap header, 4 bytes per pixel and the mask: for 32 x 32 that is 40 + 4096 + 128 = 4264.
    const qint64 dibSize = 40 + qint64(w) * h * 4 + qint64(maskStride) * h;

    QByteArray out;
    put16(out, 0);  // reserved
    put16(out, 2);  // type: cursor
    put16(out, 1);  // one image
    // A byte cannot hold 256, so 0 stands for sizes of 256 and up.
    out.append(static_cast<char>(w >= 256 ? 0 : w));
    out.append(static_cast<char>(h >= 256 ? 0 : h));
    out.append('\0');  // no palette
    out.append('\0');
    put16(out, hotspot.x());
    put16(out, hotspot.y());
    put32(out, dibSize);
    // Pixel data starts at offset 22: the 6-byte header plus the one 16-byte entry.
    put32(out, 6 + 16);

    put32(out, 40);
    put32(out, w);
    put32(out, 2 * h);  // colour rows and mask rows together
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);  // uncompressed
    // Counts pixel and mask bytes only, not the 40-byte header.
    put32(out, qint64(w) * h * 4 + qint64(maskStride) * h);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {  // rows are stored bottom-up
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Stored in blue, green, red, alpha order.
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            out.append(static_cast<char>(qAlpha(line[x])));
        }
    }
    // The AND mask marks the see-through pixels for readers that ignore the alpha bytes.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            // A pixel that is mostly transparent sets its bit, with the leftmost pixel in the high
            // bit: x = 10 sets 0x20 in byte 1.
            if (qAlpha(line[x]) < 128) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

}  // namespace kez::artgen
