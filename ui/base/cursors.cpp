/*
 * Parses the bytes of a cursor file: it checks the directory header, takes the hotspot, size and
 * offset of the first entry only, and decodes that entry either with Qt when it begins like a PNG
 * file or with decodeDib otherwise. Any inconsistency gives nothing. readCursorFile reads at most
 * a megabyte from disk before parsing, and loadCursor turns the result into a QCursor, falling
 * back to the arrow. The little-endian readers do no bounds checks, so every caller checks sizes
 * before reading.
 */
#include "ui/base/cursors.h"

#include <QFile>
#include <QPixmap>

#include <cstdint>

namespace kez::ui {
namespace {

// The directory header holds three 16-bit fields (reserved, type, count), read at 0, 2 and 4; the
// first 16-byte entry follows it at offset 6.
constexpr qsizetype kDirSize = 6;
constexpr qsizetype kEntrySize = 16;
// The largest side accepted, for DIB and PNG pictures alike.
constexpr int kMaxSide = 256;

std::uint32_t read16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8);
}

std::uint32_t read32(const QByteArray& b, qsizetype at) { return read16(b, at) | (read16(b, at + 2) << 16); }

// The bits are reinterpreted, so a stored 0xFFFFFFFF becomes -1; the checks below reject such
// negative widths and heights.
std::int32_t readSigned32(const QByteArray& b, qsizetype at) { return static_cast<std::int32_t>(read32(b, at)); }

// A DIB as icon files store it: the header's height counts the colour rows and the mask
// rows together, rows run bottom-up, each row padded to four bytes.
std::optional<QImage> decodeDib(const QByteArray& dib) {
    if (dib.size() < 40 || read32(dib, 0) < 40) {
        return std::nullopt;
    }
    const std::uint32_t headerSize = read32(dib, 0);
    const std::int32_t width = readSigned32(dib, 4);
    // A 32 by 32 cursor stores 64 here. An odd value cannot split evenly into colour rows and mask
    // rows, so it is rejected.
    const std::int32_t doubleHeight = readSigned32(dib, 8);
    const std::uint32_t bpp = read16(dib, 14);
    const std::uint32_t compression = read32(dib, 16);
    std::uint32_t colours = read32(dib, 32);
    if (width <= 0 || width > kMaxSide || doubleHeight <= 0 || doubleHeight % 2 != 0 ||
        doubleHeight / 2 > kMaxSide || compression != 0) {
        return std::nullopt;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        return std::nullopt;
    }
    const int height = doubleHeight / 2;
    // A palette count of zero means a full palette: 4 bits per pixel give 16 entries. Pictures
    // above 8 bits per pixel use no palette.
    if (bpp <= 8 && colours == 0) {
        colours = 1u << bpp;
    }
    if (bpp > 8) {
        colours = 0;
    }
    if (colours > 256 || headerSize > static_cast<std::uint32_t>(dib.size())) {
        return std::nullopt;
    }
    const qsizetype paletteAt = headerSize;
    const qsizetype pixelsAt = paletteAt + qsizetype(colours) * 4;
    // Rows are padded to four bytes. A width of 10 at 4 bits per pixel gives 40 bits, and (40 +
    // 31) / 32 * 4 = 8 bytes. The 1-bit mask of the same width takes 4 bytes.
    const qsizetype stride = ((qsizetype(width) * bpp + 31) / 32) * 4;
    const qsizetype maskStride = ((qsizetype(width) + 31) / 32) * 4;
    const qsizetype maskAt = pixelsAt + stride * height;
    // This single check covers every later read, because the palette lies before the pixels and
    // the mask comes last.
    if (maskAt + maskStride * height > dib.size()) {
        return std::nullopt;
    }

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so image row 0 comes from the last stored row.
        const qsizetype row = pixelsAt + stride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb pixel = 0;
            if (bpp == 32) {
                const qsizetype at = row + qsizetype(x) * 4;
                // Pixels are stored as blue, green, red, then alpha.
                pixel = qRgba(static_cast<std::uint8_t>(dib[at + 2]), static_cast<std::uint8_t>(dib[at + 1]),
                              static_cast<std::uint8_t>(dib[at]), static_cast<std::uint8_t>(dib[at + 3]));
                anyAlpha = anyAlpha || qAlpha(pixel) != 0;
            } else if (bpp == 24) {
                const qsizetype at = row + qsizetype(x) * 3;
                pixel = qRgb(static_cast<std::uint8_t>(dib[at + 2]), static_cast<std::uint8_t>(dib[at + 1]),
                             static_cast<std::uint8_t>(dib[at]));
            } else {
                const qsizetype bit = qsizetype(x) * bpp;
                const auto byte = static_cast<std::uint8_t>(dib[row + bit / 8]);
                // The highest bits come first. At 4 bits per pixel, x = 1 starts at bit 4, so the
                // shift is 8 - 4 - 4 = 0 and the low nibble is used.
                const std::uint32_t index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // An index outside the palette fails the whole picture rather than reading past
                // the palette.
                if (index >= colours) {
                    return std::nullopt;
                }
                const qsizetype at = paletteAt + qsizetype(index) * 4;
                pixel = qRgb(static_cast<std::uint8_t>(dib[at + 2]), static_cast<std::uint8_t>(dib[at + 1]),
                             static_cast<std::uint8_t>(dib[at]));
            }
            out[x] = pixel;
        }
    }
    // Without alpha bytes the AND mask says which pixels are see-through.
    if (!anyAlpha) {
        for (int y = 0; y < height; ++y) {
            const qsizetype row = maskAt + maskStride * (height - 1 - y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const bool clear = (static_cast<std::uint8_t>(dib[row + x / 8]) >> (7 - x % 8)) & 1;
                // A set mask bit makes the pixel fully transparent. Any other pixel gets full
                // alpha, including 32-bit pixels whose alpha bytes were all zero.
                out[x] = clear ? qRgba(0, 0, 0, 0) : (out[x] | 0xff000000u);
            }
        }
    }
    return image;
}

}  // namespace

std::optional<CursorFile> parseCursor(const QByteArray& bytes) {
    // The reserved field must be 0 and the type must be 2. The count must be nonzero, but only the
    // first entry is ever read.
    if (bytes.size() < kDirSize + kEntrySize || read16(bytes, 0) != 0 || read16(bytes, 2) != 2 ||
        read16(bytes, 4) == 0) {
        return std::nullopt;
    }
    const qsizetype entry = kDirSize;
    // In this entry, the two fields at +4 and +6 are taken as the hotspot's x and y.
    const QPoint hotspot(static_cast<int>(read16(bytes, entry + 4)), static_cast<int>(read16(bytes, entry + 6)));
    const qint64 size = read32(bytes, entry + 8);
    const qint64 offset = read32(bytes, entry + 12);
    // Offset and size are widened to 64 bits, so their sum cannot overflow. The picture must start
    // past the first entry and end within the file.
    if (offset < kDirSize + kEntrySize || size <= 0 || offset + size > bytes.size()) {
        return std::nullopt;
    }
    const QByteArray data = bytes.mid(offset, size);
    std::optional<QImage> image;
    if (data.startsWith("\x89PNG\r\n\x1a\n")) {
        QImage png = QImage::fromData(data, "PNG");
        if (!png.isNull() && png.width() <= kMaxSide && png.height() <= kMaxSide) {
            image = png.convertToFormat(QImage::Format_ARGB32);
        }
    } else {
        image = decodeDib(data);
    }
    // The hotspot must lie inside the picture: (32, 0) fails for a picture 32 pixels wide.
    if (!image || !image->rect().contains(hotspot)) {
        return std::nullopt;
    }
    return CursorFile{*image, hotspot};
}

std::optional<CursorFile> readCursorFile(const std::filesystem::path& file) {
    QFile f(QString::fromStdU16String(file.u16string()));
    // No cursor is anywhere near a megabyte; a larger file is not one.
    if (!f.open(QIODevice::ReadOnly) || f.size() > (1 << 20)) {
        return std::nullopt;
    }
    return parseCursor(f.readAll());
}

QCursor loadCursor(const std::filesystem::path& file) {
    const std::optional<CursorFile> cursor = readCursorFile(file);
    if (!cursor) {
        return QCursor(Qt::ArrowCursor);
    }
    // The hotspot goes with the pixmap, so the pointing pixel matches the file.
    return QCursor(QPixmap::fromImage(cursor->image), cursor->hotspot.x(), cursor->hotspot.y());
}

}  // namespace kez::ui
