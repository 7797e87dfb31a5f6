#pragma once
// A temporary program folder with chosen data files, a table window on it, and an answerer
// that clicks the buttons of the message boxes the windows open.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "storage/data_files.h"
#include "ui/session.h"
#include "ui/table_window.h"

namespace kez::test {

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

// A table window over the folder's data files, as the start-up window makes it.
struct TableFixture {
    explicit TableFixture(const Folder& folder, double timeScale = 0.001) : session(portableSession(folder)) {
        GameState loaded;
        ui::readDataFiles(session, loaded);
        table = std::make_unique<ui::TableWindow>(session, random, loaded, timeScale);
    }
    ui::Session session;
    Mt19937Random random{20240611};
    std::unique_ptr<ui::TableWindow> table;
};

}  // namespace kez::test
