/*
 * Drives the demo series and reports on it. start hands the table's demo driver the number of
 * games and gameEnded as the callback. After each game, gameEnded empties the table and records a
 * Footprint. After the last game it queues finish, which works out the range of each figure over
 * all games, prints them and ends the application with the verdict.
 */
#include "ui/program/demo_soak.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "ui/assist/assist.h"
#include "ui/assist/demo_driver.h"
#include "ui/table/table_window.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#endif

namespace kez::ui {

namespace {

// On Linux it reads the VmRSS line of /proc/self/status, which is already in kB; std::stol skips
// the blanks after the colon and stops at " kB". On Windows it converts the working set from
// bytes. Elsewhere, or when nothing is found, it gives -1.
long residentKb() {
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
#elif defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return static_cast<long>(counters.WorkingSetSize / 1024);
#endif
    return -1;
}

// For example, 51200 kB prints as "50.0", and -1 prints as "?".
QString megabytes(long kb) { return kb < 0 ? QStringLiteral("?") : QString::number(kb / 1024.0, 'f', 1); }

}  // namespace

Footprint measureFootprint(const TableWindow& table) {
    Footprint f;
    f.residentKb = residentKb();
    // The style's own animations come and go with the button it fades, whatever the game did.
    auto count = [](const QObject* root) {
        int n = 0;
        for (const QObject* o : root->findChildren<QObject*>()) n += qobject_cast<const QAbstractAnimation*>(o) ? 0 : 1;
        return n;
    };
    // Only parentless windows are counted from the top, because findChildren is recursive and
    // already reaches windows that have a parent. Each one counts itself plus its descendants.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->parent() == nullptr) f.objects += 1 + count(window);
    // Objects parented to the application rather than to a window are counted here.
    f.objects += count(qApp);
    // A timer that exists but is stopped is not counted, so only the table's running timers add
    // up.
    for (const QTimer* timer : table.findChildren<QTimer*>()) f.timers += timer->isActive() ? 1 : 0;
    f.pictures = table.cachedPictureCount();
    return f;
}

DemoSoak::DemoSoak(TableWindow& table, int games) : table_(table), games_(games) {}

void DemoSoak::start() {
    clock_.start();
    // One footprint is recorded per game.
    footprints_.reserve(static_cast<std::size_t>(games_));
    if (!table_.assist().demo().startSeries(games_, [this](int played) { gameEnded(played); })) {
        std::fputs("kez: the demo could not start: a game is in progress\n", stderr);
        QApplication::exit(1);
    }
}

void DemoSoak::gameEnded(int played) {
    // Measured on an empty table, as the next game finds it.
    table_.resetTable();
    footprints_.push_back(measureFootprint(table_));
    // Exits from the event loop, after the driver has returned from its step.
    if (played == games_) QTimer::singleShot(0, this, &DemoSoak::finish);
}

void DemoSoak::finish() {
    // finish is queued only after gameEnded has pushed a footprint, so front and back exist.
    const Footprint& first = footprints_.front();
    const Footprint& last = footprints_.back();
    int mostTimers = 0, fewestObjects = first.objects, mostObjects = first.objects;
    int fewestPictures = first.pictures, mostPictures = first.pictures;
    for (const Footprint& f : footprints_) {
        mostTimers = std::max(mostTimers, f.timers);
        fewestObjects = std::min(fewestObjects, f.objects);
        mostObjects = std::max(mostObjects, f.objects);
        fewestPictures = std::min(fewestPictures, f.pictures);
        mostPictures = std::max(mostPictures, f.pictures);
    }
    // Memory is reported but not judged: only the object and picture counts must be identical
    // after every game.
    const bool level = fewestObjects == mostObjects && fewestPictures == mostPictures;
    const int violations = table_.assist().demo().violationCount();
    QString report = QStringLiteral("live objects after every game: %1 to %2 (after game 1: %3, after game %4: %5)\n"
                                    "pictures kept after every game: %6 to %7\n"
                                    "timers running between games: at most %8\n")
                         .arg(fewestObjects)
                         .arg(mostObjects)
                         .arg(first.objects)
                         .arg(games_)
                         .arg(last.objects)
                         .arg(fewestPictures)
                         .arg(mostPictures)
                         .arg(mostTimers);
    if (games_ >= 10)
        report += QStringLiteral("resident memory after game 10: %1 MB\n").arg(megabytes(footprints_[9].residentKb));
    // Both %1 markers take games_.
    report += QStringLiteral("%1 games, %2 invariant violations, %3 s, resident memory %4 MB after game 1, %5 MB after "
                             "game %1\n")
                  .arg(games_)
                  .arg(violations)
                  .arg(clock_.elapsed() / 1000.0, 0, 'f', 1)
                  .arg(megabytes(first.residentKb), megabytes(last.residentKb));
    std::fputs(report.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    QApplication::exit(violations == 0 && level && mostTimers == 0 ? 0 : 1);
}

}  // namespace kez::ui
