// Prints how long the program takes from launch to its start-up window on screen, and how
// much resident memory it holds after a whole rated game played through the table window.
//
//   build/tools/startup_figures/kez-startup-figures [runs]
//
// The launch is measured from outside: this program starts itself as a child, which sets up
// exactly what the program's main does and reports the moment its start-up window is first
// painted; both read the same monotonic clock.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "ui/frm_montage.h"
#include "ui/frm_new_game.h"
#include "ui/session.h"
#include "ui/table_window.h"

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

int child(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    QTemporaryDir folder;
    // The pictures the windows load, in a folder of their own so no data file of the build
    // folder is touched.
    const QDir program(KEZ_PROGRAM_DIR);
    for (const QString& name : program.entryList({"*.jpg", "*.png", "*.gif", "*.cur"}, QDir::Files))
        QFile::copy(program.filePath(name), QDir(folder.path()).filePath(name));

    kez::Mt19937Random random(static_cast<std::uint64_t>(nowNs()));
    kez::ui::Session session;
    session.programFolder = folder.path().toStdString();
    session.dataFolder = session.programFolder;
    kez::ui::FrmMontage montage(session, random, QSize(1024, 768), 0.01);
    montage.installEventFilter(&firstPaint);
    if (!montage.load()) return 1;
    auto table = montage.takeTable();
    montage.show();
    montage.timer1()->setInterval(50);

    QTimer driver;
    bool opened = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!table->isVisible()) return;
        if (!opened) {
            opened = true;
            // A rated game under the default screen name, started as the dialog's Start does.
            QTimer::singleShot(0, [&] {
                if (auto* dlg = qobject_cast<kez::ui::FrmNewGame*>(QApplication::activeModalWidget()))
                    dlg->findChild<QPushButton*>("cmdStart")->click();
            });
            table->game().state.newGame.ratedName = session.screenNames.front();
            table->menuItem("mnuNew")->trigger();
            return;
        }
        if (table->state().gameOver) {
            std::printf("rss_after_game_kb %ld\n", residentKb());
            std::fflush(stdout);
            QApplication::exit(0);
            return;
        }
        // The scoreboard at the end of the rated game closes at once.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (modal->objectName() == "frmScore") QMetaObject::invokeMethod(modal, "reject");
            return;
        }
        humanStep(*table);
    });
    driver.start(1);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return child(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> launch;
    long rss = 0;
    for (int run = 0; run < runs; ++run) {
        int out[2];
        if (pipe(out) != 0) return 1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char childFlag[] = "--child";
        char* childArgs[] = {argv[0], childFlag, nullptr};
        const long long start = nowNs();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, childArgs, environ) != 0) return 1;
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        char line[256];
        while (std::fgets(line, sizeof line, in)) {
            long long shown = 0;
            long kb = 0;
            if (std::sscanf(line, "shown %lld", &shown) == 1) launch.push_back((shown - start) / 1e6);
            if (std::sscanf(line, "rss_after_game_kb %ld", &kb) == 1) rss = std::max(rss, kb);
        }
        std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    std::printf("launch to start-up window painted, ms:");
    for (double ms : launch) std::printf(" %.1f", ms);
    std::printf("\nresident memory after a whole rated game: %.1f MB (highest of %d runs)\n", rss / 1024.0, runs);
    return 0;
}
