/*
 * Links the engine's Prompter and Results ports to Qt. Questions become message boxes with
 * translated texts, and rule messages go to the FrmWarn window. The new-game settings and the
 * rated tallies are read from and written to the data folder through the storage layer. Every
 * write result is passed to the table control's reportWrite, and QtResults keeps the outcome of
 * the rated store so showScoreboard knows whether it may run. writeFailureText turns a failed
 * result into the sentence that names the file and its folder.
 */
#include "ui/table/qt_ports.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/dialogs/dialogs.h"
#include "ui/base/language.h"
#include "ui/dialogs/small_windows.h"
#include "ui/base/table_view.h"

namespace kez::ui {

namespace {

// Icon::None leaves the switch and gets NoIcon, as does any value the switch does not list.
QMessageBox::Icon iconOf(Icon icon) {
    switch (icon) {
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Information: return QMessageBox::Information;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// The box starts with no buttons and the buttons are set from message.buttons below; parent_ is a
// QPointer, so a parent deleted in the meantime is passed as null instead of a dangling pointer.
Answer QtPrompter::ask(const Message& message) {
    QMessageBox box(iconOf(message.icon), translated(message.title), translated(message.text),
                    QMessageBox::NoButton, parent_);
    switch (message.buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    // exec returns the standard button that was clicked; any other value falls through to the
    // fallback below.
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Ok: return Answer::Ok;
        default: break;
    }
    // Closed by its close box or Esc: the safe answer of the buttons it had.
    return message.buttons == Buttons::YesNo ? Answer::No : message.buttons == Buttons::OkCancel ? Answer::Cancel
                                                                                                : Answer::Ok;
}

void QtPrompter::showRuleMessage(const Phrase& text) {
    FrmWarn warn(parent_);
    warn.showMsg(translated(text));
    warn.exec();
}

// The file's own name and its parent folder are taken apart here so the sentence can name both.
QString writeFailureText(const storage::WriteResult& result) {
    const QString file = QString::fromStdU16String(result.file.filename().u16string());
    const QString folder = QString::fromStdU16String(result.file.parent_path().u16string());
    switch (result.status) {
        case storage::Status::IoError:
            //: %1 a file name, %2 the folder it should have been written in.
            return QCoreApplication::translate("WriteFailure",
                                               "The file \"%1\" could not be written in the folder \"%2\". The change "
                                               "was not saved; check that the folder can be written and that the disk "
                                               "is not full.")
                .arg(file, folder);
        case storage::Status::TooLong:
            //: %1 a file name. Its fixed-size records cannot hold texts as long as these.
            return QCoreApplication::translate("WriteFailure",
                                               "The file \"%1\" was not written: its texts do not fit into its record.")
                .arg(file);
        case storage::Status::NotEncodable:
            //: %1 a file name. The file stores names in a Western European code page only.
            return QCoreApplication::translate(
                       "WriteFailure",
                       "The file \"%1\" was not written: a name holds a character the file cannot store.")
                .arg(file);
        case storage::Status::BadName:
            //: Each screen name has a rating file named after it.
            return QCoreApplication::translate(
                "WriteFailure", "The rating file was not written: the screen name cannot be used as a file name.");
        // A successful write gives an empty string.
        case storage::Status::Ok: break;
    }
    return {};
}

// While storing_ is off (the demo), the new-game file keeps what the person last set up; otherwise
// every write goes through reportWrite, so a failure is told.
void QtResults::saveNewGameSettings(const NewGameSettings& settings) {
    if (!storing_) return;
    table_.reportWrite(storage::writeNGSet(table_.session().dataFolder, settings));
}

std::array<RatingRecord, kSeatCount + 1> QtResults::loadRatedTally(const std::string& screenName) {
    // Reading the tally begins a rated game's store cycle, so a failure left over from an earlier
    // game is cleared here and cannot hide this game's scoreboard.
    lastStoreFailed_ = false;
    return storage::readSeatRatings(table_.session().dataFolder, screenName);
}

void QtResults::storeRatedResult(const std::string& screenName,
                                 const std::array<RatingRecord, kSeatCount + 1>& seatTally) {
    // reportWrite's answer is kept inverted: true here means the ratings on disk were not brought
    // up to date.
    lastStoreFailed_ = !table_.reportWrite(storage::writeSeatRatings(table_.session().dataFolder, screenName, seatTally));
}

void QtResults::showScoreboard() {
    if (lastStoreFailed_) return;
    runScoreboard(table_);
}

}  // namespace kez::ui
