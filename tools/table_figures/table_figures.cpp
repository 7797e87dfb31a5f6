// Prints the table window's figures: how exactly its pauses last and how much processor time
// the program uses while a computer seat waits, how long showCard takes with full hands, how
// long a resize of the scaled table takes to lay out and paint, and how the cards move: frames
// painted a second while they move, the longest frame, the processor while the table waits for
// the person and during computer turns at "Slower", with a picture of the table mid-deal.
//
//   QT_QPA_PLATFORM=offscreen build/tools/table_figures/kez-table-figures
//   xvfb-run -s "-screen 0 1024x768x24" build/tools/table_figures/kez-table-figures [mid-move.png]
//
// The moving cards need the built program's pictures: the program folder is the build folder
// two levels above the tool.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/game.h"
#include "engine/random.h"
#include "engine/start.h"
#include "ui/assist/assist.h"
#include "ui/assist/demo_driver.h"
#include "ui/base/session.h"
#include "ui/table/card_motion.h"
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

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` or `capMs`, looking every 50 ms.
template <typename Done>
void runUntil(Done done, int capMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < capMs) runFor(50);
}

void printFrames(const char* what, const kez::ui::CardMotion::Frames& f) {
    std::printf("%s: %d frames in %.0f ms of motion = %.1f frames a second, longest frame %.1f ms\n", what, f.painted,
                f.movingMs, f.movingMs > 0 ? 1000.0 * f.painted / f.movingMs : 0.0, f.longestGapMs);
}

// The deal and the first turns of a demo game at "Slower", with every card moving at Normal.
void motionFigures(const char* screenshot) {
    QTemporaryDir data;
    kez::ui::Session session;
    session.programFolder = QDir(QCoreApplication::applicationDirPath() + "/../..").absolutePath().toStdString();
    session.dataFolder = data.path().toStdString();
    if (!std::filesystem::exists(session.programFolder / "back.jpg")) {
        std::printf("motion: no pictures in %s, nothing moves\n", session.programFolder.string().c_str());
        return;
    }
    kez::GameState loaded;
    kez::Mt19937Random random(9);
    kez::ui::TableWindow table(session, random, loaded);
    table.layoutTable(1024, 768);
    table.show();
    table.chooseAnimation(kez::ui::Animation::Normal);
    table.clickSpeed(1);
    runFor(500);
    kez::ui::CardMotion& motion = table.port().motion();

    // The demo plays the person's seat, so the computer seats' turns come one after another.
    kez::Game& game = table.game();
    kez::ui::DemoDriver& demo = table.assist().demo();
    if (!demo.start()) {
        std::printf("motion: the demo did not start\n");
        return;
    }
    // The picture a little into the deal.
    runFor(450);
    if (screenshot != nullptr) {
        table.grab().save(QString::fromLocal8Bit(screenshot));
        std::printf("picture of the table mid-deal: %s\n", screenshot);
    }
    runUntil([&] { return !motion.moving(); }, 5000);
    printFrames("the deal", motion.frames());

    motion.resetFrames();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(30000);
    const double turnCpu = cpuSeconds() - cpuBefore;
    const double turnWall = wall.elapsed() / 1000.0;
    demo.stop();
    printFrames("30 s of a demo game", motion.frames());
    std::printf("processor during the demo game at Slower: %.3f s over %.1f s = %.2f %% of one core\n", turnCpu,
                turnWall, 100.0 * turnCpu / turnWall);

    // Stopped at the person's turn, the table waits.
    runUntil([&] { return game.state.whoseTurn == 1 && table.pacer().pendingCount() == 0; }, 60000);
    runUntil([&] { return !motion.moving(); }, 2000);
    const double idleBefore = cpuSeconds();
    runFor(3000);
    std::printf("processor while the table waits for the person: %.3f s over 3.0 s = %.2f %% of one core\n",
                cpuSeconds() - idleBefore, 100.0 * (cpuSeconds() - idleBefore) / 3.0);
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

    motionFigures(argc > 1 ? argv[1] : nullptr);
    return 0;
}
