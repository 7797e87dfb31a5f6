// kez-artgen: draws every picture and cursor the game loads from its folder.
//
//   kez-artgen <program-folder> [--contact-sheet <file.png>]
//   kez-artgen --icons <folder> <size>...
//
// The contact sheet shows every face and back at the table's large and small card sizes,
// read back from the JPEG files just written, so a person can judge the set at a glance.
// The icons are not part of the program folder: they go to the desktop's icon theme, one
// PNG per size, named <size>.png.

#include "cards.h"
#include "cursors.h"
#include "icon.h"
#include "pictures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace kez::artgen;

namespace {

QImage load(const fs::path& file) { return QImage(QString::fromStdString(file.string())); }

QImage shrink(const QImage& image, QSize size) {
    // Ignoring the aspect ratio makes each picture fill its cell exactly.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void label(QPainter& p, QPointF at, const QString& text, int pixelSize = 18) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(at, text);
}

// One row per colour (pictures 00..13), then the wild cards and the backs.
int drawFaces(QPainter& p, const fs::path& folder, int top, QSize card, const QString& title) {
    label(p, QPointF(16, top + 22), title);
    top += 34;
    const int gap = 8;
    const char* prefixes[] = {"blu", "grn", "red", "yel"};
    for (int row = 0; row < 4; ++row) {
        for (int n = 0; n <= 13; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "%s%02d.jpg", prefixes[row], n);
            // Large cells sit 89 apart, so picture 13 spans x 1173..1254, inside the 1278-wide
            // sheet.
            p.drawImage(16 + n * (card.width() + gap), top + row * (card.height() + gap),
                        shrink(load(folder / name), card));
        }
    }
    top += 4 * (card.height() + gap);
    int x = 16;
    for (const char* name : {"sdr4.jpg", "frb.jpg", "back.jpg"}) {
        p.drawImage(x, top, shrink(load(folder / name), card));
        x += card.width() + gap;
    }
    // The turned back needs the transposed cell, 108 x 81 at the large size.
    p.drawImage(x, top, shrink(load(folder / "backrotate.jpg"), card.transposed()));
    x += card.height() + 3 * gap;
    // A hand as the table lays it: each card shows a strip at its right, the left one on top.
    const int step = card.width() == 81 ? 24 : 16;
    const char* hand[] = {"blu03.jpg", "blu11.jpg", "grn03.jpg", "grn12.jpg", "red06.jpg", "red09.jpg",
                          "red10.jpg", "yel00.jpg", "yel13.jpg", "sdr4.jpg", "frb.jpg"};
    // Painted from last to first, so each earlier card covers the next and only right-hand strips
    // show.
    for (int i = static_cast<int>(std::size(hand)) - 1; i >= 0; --i) {
        p.drawImage(x + i * step, top, shrink(load(folder / hand[i]), card));
    }
    return top + card.height() + 24;
}

bool writeContactSheet(const fs::path& folder, const fs::path& sheetFile) {
    const QSize large(81, 108);
    const QSize small(57, 79);
    // The width fits 14 large cells: 32 + 14 x 89 = 1278. The 2200 height is a margin that is
    // cropped at the end.
    QImage sheet = newImage(16 * 2 + 14 * (large.width() + 8), 2200, QColor(0, 120, 48));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int top = drawFaces(p, folder, 0, large, QStringLiteral("Large table: 81 x 108"));
    top = drawFaces(p, folder, top, small, QStringLiteral("Small table: 57 x 79"));

    label(p, QPointF(16, top + 22), QStringLiteral("Table pictures at their large-table size"));
    top += 34;
    struct Item {
        const char* file;
        QSize size;
    };
    const Item items[] = {{"draw.jpg", {41, 41}},      {"skip.jpg", {41, 41}},    {"reverse.jpg", {41, 41}},
                          {"cw.jpg", {33, 33}},        {"ccw.jpg", {33, 33}},     {"marah.jpg", {97, 89}},
                          {"turnarrow.png", {33, 25}}, {"onecard.png", {89, 105}}, {"prize.png", {89, 113}},
                          {"aiding.png", {153, 97}},   {"about.jpg", {160, 160}}};
    int x = 16;
    for (const Item& item : items) {
        p.drawImage(x, top, shrink(load(folder / item.file), item.size));
        x += item.size.width() + 12;
    }
    // A fixed row height of 170 clears the tallest item, the 160-high about picture.
    top += 170;
    x = 16;
    for (const char* name : {"carpet.jpg", "wood.jpg", "glassybig.jpg", "bathtile1big.jpg", "brick.jpg"}) {
        p.drawImage(x, top, shrink(load(folder / name), QSize(206, 149)));
        x += 206 + 12;
    }
    top += 149 + 12;
    p.drawImage(16, top, shrink(load(folder / "montage.jpg"), QSize(320, 240)));
    // shuffle.jpg is drawn at its own size, not shrunk.
    p.drawImage(16 + 332, top, load(folder / "shuffle.jpg"));
    p.end();
    // Crops below the montage: 240 high plus a 12-pixel margin.
    return save(sheet.copy(0, 0, sheet.width(), top + 252), sheetFile);
}

bool writeCursor(const CursorPicture& cursor, const fs::path& folder) {
    QFile file(QString::fromStdString((folder / cursor.file).string()));
    const QByteArray bytes = encodeCursor(cursor.image, cursor.hotspot);
    // Fails if the file cannot be opened or fewer bytes are written than encoded.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each size is drawn afresh rather than scaled down from the largest, so that the small
// ones keep their one-pixel edges.
int writeIcons(const fs::path& folder, const QStringList& sizes) {
    fs::create_directories(folder);
    int failures = 0;
    for (const QString& text : sizes) {
        bool ok = false;
        const int size = text.toInt(&ok);
        // A size that does not parse or lies outside 16..1024 is reported and counted, and the
        // loop goes on with the remaining sizes.
        if (!ok || size < 16 || size > 1024) {
            std::fprintf(stderr, "kez-artgen: not an icon size: %s\n", qPrintable(text));
            ++failures;
        } else if (!save(appIcon(size), folder / (std::to_string(size) + ".png"))) {
            std::fprintf(stderr, "kez-artgen: cannot write the %d-pixel icon\n", size);
            ++failures;
        }
    }
    // Exit code 1 if any size failed, 0 otherwise.
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The icon mode needs a folder and at least one size.
    if (args.size() >= 4 && args[1] == QLatin1String("--icons")) {
        return writeIcons(args[2].toStdString(), args.mid(3));
    }
    // Otherwise there must be only the folder, or the folder followed by "--contact-sheet" and a
    // file; anything else prints usage and exits with 2.
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--contact-sheet"))) {
        std::fprintf(stderr, "usage: kez-artgen <program-folder> [--contact-sheet <file.png>]\n"
                             "       kez-artgen --icons <folder> <size>...\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    const fs::path folder = args[1].toStdString();
    fs::create_directories(folder);

    std::vector<NamedPicture> pictures = cardPictures();
    // Each group function is called and its pictures moved into the card list, so one loop writes
    // them all.
    for (auto* group : {&tablePictures, &surfacePictures, &windowPictures}) {
        for (NamedPicture& picture : (*group)()) {
            pictures.push_back(std::move(picture));
        }
    }
    int failures = 0;
    // A failed write is counted and the rest are still written.
    for (const NamedPicture& picture : pictures) {
        if (!save(picture.image, folder / picture.file)) {
            std::fprintf(stderr, "kez-artgen: cannot write %s\n", picture.file.c_str());
            ++failures;
        }
    }
    const std::vector<CursorPicture> cursors = cursorPictures();
    for (const CursorPicture& cursor : cursors) {
        if (!writeCursor(cursor, folder)) {
            std::fprintf(stderr, "kez-artgen: cannot write %s\n", cursor.file.c_str());
            ++failures;
        }
    }
    // The sheet comes after every picture is written, because it reads the JPEG files back from
    // the folder.
    if (args.size() == 4 && !writeContactSheet(folder, args[3].toStdString())) {
        std::fprintf(stderr, "kez-artgen: cannot write the contact sheet\n");
        ++failures;
    }
    std::printf("kez-artgen: %zu pictures and %zu cursors in %lld ms\n", pictures.size(), cursors.size(),
                static_cast<long long>(clock.elapsed()));
    // Exit code 1 if any file failed to write.
    return failures == 0 ? 0 : 1;
}
