// Prints the table window's figures: how exactly its pauses last and how much processor time
// the program uses while a computer seat waits, how long showCard takes with full hands, and
// how long a resize of the scaled table takes to lay out and paint.
//
//   QT_QPA_PLATFORM=offscreen build/tools/table_figures/kez-table-figures
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/game.h"
#include "engine/random.h"
#include "engine/start.h"
#include "ui/base/session.h"
#include "ui/table/table_window.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One pause of the game flow, timed from inside the flow.
kez::Task timedPause(kez::Pacer& pacer, double seconds, std::vector<double>& errorsMs, int& left) {
    const auto begin = std::chrono::steady_clock::now();
    co_await kez::PauseAwaiter{pacer, seconds};
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    errorsMs.push_back(took.count() - seconds * 1000.0);
    std::printf("pause %.1f s: %+.2f ms\n", seconds, errorsMs.back());
    if (--left == 0) QCoreApplication::exit(0);  // quit() would ask the table to close
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    kez::ui::Session session;
    session.programFolder = dir.path().toStdString();
    session.dataFolder = session.programFolder;
    kez::GameState loaded;
    kez::Mt19937Random random(5);
    kez::ui::TableWindow table(session, random, loaded);
    table.layoutTable(1024, 768);
    table.show();

    // Pauses one after another, the lengths a computer turn uses at "Slower".
    std::vector<double> errorsMs;
    const std::vector<double> lengths{0.5, 1.0, 1.5, 1.0, 0.5, 1.5, 1.0, 1.0};
    int left = static_cast<int>(lengths.size());
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    double delay = 0;
    for (double seconds : lengths) {
        // Started in sequence, as a flow waits one pause after another.
        QTimer::singleShot(static_cast<int>(delay * 1000), [&table, seconds, &errorsMs, &left] {
            timedPause(table.pacer(), seconds, errorsMs, left).start();
        });
        delay += seconds + 0.05;
    }
    QApplication::exec();
    const double cpu = cpuSeconds() - cpuBefore;
    const double wallSeconds = wall.elapsed() / 1000.0;
    double worst = 0;
    for (double e : errorsMs) worst = std::max(worst, std::abs(e));
    std::printf("pauses: %zu, worst deviation %.2f ms, median %.2f ms\n", errorsMs.size(), worst, median(errorsMs));
    std::printf("processor while waiting: %.3f s over %.1f s = %.2f %% of one core\n", cpu, wallSeconds,
                100.0 * cpu / wallSeconds);

    // showCard with the human holding 37 cards and the other 51 in the computer hands.
    kez::Game& game = table.game();
    kez::resetGame(game);
    kez::StartOptions options;
    options.names = {"", "Ann", "", "", ""};
    kez::startGame(game, options);
    kez::GameState& s = game.state;
    for (int c = 1; c <= kez::kCardCount; ++c)
        s.cardLoc[c] = static_cast<std::int16_t>(c <= 37 ? int(kez::Hand1) : 2 + c % 3);
    std::vector<double> showMs;
    for (int k = 0; k < 400; ++k) {
        // Alternate two hands so every call redraws the slots that changed.
        const std::int16_t first = s.cardLoc[1];
        s.cardLoc[1] = static_cast<std::int16_t>(s.cardLoc[40]);
        s.cardLoc[40] = first;
        QElapsedTimer t;
        t.start();
        table.port().showCard();
        showMs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("showCard, 37 + 51 cards in the hands: median %.3f ms, worst %.3f ms\n", median(showMs),
                *std::max_element(showMs.begin(), showMs.end()));

    // A resize of the scaled table: layout and a full paint.
    table.layoutTable(1280, 720);
    std::vector<double> resizeMs;
    for (int k = 0; k < 60; ++k) {
        QElapsedTimer t;
        t.start();
        table.resize(k % 2 == 0 ? QSize(1280, 690) : QSize(900, 600));
        QApplication::processEvents();
        table.repaint();
        resizeMs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("resize of the scaled table, laid out and painted: median %.2f ms, worst %.2f ms\n",
                median(resizeMs), *std::max_element(resizeMs.begin(), resizeMs.end()));
    return 0;
}
