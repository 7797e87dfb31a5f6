#pragma once
// Windows cursor files (.cur) with their hotspots. Qt decodes the picture of an icon file
// but drops a cursor's hotspot, so the file is read here.

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPoint>

#include <filesystem>
#include <optional>

namespace kez::ui {

struct CursorFile {
    QImage image;    // ARGB32, the first picture of the file
    QPoint hotspot;  // the pixel that points, inside the picture
};

// The first picture of a cursor file and its hotspot: an uncompressed DIB of 1, 4, 8, 24 or
// 32 bits per pixel with its AND mask, or an embedded PNG. Nothing for anything malformed.
std::optional<CursorFile> parseCursor(const QByteArray& bytes);
std::optional<CursorFile> readCursorFile(const std::filesystem::path& file);

// The cursor of a file; the standard arrow when the file is missing or unreadable.
QCursor loadCursor(const std::filesystem::path& file);

}  // namespace kez::ui
