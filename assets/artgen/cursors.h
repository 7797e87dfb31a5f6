#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <string>
#include <vector>

namespace kez::artgen {

struct CursorPicture {
    std::string file;
    QImage image;    // 32 x 32 with alpha
    QPoint hotspot;  // the pixel that points
};

// "point.cur" (a card may be selected), "no.cur" (nothing to do here now) and
// "noname.cur" (a card may be taken from the deck).
std::vector<CursorPicture> cursorPictures();

// A Windows cursor file: an icon directory of type 2 with one entry, whose planes and
// bit-count fields hold the hotspot, and one 32-bit DIB with its AND mask.
QByteArray encodeCursor(const QImage& image, QPoint hotspot);

}  // namespace kez::artgen
