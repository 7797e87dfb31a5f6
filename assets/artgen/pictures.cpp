/*
 * Paints every generated picture and gathers them into the three named lists at the end. Table
 * surfaces are per-pixel functions run by texture, mixing grid noise with a vignette. The
 * announcement, direction and window pictures are built from paths, card images and the shared
 * helpers, with most shapes rimmed in kRim through drawOutlined. Where a gradient should fill a
 * rimmed shape, drawOutlined runs first with a transparent fill and the gradient is painted over
 * it. All noise seeds are fixed numbers, so each call gives the same pixels.
 */
#include "pictures.h"

#include "ui/base/art_files.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kez::artgen {
namespace {

const QColor kRim(24, 20, 28);

// Rounds, then clamps. Shading factors above 1 can push a channel past 255: 260.4 becomes 255.
int clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

QRgb rgb(double r, double g, double b) { return qRgb(clamp255(r), clamp255(g), clamp255(b)); }

// Per-pixel textures: `shade(x, y)` gives the colour of one pixel.
template <typename F>
QImage texture(QSize size, F shade) {
    // RGB32 lets each pixel be written as one QRgb word per scan line. The result is converted to
    // premultiplied ARGB so painters can draw over it.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = shade(x, y);
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Darkens the rim of a picture a little, like light falling on the middle of a table.
double vignette(int x, int y, QSize size, double strength) {
    // dx and dy run from -1 at one edge to about 1 at the other. The factor is 1 at the centre, 1
    // - strength/2 at the middle of each edge and 1 - strength at the corners: 0.825 and 0.65 for
    // strength 0.35.
    const double dx = (x - size.width() / 2.0) / (size.width() / 2.0);
    const double dy = (y - size.height() / 2.0) / (size.height() / 2.0);
    return 1.0 - strength * std::min(1.0, 0.5 * (dx * dx + dy * dy));
}

QImage feltTexture(QSize size, std::uint32_t seed) {
    return texture(size, [&](int x, int y) {
        const double cloud = fractalNoise(x / 90.0, y / 90.0, seed, 3);
        const double fibre = valueNoise(x * 0.9, y * 0.9, seed + 7);
        // Clouds vary over about 90 pixels and fibres over about one. At the centre, k ranges from
        // 0.82 to 1.14.
        const double k = (0.82 + 0.22 * cloud + 0.10 * fibre) * vignette(x, y, size, 0.35);
        return rgb(10 * k, 128 * k, 52 * k);
    });
}

QImage woodTexture(QSize size) {
    const int plank = 93;
    return texture(size, [&](int x, int y) {
        const int row = y / plank;
        const double yy = y - row * plank;
        // Each row puts its joint at one of five places: row 1 gives (7 % 5) = 2, so 260 + 634 =
        // 894.
        const double jointX = 260.0 + 317.0 * ((row * 7) % 5);
        // Boards are 640 wide and odd rows are shifted by 480, so the joints stagger. Row and
        // segment seed the noise, giving each board its own grain.
        const int segment = static_cast<int>((x + (row % 2) * 480) / 640);
        const std::uint32_t s = static_cast<std::uint32_t>(row * 31 + segment * 7 + 3);
        const double warp = fractalNoise(x / 320.0, y / 40.0 + row * 3.1, s, 3);
        const double grain = 0.5 + 0.5 * std::sin((yy * 0.21 + warp * 9.0) * 2.3);
        const double fine = valueNoise(x / 3.0, y * 1.3, s + 11);
        const double tone = 0.86 + 0.14 * valueNoise(row * 1.7, segment * 2.3, 5);
        double k = tone * (0.78 + 0.16 * grain + 0.06 * fine) * vignette(x, y, size, 0.25);
        // Darkens the top 2 rows of every plank, and a line about 2.4 pixels wide at jointX plus
        // 10 per segment.
        if (yy < 2 || std::abs(x - jointX - segment * 10) < 1.2) {
            k *= 0.45;
        }
        return rgb(178 * k, 116 * k, 62 * k);
    });
}

QImage glassTexture(QSize size) {
    QImage image = texture(size, [&](int x, int y) {
        const double n = fractalNoise(x / 260.0, y / 260.0, 41, 3);
        const double k = (0.75 + 0.3 * n) * vignette(x, y, size, 0.45);
        return rgb(18 * k, 86 * k, 96 * k);
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Broad reflections slanting across the glass.
    for (int i = 0; i < 4; ++i) {
        // Four bands start 330 apart from x -200. Each is 160 wide at the top and leans 420 pixels
        // right by the bottom.
        const double x0 = -200 + i * 330;
        QLinearGradient g(x0, 0, x0 + 160, 0);
        g.setColorAt(0, QColor(255, 255, 255, 0));
        g.setColorAt(0.5, QColor(220, 255, 255, i % 2 == 0 ? 34 : 18));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        QPolygonF band{{x0, 0}, {x0 + 160, 0}, {x0 + 160 + 420, double(size.height())}, {x0 + 420, double(size.height())}};
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(band);
    }
    p.setPen(QPen(QColor(200, 255, 255, 60), 6));
    p.setBrush(Qt::NoBrush);
    // A 6-pixel pen centred 3 pixels in covers the outermost 6 pixels as a frame.
    p.drawRect(QRectF(3, 3, size.width() - 6, size.height() - 6));
    p.end();
    return image;
}

QImage tileTexture(QSize size) {
    const int pitch = 86;
    const int grout = 4;
    return texture(size, [&](int x, int y) {
        const int tx = x / pitch;
        const int ty = y / pitch;
        const int lx = x % pitch;
        const int ly = y % pitch;
        const double speck = valueNoise(x * 0.5, y * 0.5, 77);
        // The first 4 pixels of every 86-pixel row and column are grout, leaving tiles 82 pixels
        // square.
        if (lx < grout || ly < grout) {
            const double k = 0.86 + 0.1 * speck;
            return rgb(196 * k, 200 * k, 198 * k);
        }
        const double tone = 0.93 + 0.07 * valueNoise(tx * 3.3, ty * 2.9, 13);
        // u and v run from 0 at the tile's top-left corner towards 1 at its bottom-right.
        const double u = (lx - grout) / double(pitch - grout);
        const double v = (ly - grout) / double(pitch - grout);
        // A soft gloss towards the upper left of every tile, a shade towards its lower right.
        const double gloss = 0.1 * std::exp(-((u - 0.28) * (u - 0.28) + (v - 0.25) * (v - 0.25)) * 9.0);
        // Gloss peaks at 0.1 around (0.28, 0.25). The shade grows with the square of the larger
        // coordinate, up to 0.06.
        const double edge = 0.06 * std::max(u, v) * std::max(u, v);
        const double k = (tone + gloss - edge + 0.02 * speck) * vignette(x, y, size, 0.2);
        return rgb(150 * k, 212 * k, 222 * k);
    });
}

QImage brickTexture(QSize size) {
    const int bw = 96;
    const int bh = 40;
    const int mortar = 6;
    return texture(size, [&](int x, int y) {
        const int row = y / bh;
        // Odd rows shift by half a brick, 48 pixels, giving a running bond. The top 6 rows and
        // left 6 columns of each 96 x 40 brick are mortar.
        const int shift = (row % 2) * (bw / 2);
        const int col = (x + shift) / bw;
        const int lx = (x + shift) % bw;
        const int ly = y % bh;
        const double grit = valueNoise(x * 0.7, y * 0.7, 91);
        const double v = vignette(x, y, size, 0.35);
        if (lx < mortar || ly < mortar) {
            const double k = (0.7 + 0.2 * grit) * v;
            return rgb(150 * k, 144 * k, 136 * k);
        }
        // Each brick gets one tone from its column and row, mottled by blots about 18 pixels
        // across.
        const double tone = 0.72 + 0.3 * valueNoise(col * 2.7, row * 3.1, 19);
        const double blot = fractalNoise(x / 18.0, y / 18.0, 23, 2);
        const double k = (tone * (0.85 + 0.2 * blot) + 0.06 * grit) * v;
        return rgb(168 * k, 72 * k, 48 * k);
    });
}

QImage announcement(const QColor& background, const QPainterPath& symbol, const QColor& fill) {
    // Callers pass the symbol already fitted in pixel coordinates. A translucent black copy
    // shifted by (3, 4) goes down first as a shadow, and restore undoes the shift before the
    // rimmed symbol is drawn.
    QImage image = newImage(128, 128, background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(3, 4);
    p.fillPath(symbol, QColor(0, 0, 0, 60));
    p.restore();
    drawOutlined(p, symbol, fill, kRim, 7);
    p.end();
    return image;
}

QImage drawAnnouncement() {
    QImage image = newImage(128, 128, QColor(255, 128, 128));
    QPainter p(&image);
    // Two overlapping card backs come first, then a plus sign fitted into the 56-pixel square at
    // the lower right, drawn last so it lies on top.
    const QImage back = cardBack();
    drawCard(p, back, QPointF(50, 62), 84, -14);
    drawCard(p, back, QPointF(72, 58), 84, 10);
    const QPainterPath plus = textPath(QStringLiteral("+"), QRectF(66, 62, 56, 56));
    drawOutlined(p, plus, Qt::white, kRim, 8);
    p.end();
    return image;
}

QImage angryFace() {
    const QSize size(194, 178);
    QImage image = newImage(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient bg(size.width() / 2.0, size.height() / 2.0, size.width() * 0.7);
    bg.setColorAt(0, QColor(255, 236, 200));
    bg.setColorAt(1, QColor(250, 196, 140));
    p.fillRect(image.rect(), bg);

    const QPointF c(97, 92);
    const double r = 74;
    QRadialGradient skin(c + QPointF(-24, -30), r * 1.4);
    skin.setColorAt(0, QColor(255, 150, 110));
    skin.setColorAt(0.6, QColor(232, 58, 40));
    skin.setColorAt(1, QColor(170, 24, 20));
    p.setPen(QPen(QColor(110, 10, 10), 4));
    p.setBrush(skin);
    p.drawEllipse(c, r, r);

    // Eyes under brows pulled down towards the nose: the inner ends of the brows sit lowest.
    for (int side : {-1, 1}) {
        const QPointF eye = c + QPointF(side * 28, -4);
        // The brow's inner end lies 16 towards the nose and 8 up from the eye, and its outer end
        // 20 out and 24 up, so the brow falls towards the nose.
        const QPointF inner = eye + QPointF(-side * 16, -8);
        const QPointF outer = eye + QPointF(side * 20, -24);
        p.setPen(QPen(QColor(60, 0, 0), 3));
        p.setBrush(Qt::white);
        QPainterPath white;
        white.addEllipse(eye, 15, 12);
        QPainterPath lid;
        // A four-sided block from just below the brow line up 30 pixels. Cutting it from the eye
        // white trims the top of the eye along the brow's slant.
        lid.addPolygon(QPolygonF{inner + QPointF(-side * 4, 4), outer + QPointF(side * 4, 4), outer + QPointF(0, -30),
                                 inner + QPointF(0, -30)});
        p.drawPath(white.subtracted(lid));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 10, 10));
        // The pupil is moved 3 towards the nose and 4 down. The brow is stroked after it, so it
        // lies over the eye.
        p.drawEllipse(eye + QPointF(-side * 3, 4), 6, 6);
        p.setPen(QPen(QColor(50, 0, 0), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(inner, outer);
    }
    // A clenched, downturned mouth.
    QPainterPath mouth;
    mouth.moveTo(c + QPointF(-30, 44));
    mouth.quadTo(c + QPointF(0, 18), c + QPointF(30, 44));
    p.setPen(QPen(QColor(50, 0, 0), 8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    // Anger marks at the temple.
    p.setPen(QPen(QColor(120, 0, 0), 5, Qt::SolidLine, Qt::RoundCap));
    const QPointF m = c + QPointF(52, -56);
    for (int i = 0; i < 4; ++i) {
        // Four short strokes at the diagonals, from 5 to 14 out, form a cross with an open middle.
        const double a = i * std::numbers::pi / 2 + std::numbers::pi / 4;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(m + d * 5, m + d * 14);
    }
    p.end();
    return image;
}

QImage directionPicture(bool clockwise) {
    QImage image = newImage(66, 66, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The two arrows mirror each other across the vertical axis (110 = 180 - 70). Each covers 270
    // degrees, leaving a quarter open next to its head, and the negative span runs clockwise.
    const QPainterPath arrow = clockwise ? arcArrow(110, -270, 50, 32) : arcArrow(70, 270, 50, 32);
    p.fillPath(fitPath(arrow, QRectF(6, 6, 54, 54)), QColor(0, 192, 0));
    p.end();
    return image;
}

QImage turnArrow() {
    QImage image = newImage(66, 50);
    QPainter p(&image);
    QPainterPath arrow;
    // A shaft 16 high runs from x 4 to 36, and a head from y 5 to 45 has its tip at x 62.
    arrow.addPolygon(QPolygonF{{4, 17}, {36, 17}, {36, 5}, {62, 25}, {36, 45}, {36, 33}, {4, 33}, {4, 17}});
    QLinearGradient g(0, 5, 0, 45);
    g.setColorAt(0, QColor(255, 90, 80));
    g.setColorAt(1, QColor(200, 0, 0));
    drawOutlined(p, arrow, Qt::transparent, kRim, 4);
    // drawOutlined turns antialiasing on only inside its own save and restore, so it is set here
    // for the gradient fill.
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(arrow, g);
    p.end();
    return image;
}

// An open hand, palm forward, fingers up, in a box about 100 x 120 units.
QPainterPath handPath() {
    QPainterPath hand;
    // A rounded palm, then four fingers 14 wide with different tops, the second highest at 2. Each
    // finger reaches down to y 70, inside the palm.
    hand.addRoundedRect(QRectF(20, 50, 62, 62), 22, 22);
    const double xs[4] = {21, 36, 51, 66};
    const double tops[4] = {12, 2, 6, 20};
    for (int i = 0; i < 4; ++i) {
        QPainterPath finger;
        finger.addRoundedRect(QRectF(xs[i], tops[i], 14, 70 - tops[i]), 7, 7);
        hand = hand.united(finger);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-7, -34, 15, 50), 7.5, 7.5);
    // The map rotates the thumb about its own origin, centred across it and 34 below its top, then
    // moves that point to (22, 86). simplified merges the overlapping pieces into one outline.
    thumb = QTransform().translate(22, 86).rotate(-42).map(thumb);
    return hand.united(thumb).simplified();
}

QImage oneCardCall() {
    QImage image = newImage(178, 210);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath hand = fitPath(handPath(), QRectF(14, 10, 150, 190));
    QLinearGradient g(0, 10, 0, 200);
    g.setColorAt(0, QColor(255, 80, 70));
    g.setColorAt(1, QColor(190, 0, 10));
    drawOutlined(p, hand, Qt::transparent, kRim, 7);
    p.fillPath(hand, g);
    const QRectF palm = hand.boundingRect();
    const QPainterPath one =
        textPath(QStringLiteral("1"), QRectF(palm.center().x() - 18, palm.bottom() - 92, 40, 62));
    drawOutlined(p, one, Qt::white, kRim, 5);
    p.end();
    return image;
}

QImage prizeRibbon() {
    QImage image = newImage(178, 226);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(89, 66);
    // Two tails hanging from the rosette, cut in a V.
    for (int side : {-1, 1}) {
        QPainterPath tail;
        // side mirrors each tail. The tails start at the rosette's centre height and are drawn
        // before it, so it covers their tops. Their lower edge dips to 196 between points at 218
        // and 220, cutting the V.
        const double x0 = c.x() + side * 8;
        const double x1 = c.x() + side * 62;
        tail.addPolygon(QPolygonF{{x0 - side * 14, c.y()}, {x0 + side * 26, c.y()}, {x1 + side * 4, 220},
                                  {(x0 + x1) / 2 + side * 14, 196}, {x1 - side * 38, 218}, {x0 - side * 14, c.y()}});
        QLinearGradient g(x0, 0, x1, 0);
        g.setColorAt(0, QColor(20, 60, 180));
        g.setColorAt(1, QColor(60, 120, 230));
        drawOutlined(p, tail, Qt::transparent, kRim, 4);
        p.fillPath(tail, g);
    }
    QPolygonF pleats;
    for (int i = 0; i < 48; ++i) {
        const double rr = (i % 2 == 0) ? 64 : 55;
        const double a = i * std::numbers::pi / 24;
        pleats << c + QPointF(rr * std::cos(a), rr * std::sin(a));
    }
    QPainterPath rosette;
    rosette.addPolygon(pleats);
    rosette.closeSubpath();
    drawOutlined(p, rosette, QColor(80, 140, 240), kRim, 4);
    QRadialGradient disc(c + QPointF(-12, -14), 60);
    disc.setColorAt(0, QColor(50, 90, 220));
    disc.setColorAt(1, QColor(6, 30, 120));
    p.setPen(QPen(QColor(240, 200, 60), 5));
    p.setBrush(disc);
    p.drawEllipse(c, 46, 46);
    p.end();
    return image;
}

QImage takingHand() {
    QImage image = newImage(306, 194);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The card, held out towards the table's centre.
    drawCard(p, cardBack(), QPointF(176, 96), 150, 16);
    // Sleeve and hand coming in from the left, thumb over the card's edge.
    QPainterPath sleeve;
    sleeve.addRoundedRect(QRectF(-20, 104, 108, 62), 16, 16);
    drawOutlined(p, sleeve, QColor(40, 90, 190), kRim, 5);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(78, 98, 86, 60), 28, 28);
    QPainterPath fingers;
    for (int i = 0; i < 3; ++i) {
        fingers.addRoundedRect(QRectF(140, 118 + i * 14, 46, 14), 7, 7);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(0, -9, 58, 18), 9, 9);
    thumb = QTransform().translate(106, 110).rotate(-38).map(thumb);
    const QPainterPath hand = palm.united(fingers).united(thumb).simplified();
    drawOutlined(p, hand, QColor(246, 196, 150), kRim, 5);
    p.end();
    return image;
}

// Playing cards on a green table under the game's name.
QImage titlePicture() {
    const QSize size(640, 480);
    QImage image = feltTexture(size, 3);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QPainterPath title = textPath(QStringLiteral("Kez Cards!"), QRectF(40, 34, 560, 104));
    p.save();
    p.translate(5, 6);
    p.fillPath(title, QColor(0, 0, 0, 90));
    p.restore();
    QLinearGradient gold(0, 34, 0, 138);
    gold.setColorAt(0, QColor(255, 236, 140));
    gold.setColorAt(1, QColor(236, 160, 20));
    // Dark brown rim with a transparent fill, then the gold gradient over it, which spans the
    // title box's height.
    drawOutlined(p, title, Qt::transparent, QColor(60, 30, 0), 10);
    p.fillPath(title, gold);
    const QPainterPath sub =
        textPath(QStringLiteral("one player against three"), QRectF(170, 150, 300, 26), QFont::Bold);
    p.fillPath(sub, QColor(230, 255, 230));

    // A fan of the human's hand, the deck at the left, a reference card at the right.
    const std::pair<Suit, Symbol> hand[] = {{Suit::Red, Symbol::N7},    {Suit::Blue, Symbol::Skip},
                                            {Suit::Green, Symbol::N3},  {Suit::Wild, Symbol::WildDraw4},
                                            {Suit::Yellow, Symbol::Reverse}, {Suit::Blue, Symbol::N9},
                                            {Suit::Red, Symbol::Draw2}};
    const QImage back = cardBack();
    for (int i = 0; i < 4; ++i) {
        // Each later back moves 1.5 left and 2.5 up and is drawn over the one before, building a
        // stack.
        drawCard(p, back, QPointF(96 - i * 1.5, 300 - i * 2.5), 150, -4);
    }
    drawCard(p, cardFace(Suit::Green, Symbol::N5), QPointF(548, 300), 150, 8);
    // Fanned round a point below the picture; the left card lies on top, as on the table,
    // so every card shows its index at the top right.
    const int n = static_cast<int>(std::size(hand));
    const QPointF pivot(320, 700);
    const double radius = 380;
    for (int i = n - 1; i >= 0; --i) {
        // Seven cards sit 7.5 degrees apart around the middle one, from -22.5 to 22.5. Card 0
        // lands at about (175, 349), card 3 at (320, 320).
        const double degrees = (i - (n - 1) / 2.0) * 7.5;
        const double a = degrees * std::numbers::pi / 180;
        const QPointF at = pivot + QPointF(std::sin(a), -std::cos(a)) * radius;
        drawCard(p, cardFace(hand[i].first, hand[i].second), at, 170, degrees);
    }
    p.end();
    return image;
}

QImage aboutPicture() {
    QImage image = feltTexture(QSize(240, 240), 9);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCard(p, cardFace(Suit::Blue, Symbol::N1), QPointF(82, 104), 128, -16);
    drawCard(p, cardFace(Suit::Wild, Symbol::Wild), QPointF(158, 104), 128, 16);
    drawCard(p, cardFace(Suit::Red, Symbol::Reverse), QPointF(120, 96), 132, 0);
    const QPainterPath name = textPath(QStringLiteral("Kez Cards!"), QRectF(20, 182, 200, 44));
    drawOutlined(p, name, QColor(255, 220, 90), QColor(60, 30, 0), 6);
    p.end();
    return image;
}

QImage shufflePicture() {
    QImage image = feltTexture(QSize(320, 240), 5);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QImage back = cardBack();
    // Two half-decks riffled together, a few cards still in the air.
    for (int i = 0; i < 5; ++i) {
        // The two piles lean 70 degrees each way. Each further card moves 2 inwards and 3 up and
        // leans 3 degrees less.
        drawCard(p, back, QPointF(104 + i * 2, 130 - i * 3), 104, 70 - i * 3);
        drawCard(p, back, QPointF(216 - i * 2, 130 - i * 3), 104, -70 + i * 3);
    }
    for (int i = 0; i < 3; ++i) {
        drawCard(p, back, QPointF(140 + i * 20, 84 - i * 10), 90, -20 + i * 20);
    }
    const QPainterPath text = textPath(QStringLiteral("Shuffling..."), QRectF(60, 192, 200, 34), QFont::Bold);
    drawOutlined(p, text, Qt::white, kRim, 5);
    p.end();
    return image;
}

}  // namespace

std::vector<NamedPicture> tablePictures() {
    std::vector<NamedPicture> out;
    out.push_back({"draw.jpg", drawAnnouncement()});
    // The symbols are fitted into pixel boxes inside the 128-pixel announcement: skip spans 12 to
    // 116, reverse 10 to 118.
    out.push_back({"skip.jpg", announcement(QColor(255, 255, 128), fitPath(skipSymbol(), QRectF(12, 12, 104, 104)),
                                            QColor(214, 38, 44))});
    out.push_back({"reverse.jpg",
                   announcement(QColor(128, 255, 255),
                                fitPath(reverseSymbol(), QRectF(10, 10, 108, 108)),
                                QColor(28, 92, 206))});
    out.push_back({"marah.jpg", angryFace()});
    out.push_back({"cw.jpg", directionPicture(true)});
    out.push_back({"ccw.jpg", directionPicture(false)});
    return out;
}

std::vector<NamedPicture> surfacePictures() {
    // Every surface is drawn at kSurfaceSize. The felt here uses seed 1, while the title, about
    // and shuffle felts use 3, 9 and 5.
    return {{"carpet.jpg", feltTexture(kSurfaceSize, 1)},
            {"wood.jpg", woodTexture(kSurfaceSize)},
            {"glassybig.jpg", glassTexture(kSurfaceSize)},
            {"bathtile1big.jpg", tileTexture(kSurfaceSize)},
            {"brick.jpg", brickTexture(kSurfaceSize)}};
}

std::vector<NamedPicture> windowPictures() {
    return {{ui::art::kTurnArrow, turnArrow()},    {ui::art::kOneCardCall, oneCardCall()},
            {ui::art::kPrizeRibbon, prizeRibbon()}, {ui::art::kTakingHand, takingHand()},
            {ui::art::kTitle, titlePicture()},      {ui::art::kAbout, aboutPicture()},
            {ui::art::kShuffle, shufflePicture()}};
}

}  // namespace kez::artgen
