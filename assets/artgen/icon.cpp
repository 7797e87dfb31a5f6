#include "icon.h"

#include "cards.h"

#include <QLinearGradient>

#include <algorithm>

namespace kez::artgen {
namespace {

const QColor kRim(20, 20, 28);

// One card of the fan, drawn from shapes rather than shrunk from a face picture: at 16 pixels
// a shrunk face is a blur, while a white edge, a solid panel and one large mark still read.
void drawIconCard(QPainter& p, double s, QPointF centre, double angle, const SuitLook& look) {
    const QRectF card(-0.28 * s, -0.375 * s, 0.56 * s, 0.75 * s);
    // Edges are kept at one pixel or more, or they vanish at the small sizes. Below 32 pixels
    // there is room for one line only: the white edge, which keeps the two cards apart.
    const bool small = s < 32;
    const double rim = small ? 0.0 : std::max(1.0, s / 64);
    const double edge = small ? 1.0 : s * 0.045;
    p.save();
    p.translate(centre);
    p.rotate(angle);
    if (s >= 48) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(card.translated(s * 0.015, s * 0.025), s * 0.07, s * 0.07);
    }
    p.setPen(small ? QPen(Qt::NoPen) : QPen(kRim, rim));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, s * 0.07, s * 0.07);
    const QRectF panel = card.adjusted(edge + rim / 2, edge + rim / 2, -edge - rim / 2, -edge - rim / 2);
    QLinearGradient g(0, panel.top(), 0, panel.bottom());
    g.setColorAt(0, look.light);
    g.setColorAt(0.45, look.base);
    g.setColorAt(1, look.dark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(panel, s * 0.04, s * 0.04);
    p.restore();
}

}  // namespace

QImage appIcon(int size) {
    const double s = size;
    QImage image = newImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Both cards' turned corners stay inside the square: the fan spans about 0.92 of it.
    const QPointF backCentre(0.38 * s, 0.52 * s);
    const QPointF frontCentre(0.62 * s, 0.49 * s);
    drawIconCard(p, s, backCentre, -14, lookOf(Suit::Red));
    if (s >= 32) {
        p.save();
        p.translate(backCentre);
        p.rotate(-14);
        // The red card's mark sits in its visible left part, where the front card does not reach.
        QTransform mark;
        mark.translate(-0.13 * s, -0.12 * s);
        mark.scale(0.2 * s, 0.2 * s);
        drawOutlined(p, mark.map(shapeMark(Suit::Red)), Qt::white, kRim, std::max(1.0, s / 40));
        p.restore();
    }

    drawIconCard(p, s, frontCentre, 12, lookOf(Suit::Wild));
    p.translate(frontCentre);
    p.rotate(12);
    // At the small sizes the wheel fills the card, its four colours then being the whole sign.
    drawWheel(p, QPointF(0, 0), (s < 32 ? 0.24 : 0.2) * s, s >= 64);
    p.end();
    return image;
}

}  // namespace kez::artgen
