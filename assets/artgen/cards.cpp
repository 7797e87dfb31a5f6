/*
 * Draws every card picture with QPainter: the 56 coloured faces, the two wild faces and the back,
 * plus a shadowed card for other scenes. A face is built in layers, in this order: white card,
 * gradient panel, then either the colour wheel (wild cards) or the shape lattice, large backdrop
 * mark and shadowed central symbol, then the index in two opposite corners, and the border last.
 * symbolPath turns a Symbol into one outline so that the centre and the corners draw it alike.
 * cardPictures pairs each image with its file name; the names follow the Symbol enum's numbering.
 */
#include "cards.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace kez::artgen {
namespace {

// Card size as doubles (162 x 216), so the layout arithmetic below stays in floating point.
constexpr double W = kCardSize.width();
constexpr double H = kCardSize.height();
const QColor kRim(20, 20, 28);
const QColor kInk(255, 255, 255);

// Same order as the "blu", "grn", "red", "yel" prefixes in cardPictures.
constexpr std::array<Suit, 4> kSuits{Suit::Blue, Suit::Green, Suit::Red, Suit::Yellow};

// Relies on N0..N9 being enumerators 0..9; every later enumerator counts as a non-number.
bool isNumber(Symbol s) { return static_cast<int>(s) <= 9; }

// Returns an empty path for Wild, so callers draw nothing there; Draw4 and WildDraw4 share the
// "+4" text.
QPainterPath symbolPath(Symbol symbol, const QRectF& box) {
    switch (symbol) {
    case Symbol::Reverse:
        return fitPath(reverseSymbol(), box);
    case Symbol::Skip:
        return fitPath(skipSymbol(), box);
    case Symbol::Draw2:
        return textPath(QStringLiteral("+2"), box);
    case Symbol::Draw4:
    case Symbol::WildDraw4:
        return textPath(QStringLiteral("+4"), box);
    case Symbol::Wild:
        return {};
    default:
        break;
    }
    const int n = static_cast<int>(symbol);
    if (n != 6 && n != 9) {
        return textPath(QString::number(n), box);
    }
    // 6 and 9 are underlined so that a card lying upside down still reads right.
    QRectF digitBox = box.adjusted(0, 0, 0, -box.height() * 0.14);
    QPainterPath digit = textPath(QString::number(n), digitBox);
    const QRectF d = digit.boundingRect();
    QPainterPath bar;
    bar.addRoundedRect(QRectF(d.left(), box.bottom() - box.height() * 0.09, d.width(), box.height() * 0.09),
                       box.height() * 0.03, box.height() * 0.03);
    // Merging digit and bar into one path lets drawOutlined put a single rim round both.
    return digit.united(bar);
}

// On the table the cards of a row overlap so that only a strip along the right edge of
// each card shows (the left card lies on top): the index sits at the top right, and the
// colour's shape at the top left, which turned round is the bottom right of that strip.
void drawCorner(QPainter& p, Suit suit, Symbol symbol, bool upright) {
    // save/restore keeps the half turn from reaching the second drawCorner call.
    p.save();
    if (!upright) {
        // Translating by (W, H) and then turning 180 maps (x, y) to (W - x, H - y), so the same
        // coordinates draw the opposite corner upside down.
        p.translate(W, H);
        p.rotate(180);
    }
    // On the 162-wide card this box spans x 117..150 and y 12..48.
    const QRectF indexBox(W - 45, 12, 33, 36);
    if (symbol == Symbol::Wild) {
        drawWheel(p, indexBox.center(), 14, false);
    } else {
        QRectF box = indexBox;
        // Non-number symbols get 4 pixels off the top and the bottom, leaving a box 28 high.
        if (!isNumber(symbol)) {
            box = indexBox.adjusted(0, 4, 0, -4);
        }
        QPainterPath path = symbolPath(symbol, box);
        // Right-aligned, so that narrow digits stay inside the visible strip too.
        path.translate(indexBox.right() - path.boundingRect().right() - 1, 0);
        drawOutlined(p, path, kInk, kRim, 4);
    }
    if (suit != Suit::Wild) {
        QTransform corner;
        corner.translate(27, 29);
        corner.scale(28, 28);
        drawOutlined(p, corner.map(shapeMark(suit)), kInk, kRim, 4);
    }
    p.restore();
}

QPainterPath cardOutline() {
    QPainterPath path;
    // JPEG has no transparency, so the corners stay nearly square: a strongly rounded
    // edge would leave white specks outside it on the table.
    path.addRoundedRect(QRectF(0.75, 0.75, W - 1.5, H - 1.5), 4, 4);
    return path;
}

// Leaves an 8-pixel white edge on every side: x 8..154, y 8..208.
QRectF panelRect() { return QRectF(8, 8, W - 16, H - 16); }

void drawPanel(QPainter& p, const SuitLook& look) {
    QLinearGradient g(0, panelRect().top(), 0, panelRect().bottom());
    g.setColorAt(0, look.light);
    g.setColorAt(0.45, look.base);
    g.setColorAt(1, look.dark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(panelRect(), 9, 9);
}

// A faint lattice of the colour's shape over the whole panel.
void drawPattern(QPainter& p, Suit suit, const SuitLook& look) {
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(panelRect(), 9, 9);
    p.setClipPath(clip);
    QColor c = look.tint;
    // Integer division: an alpha of 255 becomes 85.
    c.setAlpha(c.alpha() / 3);
    const QPainterPath mark = shapeMark(suit);
    // An 11 x 8 grid with steps of 22 across and 21 down. Odd rows shift half a step (11), which
    // staggers the lattice. Marks that run past the panel are cut off by the clip.
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 8; ++col) {
            QTransform t;
            t.translate(8 + col * 22 + (row % 2) * 11, 8 + row * 21);
            t.scale(10, 10);
            p.fillPath(t.map(mark), c);
        }
    }
    p.restore();
}

}  // namespace

void drawWheel(QPainter& p, QPointF c, double radius, bool marks) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    // Quarter order round the dial: blue top-left, green top-right, yellow bottom-right,
    // red bottom-left, so the two colours most often confused never touch along an edge.
    const std::array<std::pair<Suit, int>, 4> quarters{
        {{Suit::Blue, 90}, {Suit::Green, 0}, {Suit::Yellow, 270}, {Suit::Red, 180}}};
    for (auto [suit, start] : quarters) {
        p.setPen(Qt::NoPen);
        p.setBrush(lookOf(suit).base);
        // Qt takes pie angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // start 90 covers 90..180, the top-left quarter.
        p.drawPie(disc, start * 16, 90 * 16);
        if (marks) {
            // The mark sits on each quarter's middle angle. Sine is negated because screen y grows
            // downward: Blue at 135 degrees lands about 0.37 radius left of and above the centre.
            const double a = (start + 45) * std::numbers::pi / 180;
            const QPointF at = c + QPointF(std::cos(a), -std::sin(a)) * radius * 0.52;
            QTransform t;
            t.translate(at.x(), at.y());
            t.scale(radius * 0.5, radius * 0.5);
            drawOutlined(p, t.map(shapeMark(suit)), Qt::white, kRim, radius * 0.05);
        }
    }
    p.setBrush(Qt::NoBrush);
    // The white ring is drawn after the pies, over their outer edge, with a width of 8% of the
    // radius.
    p.setPen(QPen(Qt::white, radius * 0.08));
    p.drawEllipse(disc);
    p.restore();
}

QImage cardFace(Suit suit, Symbol symbol) {
    QImage image = newImage(kCardSize.width(), kCardSize.height(), Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(cardOutline(), Qt::white);

    const SuitLook look = lookOf(suit);
    drawPanel(p, look);
    const QPointF centre(W / 2, H / 2 + 2);

    if (suit == Suit::Wild) {
        // Only the plain wild card gets shape marks; WildDraw4 shows a bare wheel with "+4" laid
        // over it.
        drawWheel(p, centre, 58, symbol == Symbol::Wild);
        if (symbol == Symbol::WildDraw4) {
            drawOutlined(p, symbolPath(symbol, QRectF(centre.x() - 52, centre.y() - 34, 104, 68)), kInk, kRim, 9);
        }
    } else {
        drawPattern(p, suit, look);
        // The colour's shape large behind the symbol, darker than the panel and edged in
        // white: it still reads when the card is small, and it lifts the white symbol.
        QTransform t;
        t.translate(centre.x(), centre.y());
        t.scale(130, 130);
        const QPainterPath backdrop = t.map(shapeMark(suit));
        p.fillPath(backdrop, look.tint);
        // The white edge is partly see-through (alpha 190), so it softens against the panel.
        p.strokePath(backdrop, QPen(QColor(255, 255, 255, 190), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

        // Digits get a 100 x 104 box. "+2" and "+4" need a wider, lower box (120 x 76). Reverse
        // and Skip get a square.
        QRectF box(centre.x() - 50, centre.y() - 52, 100, 104);
        if (symbol == Symbol::Draw2 || symbol == Symbol::Draw4) {
            box = QRectF(centre.x() - 60, centre.y() - 38, 120, 76);
        } else if (!isNumber(symbol)) {
            box = QRectF(centre.x() - 52, centre.y() - 52, 104, 104);
        }
        const QPainterPath path = symbolPath(symbol, box);
        p.save();
        // The shadow is the same path moved 3 right and 4 down in faint black, painted before the
        // symbol so it lies underneath.
        p.translate(3, 4);
        p.fillPath(path, QColor(0, 0, 0, 70));
        p.restore();
        drawOutlined(p, path, kInk, kRim, 9);
    }
    drawCorner(p, suit, symbol, true);
    drawCorner(p, suit, symbol, false);

    // The border is stroked last so it sits on top of the corner marks and the panel.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    p.drawPath(cardOutline());
    p.end();
    return image;
}

QImage cardBack() {
    QImage image = newImage(kCardSize.width(), kCardSize.height(), Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(cardOutline(), Qt::white);

    QLinearGradient g(0, 0, W, H);
    g.setColorAt(0, QColor(40, 26, 72));
    g.setColorAt(1, QColor(16, 10, 34));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(panelRect(), 9, 9);

    p.save();
    QPainterPath clip;
    clip.addRoundedRect(panelRect(), 9, 9);
    p.setClipPath(clip);
    p.setPen(QPen(QColor(255, 255, 255, 28), 2));
    // Two sets of parallel diagonals, 14 apart, cross into a diamond lattice. Each line moves H
    // across while it moves H down. Starting at i = -12 (x = -168) makes lines that begin left of
    // the card still cover its left part.
    for (int i = -12; i < 24; ++i) {
        p.drawLine(QPointF(i * 14, 0), QPointF(i * 14 + H, H));
        p.drawLine(QPointF(i * 14, H), QPointF(i * 14 + H, 0));
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 190, 80), 2.5));
    p.drawRoundedRect(panelRect().adjusted(6, 6, -6, -6), 6, 6);

    const QPointF c(W / 2, H / 2);
    drawWheel(p, c, 50, true);
    // Translate, rotate and translate back turns the name 18 degrees about the card centre rather
    // than the image origin.
    QPainterPath name = textPath(QStringLiteral("Kez"), QRectF(c.x() - 58, c.y() - 24, 116, 48));
    QTransform tilt;
    tilt.translate(c.x(), c.y());
    tilt.rotate(-18);
    tilt.translate(-c.x(), -c.y());
    drawOutlined(p, tilt.map(name), Qt::white, kRim, 8);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    p.drawPath(cardOutline());
    p.end();
    return image;
}

// Builds 4 colours x 14 symbols, named by prefix and two-digit symbol number (red Skip, 11, gives
// "red11.jpg"), then the two wild faces and both backs: 60 pictures.
std::vector<NamedPicture> cardPictures() {
    std::vector<NamedPicture> out;
    const std::array<const char*, 4> prefixes{"blu", "grn", "red", "yel"};
    for (std::size_t k = 0; k < kSuits.size(); ++k) {
        for (int n = 0; n <= 13; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "%s%02d.jpg", prefixes[k], n);
            out.push_back({name, cardFace(kSuits[k], static_cast<Symbol>(n))});
        }
    }
    out.push_back({"sdr4.jpg", cardFace(Suit::Wild, Symbol::WildDraw4)});
    out.push_back({"frb.jpg", cardFace(Suit::Wild, Symbol::Wild)});
    QImage back = cardBack();
    // The turned copy must be taken before back is moved into the list on the next line.
    out.push_back({"backrotate.jpg", back.transformed(QTransform().rotate(90))});
    out.push_back({"back.jpg", std::move(back)});
    return out;
}

// The width follows the face's aspect ratio: height 108 on a 162 x 216 face gives 81. Shadow
// offset (3% and 4%) and corner radius (6%) scale with the height. The image is clipped to the
// rounded shape.
void drawCard(QPainter& p, const QImage& face, QPointF centre, double height, double angleDegrees) {
    const double width = height * face.width() / face.height();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.rotate(angleDegrees);
    const QRectF r(-width / 2, -height / 2, width, height);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(r.translated(height * 0.03, height * 0.04), height * 0.06, height * 0.06);
    QPainterPath clip;
    clip.addRoundedRect(r, height * 0.06, height * 0.06);
    p.setClipPath(clip);
    p.drawImage(r, face);
    p.restore();
}

}  // namespace kez::artgen
