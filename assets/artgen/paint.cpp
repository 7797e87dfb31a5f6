/*
 * Holds the drawing helpers every picture shares: suit colours and shape marks, path fitting, text
 * outlines, rimmed fills, arc arrows, the Skip and Reverse symbols, grid noise, and creating and
 * saving images. Shapes are built around the origin and placed with fitPath, which textPath and
 * both symbols pass through. Noise runs from hash01, through bilinear blending in valueNoise, to
 * octave sums in fractalNoise. save picks PNG or JPEG from the extension and flattens JPEGs onto
 * white.
 */
#include "paint.h"

#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kez::artgen {

SuitLook lookOf(Suit suit) {
    // The colours also differ in brightness (yellow lightest, blue darkest), a second cue
    // for players who confuse hues.
    switch (suit) {
    case Suit::Blue:
        return {QColor(28, 92, 206), QColor(64, 134, 236), QColor(16, 58, 150), QColor(0, 20, 80, 110)};
    case Suit::Green:
        return {QColor(24, 150, 72), QColor(62, 190, 104), QColor(12, 104, 48), QColor(0, 50, 10, 110)};
    case Suit::Red:
        return {QColor(214, 38, 44), QColor(240, 84, 80), QColor(160, 18, 30), QColor(70, 0, 0, 110)};
    case Suit::Yellow:
        return {QColor(246, 196, 22), QColor(255, 224, 88), QColor(226, 154, 0), QColor(150, 70, 0, 120)};
    case Suit::Wild:
        break;
    }
    // Wild, and any value the switch does not list, gets near-black panels with a faint white
    // tint.
    return {QColor(30, 30, 34), QColor(58, 58, 66), QColor(12, 12, 14), QColor(255, 255, 255, 40)};
}

QPainterPath shapeMark(Suit suit) {
    QPainterPath path;
    switch (suit) {
    case Suit::Blue:
        path.addEllipse(QPointF(0, 0), 0.47, 0.47);
        break;
    case Suit::Green: {
        const double h = 0.92;
        QPolygonF tri{{0, -h / 2}, {0.5, h / 2}, {-0.5, h / 2}, {0, -h / 2}};
        path.addPolygon(tri);
        path.translate(0, 0.04);
        break;
    }
    case Suit::Red:
        path.addPolygon(QPolygonF{{0, -0.5}, {0.38, 0}, {0, 0.5}, {-0.38, 0}, {0, -0.5}});
        break;
    case Suit::Yellow: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 == 0) ? 0.52 : 0.23;
            const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            star << QPointF(r * std::cos(a), r * std::sin(a));
        }
        star << star.front();
        path.addPolygon(star);
        // The tips reach 0.52 above the centre but only about 0.42 below it, so the 0.04 shift
        // puts the star between -0.48 and 0.46, inside the unit square.
        path.translate(0, 0.04);
        break;
    }
    case Suit::Wild:
        path.addRect(QRectF(-0.4, -0.4, 0.8, 0.8));
        break;
    }
    path.closeSubpath();
    return path;
}

QPainterPath fitPath(const QPainterPath& path, const QRectF& box) {
    const QRectF b = path.boundingRect();
    // Bounds with no width or height, as for an empty path or a horizontal line, would divide by
    // zero below, so such a path comes back untouched.
    if (b.isEmpty()) {
        return path;
    }
    // One scale serves both axes, the smaller ratio: bounds of 2 x 1 fitted into a 104 x 104 box
    // scale by 52, end up 104 x 52 and are centred vertically.
    const double s = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

QPainterPath textPath(const QString& text, const QRectF& box, int weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // The glyphs are laid out at 200 pixels so their outlines keep detail before fitPath shrinks
    // them. fitPath also removes the offset of text drawn above its baseline at y 0.
    font.setPixelSize(200);
    font.setWeight(static_cast<QFont::Weight>(weight));
    QPainterPath path;
    path.addText(0, 0, font, text);
    return fitPath(path, box);
}

void drawOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& rim,
                  double rimWidth) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The rim is the path stroked and filled in the rim colour. The fill drawn over it hides the
    // stroke's inner half, so a width of 7 shows 3.5 outside the shape. A transparent fill leaves
    // the inside rim-coloured, for callers that paint their own fill afterwards.
    if (rimWidth > 0) {
        p.setPen(QPen(rim, rimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(rim);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

QPainterPath arcArrow(double startDegrees, double spanDegrees, double outer, double inner) {
    const QRectF outerBox(-outer, -outer, 2 * outer, 2 * outer);
    const QRectF innerBox(-inner, -inner, 2 * inner, 2 * inner);
    QPainterPath band;
    band.arcMoveTo(outerBox, startDegrees);
    band.arcTo(outerBox, startDegrees, spanDegrees);
    band.arcTo(innerBox, startDegrees + spanDegrees, -spanDegrees);
    band.closeSubpath();
    // Qt measures angles counterclockwise with y pointing down, so the outward direction at the
    // end is (cos, -sin). The tangent is its derivative, turned round when the band runs
    // clockwise.
    const double a = (startDegrees + spanDegrees) * std::numbers::pi / 180;
    const QPointF radial(std::cos(a), -std::sin(a));
    QPointF tangent(-std::sin(a), -std::cos(a));
    if (spanDegrees < 0) {
        tangent = -tangent;
    }
    const double width = outer - inner;
    const QPointF base = radial * ((outer + inner) / 2);
    QPainterPath head;
    // The head straddles the band's middle radius, reaching 1.05 band widths to each side and 1.25
    // ahead. For radii 50 and 31 that is a base about 40 across and a tip about 24 ahead.
    head.addPolygon(QPolygonF{base + radial * width * 1.05, base + tangent * width * 1.25,
                              base - radial * width * 1.05, base + radial * width * 1.05});
    return band.united(head);
}

// Path set operations flatten curves with a fixed tolerance, so symbols are built at a
// size of 100 and scaled down afterwards; at size 1 a circle would come out an octagon.
QPainterPath skipSymbol() {
    QPainterPath outer;
    outer.addEllipse(QPointF(0, 0), 50, 50);
    QPainterPath inner;
    inner.addEllipse(QPointF(0, 0), 33, 33);
    QPainterPath bar;
    bar.addRect(QRectF(-50, -8.5, 100, 17));
    bar = QTransform().rotate(-45).map(bar).intersected(inner);
    return fitPath(outer.subtracted(inner).united(bar), QRectF(-0.5, -0.5, 1, 1));
}

QPainterPath reverseSymbol() {
    return fitPath(arcArrow(25, 125, 50, 31).united(arcArrow(205, 125, 50, 31)), QRectF(-0.5, -0.5, 1, 1));
}

namespace {

double hash01(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps, so negative cells hash like any other. The low 24 bits divided by
    // 0xffffff give a value from 0 to 1.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffffu) / double(0xffffff);
}

double smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double valueNoise(double x, double y, std::uint32_t seed) {
    // floor, not a cast, so -0.3 falls in cell -1 with fraction 0.7.
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const double tx = smooth(x - xi);
    const double ty = smooth(y - yi);
    const double a = hash01(xi, yi, seed);
    const double b = hash01(xi + 1, yi, seed);
    const double c = hash01(xi, yi + 1, seed);
    const double d = hash01(xi + 1, yi + 1, seed);
    // Blends the four corner values along x on both rows, then along y. At whole-number points it
    // returns the corner hash exactly.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0;
    double amp = 1;
    double norm = 0;
    // Each octave multiplies the frequency by 2.03, halves the weight and moves the seed on by
    // 101.
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    // Dividing by the summed weights keeps the result in [0, 1]: three octaves give 1 + 0.5 + 0.25
    // = 1.75.
    return sum / norm;
}

QImage newImage(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

bool save(const QImage& image, const std::filesystem::path& file) {
    const QString name = QString::fromStdString(file.string());
    QImageWriter writer(name);
    // Only a lowercase ".png" extension gives PNG. Any other name is written as JPEG.
    if (file.extension() == ".png") {
        writer.setFormat("png");
        return writer.write(image);
    }
    writer.setFormat("jpeg");
    writer.setQuality(90);
    // JPEG has no transparency: anything left transparent becomes white, not black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    p.end();
    return writer.write(flat);
}

}  // namespace kez::artgen
