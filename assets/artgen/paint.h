#pragma once
// Small drawing vocabulary shared by every picture of the generator.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <filesystem>

namespace kez::artgen {

// The four colours of the pack, in card-number order, and the wild "colour".
enum class Suit { Blue, Green, Red, Yellow, Wild };

struct SuitLook {
    QColor base;    // the panel colour
    QColor light;   // top of the panel gradient
    QColor dark;    // bottom of the panel gradient
    QColor tint;    // the large shape behind the symbol
};

SuitLook lookOf(Suit suit);

// Every colour carries a shape of its own so that the colours can be told apart without
// seeing colour: blue a circle, green a triangle, red a diamond, yellow a star.
// The path is centred on the origin and fits a square of side 1.
QPainterPath shapeMark(Suit suit);

// A glyph run as a path, scaled to fill `box` while keeping its proportions.
QPainterPath textPath(const QString& text, const QRectF& box, int weight = QFont::Black);

// Scales and moves `path` so that its bounds fill `box`, keeping proportions.
QPainterPath fitPath(const QPainterPath& path, const QRectF& box);

// Fills a path with a dark rim around it, which keeps white symbols readable on light
// colours such as yellow and on any table surface.
void drawOutlined(QPainter& p, const QPainterPath& path, const QColor& fill,
                  const QColor& rim, double rimWidth);

// Deterministic smooth noise in [0, 1]: the textures look the same on every build.
double valueNoise(double x, double y, std::uint32_t seed);
double fractalNoise(double x, double y, std::uint32_t seed, int octaves);

// A curved band from `startDegrees` over `spanDegrees` (counterclockwise when positive,
// Qt's angle convention) between radii `outer` and `inner`, with an arrowhead at its end.
QPainterPath arcArrow(double startDegrees, double spanDegrees, double outer, double inner);

// The Skip symbol (a ring with a bar: no entry for the next player) and the Reverse
// symbol (two arrows chasing each other round a circle), centred, side 1.
QPainterPath skipSymbol();
QPainterPath reverseSymbol();

QImage newImage(int width, int height, const QColor& fill = Qt::transparent);

// Writes a JPEG at quality 90 (or a PNG for names ending in .png); returns false on failure.
bool save(const QImage& image, const std::filesystem::path& file);

}  // namespace kez::artgen
