/*
 * Checks each file the build puts beside the program by decoding it, then runs the start-up
 * window's load steps and closes it so that the table window takes over, then writes the settings
 * file. A BoxCatcher watches the whole start for message boxes. The exit code is 0 only if no file
 * was missing, the table window showed, the settings were written and no box appeared.
 */
#include "ui/program/self_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <filesystem>
#include <memory>

#include "sound/wav_file.h"
#include "storage/data_files.h"
#include "ui/base/cursors.h"
#include "ui/program/frm_montage.h"
#include "ui/help/help_viewer.h"
#include "ui/base/program_folder.h"
#include "ui/base/session.h"
#include "ui/table/table_window.h"

namespace kez::ui {

namespace {

// The decoder is chosen by the file name's ending. Any name without a known ending is taken for a
// picture, so a file Qt cannot read as an image counts as missing.
bool fileWorks(const std::filesystem::path& file) {
    const QString name = pathText(file.filename());
    if (name.endsWith(QLatin1String(".cur"))) return readCursorFile(file).has_value();
    if (name.endsWith(QLatin1String(".chm"))) {
#if KEZ_HAVE_CHMLIB
        return ChmArchive::open(file) != nullptr;
#else
        // Without the help library, the manual is only checked to exist as a regular file. The
        // error_code turns a filesystem failure into false instead of an exception.
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec);
#endif
    }
    if (name.endsWith(QLatin1String(".qm"))) return QTranslator().load(pathText(file));
    if (name.endsWith(QLatin1String(".wav"))) return sound::isPlayableWav(file);
    return !QImage(pathText(file)).isNull();
}

// Answers every message box with its escape button and writes its text down: a box during the
// self-test means the start would have asked a person something, which counts as a failure.
class BoxCatcher final : public QObject {
public:
    explicit BoxCatcher(QTextStream& out) : out_(out) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            out_ << "message: " << box->text() << '\n';
            ++seen_;
            // A box without an escape button gets its first button clicked instead.
            QAbstractButton* button = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
            if (button) button->click();
        });
        poll_.start(10);
    }
    int seen() const { return seen_; }

private:
    QTextStream& out_;
    QTimer poll_;
    int seen_ = 0;
};

}  // namespace

QStringList programFiles() { return QString::fromLatin1(KEZ_PROGRAM_FILES).split(QLatin1Char(',')); }

int runSelfTest(Session& session, RandomSource& random, QTextStream& out) {
    out << "program folder: " << pathText(session.programFolder) << '\n';
    out << "data folder: " << pathText(session.dataFolder) << '\n';
    bool allWell = true;
    for (const QString& file : programFiles()) {
        if (!fileWorks(session.programFolder / file.toStdU16String())) {
            out << "missing: " << file << '\n';
            allWell = false;
        }
    }

    // The catcher is created before load(), because the screen check's boxes run their own event
    // loop, and the catcher's 10 ms poll answers them there.
    BoxCatcher catcher(out);
    // The self-test's own screen size: the resolution advice would wait for a click.
    FrmMontage montage(session, random, QSize(1024, 768));
    // At 1024x768 neither screen test in screenMessages matches, so this fails only if the screen
    // check refuses.
    if (!montage.load()) return 1;
    // Ownership moves here, so the table outlives the montage; the montage's table pointer still
    // points to it for the hand-over.
    const std::unique_ptr<TableWindow> table = montage.takeTable();
    montage.show();
    QCoreApplication::processEvents();
    montage.close();  // hands over to the table at once
    // Lets the events of the hand-over run before the table's visibility is checked.
    QCoreApplication::processEvents();
    if (!table->isVisible()) {
        out << "the table window did not open\n";
        allWell = false;
    }
    const storage::WriteResult settings =
        storage::writeSettings(session.dataFolder, settingsOf(table->state(), session));
    if (!settings.ok()) {
        out << "not written: " << pathText(settings.file) << '\n';
        allWell = false;
    }
    out.flush();
    // && binds before ?:, so 0 needs every check passed and no box caught.
    return allWell && catcher.seen() == 0 ? 0 : 1;
}

}  // namespace kez::ui
