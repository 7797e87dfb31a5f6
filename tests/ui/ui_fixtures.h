#pragma once
// What the window tests share: a temporary folder with chosen data files, a table window over
// it (or over a program folder and a data folder apart, as an installed program has them), a
// player that plays the human's seat through the real widgets as a person would, and
// answerers that click the buttons of the message boxes the windows open.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/rules.h"
#include "engine/start.h"
#include "storage/data_files.h"
#include "ui/base/session.h"
#include "ui/table/table_window.h"

namespace kez::test {

inline const std::filesystem::path kBuiltProgramDir = KEZ_PROGRAM_DIR;

// What a message box showed.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Clicks, in order, the given buttons of the message boxes that open while it lives, and
// writes down every box it answered. A box with no answer left gets its escape button, so a
// test that did not expect it still ends (and then fails on what it saw).
class BoxAnswerer final : public QObject {
public:
    explicit BoxAnswerer(std::deque<QMessageBox::StandardButton> answers = {}) : answers_(std::move(answers)) {
        connect(&poll_, &QTimer::timeout, this, &BoxAnswerer::look);
        poll_.start(2);
    }
    void answerNext(QMessageBox::StandardButton b) { answers_.push_back(b); }
    const std::vector<SeenBox>& seen() const { return seen_; }
    // Runs when a window other than a message box is the active modal one (a dialog the
    // test drives); it is handed that window once.
    std::function<void(QWidget*)> onDialog;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box == last_) return;
            last_ = box;
            seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
            QAbstractButton* button = nullptr;
            if (!answers_.empty()) {
                button = box->button(answers_.front());
                answers_.pop_front();
            }
            if (!button) button = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
            if (button) button->click();
            return;
        }
        if (onDialog && modal != lastDialog_) {
            lastDialog_ = modal;
            // Run outside this timer's slot: the dialog's work may open a message box, whose
            // loop must see this timer fire again.
            QTimer::singleShot(0, this, [this, w = QPointer<QWidget>(modal)] {
                if (w) onDialog(w);
            });
        }
    }
    QTimer poll_;
    std::deque<QMessageBox::StandardButton> answers_;
    std::vector<SeenBox> seen_;
    QPointer<QMessageBox> last_;
    QPointer<QWidget> lastDialog_;
};

// The program folder of one test.
struct Folder {
    QTemporaryDir dir;
    std::filesystem::path path() const { return dir.path().toStdString(); }
    std::filesystem::path file(const std::string& name) const { return path() / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    QByteArray bytes(const std::string& name) const {
        QFile f(QString::fromStdString(file(name).string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void names(const std::vector<std::string>& list) const {
        QVERIFY(storage::writeScreenNames(path(), list).ok());
    }
    void ngSet(const storage::NGSet& record) const { QVERIFY(storage::writeNGSet(path(), record).ok()); }
    // A rating file of a screen name ("Anna") or a computer seat ("cpu2").
    void rating(const std::string& owner, const storage::RatingRecord& r) const {
        const storage::Encoded e = storage::encodeRating(r);
        QFile f(QString::fromStdString(file(owner + ".up").string()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(e.bytes.data()), static_cast<qint64>(e.bytes.size()));
    }
};

inline storage::NGSet factoryRecord() {
    storage::NGSet r;
    r.ratedMode = 1;
    r.ratedName = "Player 1";
    r.firstTurnIndex = 1;
    r.dealIndex = 1;
    r.directionIndex = 1;
    r.setupName = {"", "Player 1", "Marco", "Talia", "Omar"};
    return r;
}

// A copy of the program that keeps its data files beside it: both folders are the test's.
inline ui::Session portableSession(const Folder& folder) {
    ui::Session session;
    session.programFolder = folder.path();
    session.dataFolder = folder.path();
    return session;
}

struct TableFixture {
    // A table window over the data files of `folder`, which is its program folder too, as the
    // start-up window makes it; not yet shown.
    explicit TableFixture(const Folder& folder, double timeScale = 0.001)
        : session(portableSession(folder)), random(20240611) {
        ui::readDataFiles(session, loaded);
        table = std::make_unique<ui::TableWindow>(session, random, loaded, timeScale);
    }

    // A table window on screen, with a program folder holding the given pictures and cursors
    // of the built program and an empty data folder apart from it, as an installed program has.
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

// An element of a window by its name; a missing one ends the test program at once.
template <typename T>
T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(name);
    if (!found) qFatal("no element %s", name);
    return found;
}

// A point of the table area that no element covers.
inline QPoint bareTable(TableFixture& f) {
    QWidget* canvas = f.table->canvas();
    for (int y = 5; y < canvas->height(); y += 7)
        for (int x = 5; x < canvas->width(); x += 7)
            if (canvas->childAt(x, y) == nullptr) return {x, y};
    return {};
}

// The bytes of a file, empty when it cannot be read.
inline QByteArray fileBytes(const std::filesystem::path& file) {
    QFile f(QString::fromStdString(file.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
