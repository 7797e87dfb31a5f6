// Cursor files: the generated pointers load with their hotspots, every DIB depth a cursor
// file may use decodes to the right pixels, and malformed files are refused.

#include "ui/base/cursors.h"

#include <QFile>
#include <QPixmap>
#include <QtTest>

#include <cstdint>
#include <vector>

using kez::ui::CursorFile;
using kez::ui::loadCursor;
using kez::ui::parseCursor;
using kez::ui::readCursorFile;

namespace {

// The folder given at build time, where generatedCursors reads the cursor files the program ships.
const std::filesystem::path kProgramDir = KEZ_PROGRAM_DIR;

// Writes the low byte first, as the file format wants: 0x0102 becomes the bytes 02 01.
void put16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}
// Two 16-bit halves, low half first: 40 becomes 28 00 00 00.
void put32(QByteArray& b, std::int64_t v) {
    put16(b, static_cast<int>(v & 0xffff));
    put16(b, static_cast<int>((v >> 16) & 0xffff));
}

constexpr int kW = 4;
constexpr int kH = 2;

// A 4 x 2 cursor: pixels given as palette indexes, pixel (3, 0) see-through by the AND mask
// (and, for 32 bits with alpha, by its alpha byte).
QByteArray makeCursor(int bpp, bool alphaBytes, QPoint hotspot, const std::vector<QRgb>& palette,
                      const int (&index)[kH][kW]) {
    const bool indexed = bpp <= 8;
    // Each pixel row is padded to a multiple of four bytes: 4 pixels at 24 bits are 96 bits, (96 +
    // 31) / 32 = 3 words, so 12 bytes; at 4 bits it is 16 bits, so 4 bytes.
    const int stride = ((kW * bpp + 31) / 32) * 4;
    // The AND mask has one bit per pixel, so 4 bits, padded to a single four-byte row.
    const int maskStride = 4;
    QByteArray dib;
    // A 40-byte DIB header; the height is doubled because the colour picture and the AND mask are
    // stacked in one bitmap.
    put32(dib, 40);
    put32(dib, kW);
    put32(dib, 2 * kH);
    put16(dib, 1);
    put16(dib, bpp);
    // Compression 0, uncompressed; the "compressed" row in refusesMalformed sets this field to 1.
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    // The count of palette entries, written only for indexed depths.
    put32(dib, indexed ? static_cast<std::int64_t>(palette.size()) : 0);
    put32(dib, 0);
    if (indexed) {
        // Palette entries are stored blue, green, red, then a zero byte.
        for (QRgb c : palette) {
            dib.append(static_cast<char>(qBlue(c)));
            dib.append(static_cast<char>(qGreen(c)));
            dib.append(static_cast<char>(qRed(c)));
            dib.append('\0');
        }
    }
    // Rows go bottom-up, the last row of the picture first.
    for (int y = kH - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < kW; ++x) {
            const QRgb c = palette[index[y][x]];
            if (indexed) {
                const int bit = x * bpp;
                // Packs the leftmost pixel into the high bits: at 4 bits, x = 0 shifts by 4 into
                // the high nibble and x = 1 by 0 into the low nibble; at 1 bit, x = 3 shifts by 4.
                row[bit / 8] = static_cast<char>(row[bit / 8] | (index[y][x] << (8 - bpp - bit % 8)));
            } else {
                const int at = x * (bpp / 8);
                row[at] = static_cast<char>(qBlue(c));
                row[at + 1] = static_cast<char>(qGreen(c));
                row[at + 2] = static_cast<char>(qRed(c));
                if (bpp == 32) {
                    // With alphaBytes only pixel (3, 0) gets alpha 0; without them every alpha
                    // byte is 0, and decodesEveryDepth expects such a picture to come out opaque,
                    // with only the mask making (3, 0) see-through.
                    row[at + 3] = static_cast<char>(alphaBytes && !(x == 3 && y == 0) ? 255 : 0);
                }
            }
        }
        dib.append(row);
    }
    for (int y = kH - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        if (y == 0) {
            // 0x80 >> 3 is 0x10, the bit for pixel x = 3, since the leftmost pixel takes the high
            // bit; it is set only in the top row.
            row[0] = static_cast<char>(0x80 >> 3);
        }
        dib.append(row);
    }
    // The directory header: a reserved zero, type 2 for a cursor (the "icon, not cursor" row
    // patches this to 1), and one image.
    QByteArray file;
    put16(file, 0);
    put16(file, 2);
    put16(file, 1);
    file.append(static_cast<char>(kW));
    file.append(static_cast<char>(kH));
    file.append('\0');
    file.append('\0');
    // The cursor's hotspot sits in the directory entry at bytes 10 and 12, which the "hotspot
    // outside" row patches.
    put16(file, hotspot.x());
    put16(file, hotspot.y());
    put32(file, dib.size());
    // The picture starts at byte 22, the 6-byte header plus one 16-byte entry; the size above is
    // at byte 14 and this offset at byte 18.
    put32(file, 22);
    file.append(dib);
    return file;
}

const std::vector<QRgb> kColours{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 10, 20), qRgb(10, 180, 30),
                                 qRgb(20, 40, 220)};
// Pixel (3, 0) has index 1 but is masked out; kMonoIndex keeps to 0 and 1 for the two-colour
// palette.
constexpr int kColourIndex[kH][kW] = {{2, 3, 4, 1}, {0, 1, 2, 3}};
constexpr int kMonoIndex[kH][kW] = {{0, 1, 1, 0}, {1, 0, 0, 1}};

// The 32-bit cursor that every malformed row in refusesMalformed starts from and changes in one
// place.
QByteArray validCursor() { return makeCursor(32, true, QPoint(1, 1), kColours, kColourIndex); }

// Overwrites bytes in place, low byte first, at a given byte offset in the file.
void patch16(QByteArray& b, int at, int v) {
    b[at] = static_cast<char>(v & 0xff);
    b[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
void patch32(QByteArray& b, int at, std::int64_t v) {
    patch16(b, at, static_cast<int>(v & 0xffff));
    patch16(b, at + 2, static_cast<int>((v >> 16) & 0xffff));
}

}  // namespace

class TestCursors : public QObject {
    Q_OBJECT

private slots:
    void generatedCursors_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QPoint>("hotspot");
        // The hotspots the generator writes: the fingertip, the centre of the sign, the
        // tip of the arrow.
        QTest::newRow("point") << "point.cur" << QPoint(14, 2);
        QTest::newRow("no") << "no.cur" << QPoint(16, 16);
        QTest::newRow("noname") << "noname.cur" << QPoint(1, 1);
    }

    void generatedCursors() {
        QFETCH(QString, file);
        QFETCH(QPoint, hotspot);
        const std::filesystem::path path = kProgramDir / file.toStdString();
        const std::optional<CursorFile> cursor = readCursorFile(path);
        QVERIFY2(cursor.has_value(), qPrintable(file));
        QCOMPARE(cursor->hotspot, hotspot);
        // The generated pointers are 32 by 32, and at least one corner must be see-through.
        QCOMPARE(cursor->image.size(), QSize(32, 32));
        // The hotspot lies on the drawn picture, and the picture has see-through parts.
        QVERIFY(qAlpha(cursor->image.pixel(hotspot)) > 0);
        QVERIFY(qAlpha(cursor->image.pixel(31, 0)) == 0 || qAlpha(cursor->image.pixel(0, 31)) == 0);

        // Loading through the cursor path must keep the same hotspot and size as reading the file.
        const QCursor loaded = loadCursor(path);
        QCOMPARE(loaded.shape(), Qt::BitmapCursor);
        QCOMPARE(loaded.hotSpot(), hotspot);
        QCOMPARE(loaded.pixmap().size(), QSize(32, 32));
    }

    void decodesEveryDepth_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mono");
        QTest::newRow("1 bit") << makeCursor(1, false, {2, 1}, {kColours[0], kColours[1]}, kMonoIndex) << true;
        QTest::newRow("4 bits") << makeCursor(4, false, {2, 1}, kColours, kColourIndex) << false;
        QTest::newRow("8 bits") << makeCursor(8, false, {2, 1}, kColours, kColourIndex) << false;
        QTest::newRow("24 bits") << makeCursor(24, false, {2, 1}, kColours, kColourIndex) << false;
        QTest::newRow("32 bits, alpha") << makeCursor(32, true, {2, 1}, kColours, kColourIndex) << false;
        QTest::newRow("32 bits, mask only") << makeCursor(32, false, {2, 1}, kColours, kColourIndex) << false;
    }

    // Every depth must decode to the same colours: each palette colour made opaque, except the
    // masked pixel (3, 0), which must have alpha 0.
    void decodesEveryDepth() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mono);
        const std::optional<CursorFile> cursor = parseCursor(bytes);
        QVERIFY(cursor.has_value());
        QCOMPARE(cursor->hotspot, QPoint(2, 1));
        QCOMPARE(cursor->image.size(), QSize(kW, kH));
        const auto& index = mono ? kMonoIndex : kColourIndex;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const QRgb got = cursor->image.pixel(x, y);
                if (x == 3 && y == 0) {
                    QCOMPARE(qAlpha(got), 0);
                } else {
                    QCOMPARE(got, kColours[index[y][x]] | 0xff000000u);
                }
            }
        }
    }

    void refusesMalformed_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = validCursor();
        // Checking that the unchanged cursor parses shows that each refused row is refused only
        // because of its one edit.
        QVERIFY(parseCursor(good).has_value());
        auto changed = [&](auto edit) {
            QByteArray b = good;
            edit(b);
            return b;
        };
        QTest::newRow("empty") << QByteArray();
        // Only the 22 bytes of directory and entry, with no picture after them.
        QTest::newRow("header only") << good.left(22);
        QTest::newRow("icon, not cursor") << changed([](QByteArray& b) { patch16(b, 2, 1); });
        QTest::newRow("no images") << changed([](QByteArray& b) { patch16(b, 4, 0); });
        // The picture offset at byte 18 is set to 1 << 20, far past the file's end.
        QTest::newRow("picture past the end") << changed([](QByteArray& b) { patch32(b, 18, 1 << 20); });
        QTest::newRow("picture inside the directory") << changed([](QByteArray& b) { patch32(b, 18, 4); });
        QTest::newRow("truncated picture") << good.left(good.size() - 5);
        // Width and height lie 4 and 8 bytes into the DIB header; a height of 3 can't be split
        // into a picture and a mask of equal height.
        QTest::newRow("zero width") << changed([](QByteArray& b) { patch32(b, 22 + 4, 0); });
        QTest::newRow("odd height") << changed([](QByteArray& b) { patch32(b, 22 + 8, 3); });
        QTest::newRow("huge") << changed([](QByteArray& b) { patch32(b, 22 + 4, 100000); });
        QTest::newRow("compressed") << changed([](QByteArray& b) { patch32(b, 22 + 16, 1); });
        // 16 bits is a depth the decoder must refuse.
        QTest::newRow("16 bits") << changed([](QByteArray& b) { patch16(b, 22 + 14, 16); });
        // A hotspot x of 4 lies one past the last column of the 4-pixel-wide picture.
        QTest::newRow("hotspot outside") << changed([](QByteArray& b) { patch16(b, 10, 4); });
        // A two-colour palette, while kColourIndex uses indexes up to 4.
        QTest::newRow("palette index past the palette")
            << makeCursor(4, false, {0, 0}, {kColours[0], kColours[1]}, kColourIndex);
    }

    void refusesMalformed() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!parseCursor(bytes).has_value());
    }

    // Both a file of plain text and a file that does not exist fall back to the arrow pointer.
    void unreadableFileGivesTheStandardPointer() {
        QTemporaryDir dir;
        const std::filesystem::path garbage = std::filesystem::path(dir.path().toStdString()) / "bad.cur";
        QFile f(QString::fromStdString(garbage.string()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a cursor at all, just some text");
        f.close();
        for (const auto& path : {garbage, garbage.parent_path() / "missing.cur"}) {
            QCOMPARE(loadCursor(path).shape(), Qt::ArrowCursor);
        }
    }
};

QTEST_MAIN(TestCursors)
#include "tst_cursors.moc"
