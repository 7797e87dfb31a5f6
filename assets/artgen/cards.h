#pragma once

#include "paint.h"

#include <QSize>

#include <string>
#include <vector>

namespace kez::artgen {

// Twice the largest card element on the table (81 x 108 pixels), so that faces stay sharp
// on high-density screens and shrink cleanly to the small layout's 57 x 79.
inline constexpr QSize kCardSize{162, 216};

// What a face shows: the numbers 0..9, then Reverse, Skip, Draw two and Draw four, the
// order of the picture numbers 00..13.
enum class Symbol { N0, N1, N2, N3, N4, N5, N6, N7, N8, N9, Reverse, Skip, Draw2, Draw4, Wild, WildDraw4 };

QImage cardFace(Suit suit, Symbol symbol);
QImage cardBack();

struct NamedPicture {
    std::string file;
    QImage image;
};

// The 58 faces, "back.jpg" and "backrotate.jpg".
std::vector<NamedPicture> cardPictures();

// A disc cut in four quarters, one per colour, with each colour's shape mark when `marks`.
void drawWheel(QPainter& p, QPointF c, double radius, bool marks);

// A small fan of faces for the title and about pictures.
void drawCard(QPainter& p, const QImage& face, QPointF centre, double height, double angleDegrees);

}  // namespace kez::artgen
