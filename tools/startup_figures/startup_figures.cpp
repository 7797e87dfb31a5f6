// Prints how long the program takes from launch to its start-up window on screen, and how
// much resident memory it holds after a whole rated game played through the table window,
// each beside an empty Qt main window started the same way in the same run, for a screen of
// 1024 x 768 and one of 1280 x 720.
//
//   xvfb-run -s "-screen 0 1280x1024x24" build/tools/startup_figures/kez-startup-figures [runs]
//
// The launch is measured from outside: this program starts itself as a child, which sets up
// exactly what the program's main does and reports the moment its first window is first
// painted; both read the same monotonic clock. The two kinds of child take turns, so a busy
// moment of the machine falls on both alike.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QMainWindow>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ai/card_choice.h"
#include "engine/human.h"
#include "engine/random.h"
#include "storage/data_files.h"
#include "ui/program/command_line.h"
#include "ui/program/frm_montage.h"
#include "ui/dialogs/frm_new_game.h"
#include "ui/base/session.h"
#include "ui/table/table_window.h"

extern char** environ;

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            std::printf("shown %lld\n", nowNs());
            std::fflush(stdout);
        }
        return QObject::eventFilter(watched, event);
    }
    bool seen = false;
};

int slotOf(const kez::GameState& s, kez::Card card) {
    int slot = 0;
    for (int c = 1; c <= card; ++c) slot += s.cardLoc[c] == kez::Hand1 ? 1 : 0;
    return slot;
}

// One step of the human's seat when it may act; the computer seats play through the table.
void humanStep(kez::ui::TableWindow& t) {
    kez::Game& g = t.game();
    const kez::GameState& s = g.state;
    if (s.gameOver || t.pacer().pendingCount() != 0 || !s.stillPlaying[1]) return;
    if (s.actionCaption == "Go" || s.actionCaption == "OK") {
        t.run(kez::clickAction(g));
        return;
    }
    if (s.whoseTurn != 1) return;
    const kez::ComputerMove move = kez::cardChoice(s, 1);
    if (move.cards.empty()) {
        t.run(kez::clickDeck(g));
        return;
    }
    for (kez::Card card : move.cards) {
        kez::clickHandCard(g, slotOf(s, card));
        kez::putCard(g);
    }
    t.run(kez::clickAction(g));
}

// The empty Qt main window the program is measured against, started the same way.
int emptyChild(int argc, char** argv, QSize screen) {
    {
        const QCoreApplication core(argc, argv);
        (void)kez::ui::parseCommandLine(QCoreApplication::arguments(), {});
    }
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    QMainWindow window;
    window.resize(screen);
    window.installEventFilter(&firstPaint);
    window.show();
    // Its memory once it has been on screen for a moment, as the game's is after a game.
    QTimer::singleShot(1000, [] {
        std::printf("rss_after_game_kb %ld\n", residentKb());
        std::fflush(stdout);
        QApplication::exit(0);
    });
    return QApplication::exec();
}

int child(int argc, char** argv, const QString& folder, QSize screen, bool rated) {
    {
        // As main: the command line is read first, with a bare core application.
        const QCoreApplication core(argc, argv);
        (void)kez::ui::parseCommandLine(QCoreApplication::arguments(), {});
    }
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    kez::Mt19937Random random(static_cast<std::uint64_t>(nowNs()));
    kez::ui::Session session;
    session.programFolder = folder.toStdString();
    session.dataFolder = kez::storage::chooseDataFolder(session.programFolder, session.programFolder / "user");
    // As main: the start-up window goes once it has handed over; the game is played quickly,
    // only its memory counts.
    auto* montage = new kez::ui::FrmMontage(session, random, screen, 0.001);
    montage->installEventFilter(&firstPaint);
    // No resolution message to answer, and the table takes over as soon as it is ready.
    montage->setUnattended();
    std::unique_ptr<kez::ui::TableWindow> table;
    QObject::connect(montage, &kez::ui::FrmMontage::tableShown, [&](kez::ui::TableWindow*) {
        table = montage->takeTable();
        montage->deleteLater();
    });
    if (!montage->start()) return 1;

    QTimer driver;
    bool opened = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (table == nullptr || !table->isVisible()) return;
        if (!opened) {
            opened = true;
            // A rated game under the default screen name, or an unrated one, started as the
            // dialog's Start does.
            QTimer::singleShot(0, [&, rated] {
                if (auto* dlg = qobject_cast<kez::ui::FrmNewGame*>(QApplication::activeModalWidget())) {
                    dlg->findChild<QRadioButton*>(rated ? "optRated" : "OptUnrated")->click();
                    dlg->findChild<QPushButton*>("cmdStart")->click();
                }
            });
            table->game().state.newGame.ratedName = session.screenNames.front();
            table->game().state.newGame.setupName[1] = "Ann";
            table->menuItem("mnuNew")->trigger();
            return;
        }
        if (table->state().gameOver) {
            std::printf("rss_after_game_kb %ld\n", residentKb());
            std::fflush(stdout);
            QApplication::exit(0);
            return;
        }
        if (QApplication::activeModalWidget() != nullptr) return;
        humanStep(*table);
    });
    driver.start(1);
    // The scoreboard at the end of the rated game closes at once. A timer of its own: when the
    // human's own move ends the game, the scoreboard opens inside the driver's slot, and a
    // timer never fires again while its slot runs.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->objectName() == "frmScore") QMetaObject::invokeMethod(modal, "reject");
    });
    closer.start(5);
    return QApplication::exec();
}

struct Run {
    double launchMs = -1;
    long rssKb = -1;
};

// Starts this program again as a child of the given kind and reads what it reports.
Run spawn(const char* self, std::vector<std::string> args) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(self)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const long long start = nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ) != 0) return run;
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        long long shown = 0;
        long kb = 0;
        if (std::sscanf(line, "shown %lld", &shown) == 1) run.launchMs = (shown - start) / 1e6;
        if (std::sscanf(line, "rss_after_game_kb %ld", &kb) == 1) run.rssKb = kb;
    }
    std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QSize sizeArg(const char* text) {
    int w = 0, h = 0;
    return std::sscanf(text, "%dx%d", &w, &h) == 2 ? QSize(w, h) : QSize(1024, 768);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 4 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), sizeArg(argv[3]), std::strcmp(argv[4], "rated") == 0);
    if (argc > 2 && std::strcmp(argv[1], "--empty") == 0) return emptyChild(argc, argv, sizeArg(argv[2]));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    // The pictures the windows load, in a folder of their own made once, so no data file of
    // the build folder is touched and no copying counts as start-up.
    QTemporaryDir folder;
    const QDir program(KEZ_PROGRAM_DIR);
    for (const QString& name : program.entryList({"*.jpg", "*.png", "*.gif", "*.cur"}, QDir::Files))
        QFile::copy(program.filePath(name), QDir(folder.path()).filePath(name));
    const std::string folderPath = folder.path().toStdString();

    std::printf("%d runs of each, alternating, on this display\n", runs);
    for (const char* screen : {"1024x768", "1280x720"}) {
        std::vector<double> kezLaunch, emptyLaunch;
        long kezRss = 0, kezUnratedRss = 0, emptyRss = 0;
        for (int run = 0; run < runs; ++run) {
            const Run empty = spawn(argv[0], {"--empty", screen});
            const Run kez = spawn(argv[0], {"--child", folderPath, screen, "rated"});
            const Run unrated = spawn(argv[0], {"--child", folderPath, screen, "unrated"});
            if (empty.launchMs >= 0) emptyLaunch.push_back(empty.launchMs);
            if (kez.launchMs >= 0) kezLaunch.push_back(kez.launchMs);
            if (unrated.launchMs >= 0) kezLaunch.push_back(unrated.launchMs);
            emptyRss = std::max(emptyRss, empty.rssKb);
            kezRss = std::max(kezRss, kez.rssKb);
            kezUnratedRss = std::max(kezUnratedRss, unrated.rssKb);
        }
        const double k = median(kezLaunch), e = median(emptyLaunch);
        std::printf("%s: launch to first window painted, median ms: kez %.1f, empty Qt main window %.1f, ratio %.2f\n",
                    screen, k, e, e > 0 ? k / e : 0.0);
        std::printf("%s: resident memory, highest of the runs: empty window %.1f MB; kez after a whole unrated game "
                    "%.1f MB, ratio %.2f; after a whole rated game (the scoreboard opened at its end) %.1f MB, ratio "
                    "%.2f\n",
                    screen, emptyRss / 1024.0, kezUnratedRss / 1024.0,
                    emptyRss > 0 ? double(kezUnratedRss) / emptyRss : 0.0, kezRss / 1024.0,
                    emptyRss > 0 ? double(kezRss) / emptyRss : 0.0);
    }
    return 0;
}
