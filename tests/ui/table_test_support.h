#pragma once
// A table window with a temporary program folder and a data folder apart from it, as an
// installed program has them, and a player that plays the human's seat
// through the real widgets: clicks on cards, the deck and the buttons, as a person would.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/random.h"
#include "engine/rules.h"
#include "engine/start.h"
#include "ui/session.h"
#include "ui/table_window.h"

namespace kez::test {

inline const std::filesystem::path kBuiltProgramDir = KEZ_PROGRAM_DIR;

struct TableFixture {
    // `art` copies these pictures and cursors of the built program into the folder.
    explicit TableFixture(double timeScale = 0.002, std::uint64_t seed = 11,
                          std::initializer_list<const char*> art = {"point.cur", "no.cur", "noname.cur"})
        : random(seed) {
        session.programFolder = std::filesystem::path(dir.path().toStdString());
        session.dataFolder = std::filesystem::path(dataDir.path().toStdString());
        for (const char* file : art)
            std::filesystem::copy_file(kBuiltProgramDir / file, session.programFolder / file);
        ui::readDataFiles(session, loaded);
        table = std::make_unique<ui::TableWindow>(session, random, loaded, timeScale);
        table->layoutTable(1024, 768);
        table->show();
        table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(table.get()));
    }

    GameState& state() { return table->game().state; }

    // The Start action as the new-game dialog runs it.
    void start(std::int16_t ratedMode, std::int16_t firstTurnIndex, std::int16_t dealIndex = 1,
               std::string name = "Ann") {
        table->resetTable();
        resetGame(table->game());
        StartOptions options;
        options.ratedMode = ratedMode;
        options.names = {"", name, "Marco", "Talia", "Omar"};
        options.firstTurnIndex = firstTurnIndex;
        options.dealIndex = dealIndex;
        startGame(table->game(), options);
    }

    QWidget* element(const char* name, int index = 0) { return table->element(QString::fromLatin1(name), index); }
    QPushButton* button(const char* name) { return static_cast<QPushButton*>(element(name)); }

    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

    // One decision of the human's seat, through the widgets; false when there was nothing to do.
    bool playOnce() {
        GameState& s = state();
        if (s.gameOver || !table->canvas()->isEnabled()) return false;
        const QString action = button("cmdAction")->isVisible() ? button("cmdAction")->text() : QString();
        if (action == "Go") {
            click(button("cmdAction"));
            return true;
        }
        if (s.whoseTurn != 1) return false;
        if (action == "OK") {
            click(button("cmdAction"));
            return true;
        }
        // Lay every card that fits, one after another, as far as the rules allow.
        for (int slot = 1; slot <= s.countCards(Hand1); ++slot) {
            const Card card = s.nthCardAt(Hand1, slot);
            if (checkPut(s, card) != Refusal::None) continue;
            click(element("imgCard1", slot));
            click(button("cmdPut"));
            return true;
        }
        if (action == "Next turn") {
            click(button("cmdAction"));
            return true;
        }
        if (s.mayDraw) {
            click(element("imgDeck"));
            return true;
        }
        return false;
    }

    // Plays the human's seat until the game is over, waiting for the computer seats.
    bool playToEnd(int maxWaitMs = 60000) {
        QElapsedTimer clock;
        clock.start();
        while (!state().gameOver && clock.elapsed() < maxWaitMs) {
            if (!playOnce()) QTest::qWait(1);
        }
        return state().gameOver;
    }

    QTemporaryDir dir;
    QTemporaryDir dataDir;
    ui::Session session;
    GameState loaded;
    Mt19937Random random;
    std::unique_ptr<ui::TableWindow> table;
};

// Answers the next message box the program opens with `button`, after `check` has looked at it.
inline void answerNextBox(QMessageBox::StandardButton button, std::function<void(QMessageBox*)> check = {}) {
    QTimer::singleShot(0, [button, check] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            answerNextBox(button, check);  // not open yet
            return;
        }
        if (check) check(box);
        box->button(button)->click();
    });
}

}  // namespace kez::test
