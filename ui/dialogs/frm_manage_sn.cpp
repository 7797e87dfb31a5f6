/*
 * Lets the person add screen names to the session's list and delete them, writing the whole list
 * to the data folder after every change. Add runs its checks in a fixed order, and the first one
 * that fails shows a warning and stops. When a write fails, the list in memory is put back, so
 * memory and file agree again. A delete that is written also removes that name's rating file.
 * Closing the window, by whatever path, makes the new-game dialog, when one was given, rebuild its
 * list.
 */
#include "ui/dialogs/frm_manage_sn.h"

#include <QMainWindow>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "storage/data_files.h"
#include "storage/screen_name.h"
#include "ui/dialogs/frm_new_game.h"
#include "ui/dialogs/keyboard_access.h"
#include "ui/base/language.h"
#include "ui/base/table_view.h"

namespace kez::ui {

namespace {

// kTypedLength caps what the box accepts as typing goes on; kLongestName is checked again in
// cmdAddClick by counting Unicode code points.
constexpr int kTypedLength = 11;
constexpr int kLongestName = 20;

// Lower-cases first, then strips only plain spaces from both ends; tabs and inner spaces stay.
// Example: "  Cpu3 " gives "cpu3", and a name made only of spaces gives an empty string.
std::string lowerTrimmed(const std::string& text) {
    QString s = QString::fromStdString(text).toLower();
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s[first] == u' ') ++first;
    while (last > first && s[last - 1] == u' ') --last;
    return s.mid(first, last - first).toStdString();
}

// The rating files of the computer seats are "cpu2.up" .. "cpu4.up"; a screen name spelled
// like one of them would share its record with that seat, on a case-blind file system in
// any letter case.
bool isComputerSeatName(const std::string& name) {
    const std::string key = lowerTrimmed(name);
    return key == "cpu2" || key == "cpu3" || key == "cpu4";
}

}  // namespace

// Add is the default button, so Enter in the text box adds the name; Delete and Close are kept
// from becoming default when they take focus.
FrmManageSN::FrmManageSN(TableControl& table, FrmNewGame* newGame, QWidget* parent)
    : QDialog(parent), table_(table), newGame_(newGame) {
    setObjectName("frmManageSN");
    setWindowTitle(tr("Manage Screen Name"));
    setModal(true);

    auto* label = new QLabel(tr("Screen Name:"), this);
    label->setObjectName("Label1");
    txtSN_ = new QLineEdit(this);
    txtSN_->setObjectName("txtSN");
    txtSN_->setMaxLength(kTypedLength);
    label->setBuddy(txtSN_);
    cmdAdd_ = new QPushButton(tr("Add"), this);
    cmdAdd_->setObjectName("cmdAdd");
    cmdAdd_->setDefault(true);
    lstSN_ = new QListWidget(this);
    lstSN_->setObjectName("lstSN");
    lstSN_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A list view takes no name from a label.
    lstSN_->setAccessibleName(tr("Screen names"));
    selectWithArrows(lstSN_);
    cmdDelete_ = new QPushButton(tr("Delete"), this);
    cmdDelete_->setObjectName("cmdDelete");
    cmdDelete_->setAutoDefault(false);
    cmdClose_ = new QPushButton(tr("Close"), this);
    cmdClose_->setObjectName("cmdClose");
    cmdClose_->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtSN_, 0, 1);
    grid->addWidget(cmdAdd_, 0, 2);
    // The list spans rows 1 to 3 over the first two columns, and Close is held to the bottom of
    // row 3 so it lines up with the list's lower edge.
    grid->addWidget(lstSN_, 1, 0, 3, 2);
    grid->addWidget(cmdDelete_, 1, 2);
    grid->addWidget(cmdClose_, 3, 2, Qt::AlignBottom);

    connect(cmdAdd_, &QPushButton::clicked, this, &FrmManageSN::cmdAddClick);
    connect(cmdDelete_, &QPushButton::clicked, this, &FrmManageSN::cmdDeleteClick);
    // Esc rejects the dialog, which is the same close.
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    fillList();
}

// Touches memory only; its callers write the file themselves.
void FrmManageSN::addPlayer(const std::string& newPlayerName) {
    table_.session().screenNames.push_back(newPlayerName);
}

void FrmManageSN::delPlayer(int playerIndex) {
    auto& names = table_.session().screenNames;
    // Index n removes names[n-1]; 0, negative and too-large indices are ignored without a word.
    if (playerIndex < 1 || playerIndex > static_cast<int>(names.size())) return;
    names.erase(names.begin() + (playerIndex - 1));
}

// Case-blind and blind to spaces at either end, so "Ann" matches " ann ".
bool FrmManageSN::isNameExist(const std::string& playerName) const {
    const std::string key = lowerTrimmed(playerName);
    for (const std::string& name : table_.session().screenNames)
        if (lowerTrimmed(name) == key) return true;
    return false;
}

// Close, Esc and the window's close box all end here, so the new-game list is rebuilt even when
// nothing changed.
void FrmManageSN::done(int result) {
    if (newGame_) newGame_->initRatedPLayerList();
    QDialog::done(result);
}

// Shows an OK-only warning and returns false.
bool FrmManageSN::refuse(const Phrase& text, const Phrase& title) {
    table_.prompter().ask(Message{text, title, Buttons::Ok, Icon::Exclamation});
    return false;
}

void FrmManageSN::cmdAddClick() {
    const QString typed = txtSN_->text();
    const std::string name = typed.toStdString();
    // Only an empty box gets the focus back; the later refusals leave the typed text as it is.
    if (typed.isEmpty()) {
        refuse(KEZ_PHRASE("FrmManageSN", "Please enter your screen name"), KEZ_PHRASE("FrmManageSN", "Screen Name is required"));
        txtSN_->setFocus();
        return;
    }
    // Counts code points rather than UTF-16 units, so a character outside the basic plane counts
    // once.
    if (typed.toUcs4().size() > kLongestName) {
        refuse(KEZ_PHRASE("FrmManageSN", "Screen name is too long. Not to exceed 20 characters."), KEZ_PHRASE("FrmManageSN", "Screen Name is too long"));
        return;
    }
    if (isNameExist(name)) {
        refuse(KEZ_PHRASE("FrmManageSN", "Screen name already exist in the list. Please select a different screen name."), KEZ_PHRASE("FrmManageSN", "Screen Name already exists"));
        return;
    }
    // The name becomes the name of its rating file.
    if (const auto problem = storage::checkScreenName(name); problem != storage::NameProblem::None) {
        refuse(storage::nameProblemText(problem), KEZ_PHRASE("FrmManageSN", "Screen Name is not allowed"));
        return;
    }
    if (isComputerSeatName(name)) {
        refuse(KEZ_PHRASE("FrmManageSN", "This screen name is kept for the ratings of a computer player. Please select a "
               "different screen name."), KEZ_PHRASE("FrmManageSN", "Screen Name is not allowed"));
        return;
    }
    // A trial copy with the new name appended is encoded first; a status other than Ok means the
    // file cannot hold the longer list, and the session list stays untouched.
    std::vector<std::string> longer = table_.session().screenNames;
    longer.push_back(name);
    if (storage::encodeScreenNames(longer).status != storage::Status::Ok) {
        refuse(KEZ_PHRASE("FrmManageSN", "The list of screen names is full. Please delete a screen name before adding another."), KEZ_PHRASE("FrmManageSN", "Screen Name list is full"));
        return;
    }

    // The name is appended before the write because writeScreenNames is given the session list; on
    // failure the last entry, the one just added, is removed again.
    addPlayer(name);
    if (!table_.reportWrite(storage::writeScreenNames(table_.session().dataFolder, table_.session().screenNames))) {
        // The file still holds the old list; so does memory again.
        delPlayer(static_cast<int>(table_.session().screenNames.size()));
        return;
    }
    // The list widget is refilled only after a successful write, and the box is emptied for the
    // next name.
    fillList();
    txtSN_->clear();
}

void FrmManageSN::cmdDeleteClick() {
    // Checked before the selection, so the last remaining name can never be deleted, whether or
    // not it is selected.
    if (lstSN_->count() == 1) {
        refuse(KEZ_PHRASE("FrmManageSN", "You must have at least one screen name in the list."), KEZ_PHRASE("FrmManageSN", "Screen Name"));
        return;
    }
    const int row = lstSN_->currentRow();
    // A current row that is not also selected deletes nothing. Row r of the widget is entry r of
    // the session list, because fillList adds the names in order.
    if (row < 0 || !lstSN_->item(row)->isSelected()) return;
    const std::string name = table_.session().screenNames.at(static_cast<std::size_t>(row));
    const Answer answer = table_.prompter().ask(
        //: %1 is the screen name to delete.
        Message{KEZ_PHRASE("FrmManageSN", "Ratings score of this player will also be deleted. Are you sure to delete %1 ?")
                    .arg(name),
                KEZ_PHRASE("Game", "Kez Cards!"), Buttons::YesNo, Icon::None});
    if (answer != Answer::Yes) return;

    // A full copy is kept, so that a failed write brings back the exact list, order included.
    const auto before = table_.session().screenNames;
    delPlayer(row + 1);
    if (!table_.reportWrite(storage::writeScreenNames(table_.session().dataFolder, table_.session().screenNames))) {
        // The name stays listed in the file, so its ratings stay too.
        table_.session().screenNames = before;
        return;
    }
    // Runs only once the new list is written, so a failed write never leaves a listed name without
    // its ratings.
    storage::deleteRatingFile(table_.session().dataFolder, name);
    fillList();
}

// Refilling drops the selection; rows stay one to one with the session's indices, which
// cmdDeleteClick relies on.
void FrmManageSN::fillList() {
    lstSN_->clear();
    for (const std::string& name : table_.session().screenNames) lstSN_->addItem(QString::fromStdString(name));
}

}  // namespace kez::ui
