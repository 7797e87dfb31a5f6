// The new-game dialog and the screen-name manager on a temporary program folder: how each
// record opens the dialog, the switching between rated and unrated, the Start action with its
// refusals, and every rule of adding and deleting screen names.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "a11y_checks.h"
#include "ui_fixtures.h"
#include "storage/records.h"
#include "ui/dialogs/frm_manage_sn.h"
#include "ui/dialogs/frm_new_game.h"

using namespace kez;
using namespace kez::test;
using kez::ui::FrmManageSN;
using kez::ui::FrmNewGame;

// Both types are registered with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry them; std::vector<std::string> is the column type for the screen-name lists in the data
// rows below.
Q_DECLARE_METATYPE(kez::storage::NGSet)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Several line edits share the object name txtPlayerName, so the seat is told apart by their
// "index" property. A missing seat ends the whole run through qFatal instead of failing one check.
QLineEdit* nameBox(QWidget& w, int seat) {
    for (QLineEdit* box : w.findChildren<QLineEdit*>("txtPlayerName"))
        if (box->property("index").toInt() == seat) return box;
    qFatal("no txtPlayerName(%d)", seat);
    return nullptr;
}

// All entry texts in list order, used to compare a list widget's contents against a QStringList in
// one QCOMPARE.
QStringList entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Texts of the selected items only; an empty result means nothing is chosen, which several tests
// check after a mode switch or a list refill.
QStringList selected(QListWidget* list) {
    QStringList out;
    for (QListWidgetItem* item : list->selectedItems()) out << item->text();
    return out;
}

// keyClicks takes Latin-1 only; this types any character as a key with that text.
void typeText(QWidget* w, const QString& text) {
    // Sends one event per QChar, so each character meets the box's input rules one at a time, as
    // when typing. Only characters from the Basic Multilingual Plane arrive whole this way.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void clickEntry(QListWidget* list, int row) {
    // Clicks the middle of the item's rectangle, which visualItemRect gives in viewport
    // coordinates. The list has to be shown and the row visible, or the rectangle is empty and the
    // click lands nowhere useful.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Starts from the factory record and replaces the rated name and the seat 1 name. It also sets
// list choices that differ from the fixed rated ones (4, 1, 0 in ratedStartStoresAndLoads), so a
// test can see whether rated mode overrides them. The record opens rated unless a test sets
// ratedMode to 2.
storage::NGSet ratedRecord(const std::string& ratedName, const std::string& seat1) {
    storage::NGSet r = factoryRecord();
    r.ratedName = ratedName;
    r.setupName[1] = seat1;
    r.firstTurnIndex = 2;
    r.dealIndex = 2;
    r.directionIndex = 1;
    return r;
}

}  // namespace

// Each private slot is one test, run in declaration order, and each *_data slot supplies the rows
// for the slot of the same name. Every test builds its own Folder and TableFixture, so no files or
// state pass from one test to the next.
class TestNewGame : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheFactoryRecord_data();
    void opensWithTheFactoryRecord();
    void zeroRecordOpensInRatedMode();
    void unratedRecordOpensEditable();
    void switchingModesAndBack();
    void controlsAreNamedForScreenReaders_data();
    void controlsAreNamedForScreenReaders();
    void opensWithTheFocusWhereItCanBeSeen_data();
    void opensWithTheFocusWhereItCanBeSeen();
    void arrowKeysChooseTheScreenName_data();
    void arrowKeysChooseTheScreenName();
    void arrowKeysChooseTheNameToDelete();
    void startRefusals_data();
    void startRefusals();
    void ratedStartStoresAndLoads();
    void unratedStartFollowsTheLists();
    void typedNamesAlwaysFitTheRecord_data();
    void typedNamesAlwaysFitTheRecord();

    void addRefusals_data();
    void addRefusals();
    void addAcceptsAndWrites_data();
    void addAcceptsAndWrites();
    void typingStopsAtElevenCharacters();
    void deleteAsksAndRemovesTheRatings();
    void deleteRefusesTheLastName();
    void closingTheManagerRebuildsTheDialogList();
    void failedWriteIsToldAndChangesNothing();
};

// The factory record's rated name is looked up in the screen-name list. The Player 1 box shows
// that name only when an entry matches it exactly, and stays empty otherwise.
void TestNewGame::opensWithTheFactoryRecord_data() {
    QTest::addColumn<std::vector<std::string>>("names");
    QTest::addColumn<QString>("box1");
    QTest::newRow("rated name listed") << std::vector<std::string>{"Anna", "Player 1"} << "Player 1";
    // Letter case counts when the last rated name is looked up.
    QTest::newRow("only another case") << std::vector<std::string>{"Anna", "player 1"} << "";
    QTest::newRow("deleted") << std::vector<std::string>{"Anna"} << "";
}

// The factory record opens the dialog in rated mode. The three lists are then disabled and show
// the fixed rated choices, seats 2 to 4 show the record's names, and the list of screen names
// stays usable.
void TestNewGame::opensWithTheFactoryRecord() {
    QFETCH(std::vector<std::string>, names);
    QFETCH(QString, box1);
    Folder folder;
    folder.names(names);
    folder.ngSet(factoryRecord());
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);

    QCOMPARE(dlg.objectName(), QString("frmNewGame"));
    QCOMPARE(dlg.windowTitle(), QString("New Game"));
    QVERIFY(child<QRadioButton>(dlg, "optRated")->isChecked());
    QVERIFY(child<QPushButton>(dlg, "cmdStart")->isDefault());
    for (const char* name : {"cmbFirstTurn", "cmbDeal", "cmbDirection"})
        QVERIFY2(!child<QComboBox>(dlg, name)->isEnabled(), name);
    QCOMPARE(child<QComboBox>(dlg, "cmbFirstTurn")->currentText(), QString("Random"));
    QCOMPARE(child<QComboBox>(dlg, "cmbDeal")->currentText(), QString("5 cards"));
    QCOMPARE(child<QComboBox>(dlg, "cmbDirection")->currentText(), QString("Clock wise"));
    QVERIFY(nameBox(dlg, 1)->isReadOnly());
    QCOMPARE(nameBox(dlg, 1)->text(), box1);
    // The selected entry and the Player 1 box agree: there is one selected entry equal to box1, or
    // no selection when box1 is empty.
    QCOMPARE(selected(child<QListWidget>(dlg, "lstSN")), box1.isEmpty() ? QStringList() : QStringList{box1});
    QCOMPARE(nameBox(dlg, 2)->text(), QString("Marco"));
    QCOMPARE(nameBox(dlg, 3)->text(), QString("Talia"));
    QCOMPARE(nameBox(dlg, 4)->text(), QString("Omar"));
    QVERIFY(child<QListWidget>(dlg, "lstSN")->isEnabled());
    QVERIFY(child<QPushButton>(dlg, "cmdManageRatedPlayer")->isEnabled());
}

void TestNewGame::zeroRecordOpensInRatedMode() {
    // First run: no "NGSet.kez". "Rated Game" is selected, so the dialog is rated throughout:
    // the lists are fixed and the Player 1 box only takes a listed screen name.
    Folder folder;
    folder.names({"Anna"});
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    QVERIFY(child<QRadioButton>(dlg, "optRated")->isChecked());
    // Without a stored record, the game state itself switches to rated mode, not just the radio
    // button.
    QCOMPARE(fx.table->state().newGame.ratedMode, std::int16_t{1});
    QVERIFY(nameBox(dlg, 1)->isReadOnly());
    QVERIFY(!child<QComboBox>(dlg, "cmbDeal")->isEnabled());
    // Index 1 is the fixed rated deal, the same "5 cards" that the factory record shows.
    QCOMPARE(child<QComboBox>(dlg, "cmbDeal")->currentIndex(), 1);
    for (int seat = 1; seat <= 4; ++seat) QCOMPARE(nameBox(dlg, seat)->text(), QString());
    QCOMPARE(entries(child<QListWidget>(dlg, "lstSN")), QStringList{"Anna"});
    // No record means no last rated name, so no entry is preselected and the Player 1 box stays
    // empty until one is chosen.
    QVERIFY(selected(child<QListWidget>(dlg, "lstSN")).isEmpty());
}

// With ratedMode 2 the record's own list indexes (2, 2, 1 from ratedRecord) are shown and can be
// edited. The screen-name list and its manager button are disabled, since they serve only the
// rated Player 1.
void TestNewGame::unratedRecordOpensEditable() {
    Folder folder;
    folder.names({"Anna"});
    storage::NGSet r = ratedRecord("Anna", "Bob");
    r.ratedMode = 2;
    folder.ngSet(r);
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    QVERIFY(child<QRadioButton>(dlg, "OptUnrated")->isChecked());
    QVERIFY(!nameBox(dlg, 1)->isReadOnly());
    QCOMPARE(nameBox(dlg, 1)->text(), QString("Bob"));
    QCOMPARE(child<QComboBox>(dlg, "cmbFirstTurn")->currentIndex(), 2);
    QCOMPARE(child<QComboBox>(dlg, "cmbDeal")->currentIndex(), 2);
    QCOMPARE(child<QComboBox>(dlg, "cmbDirection")->currentIndex(), 1);
    QVERIFY(child<QComboBox>(dlg, "cmbDeal")->isEnabled());
    QVERIFY(!child<QListWidget>(dlg, "lstSN")->isEnabled());
    QVERIFY(!child<QPushButton>(dlg, "cmdManageRatedPlayer")->isEnabled());
}

void TestNewGame::switchingModesAndBack() {
    Folder folder;
    folder.names({"Anna", "Zed"});
    folder.ngSet(ratedRecord("Anna", "Bob"));
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    dlg.show();
    auto* list = child<QListWidget>(dlg, "lstSN");
    QCOMPARE(nameBox(dlg, 1)->text(), QString("Anna"));

    // Row 1 is "Zed"; clicking it puts that name in the Player 1 box at once.
    clickEntry(list, 1);
    QCOMPARE(nameBox(dlg, 1)->text(), QString("Zed"));

    child<QRadioButton>(dlg, "OptUnrated")->click();
    QCOMPARE(fx.table->state().newGame.ratedMode, std::int16_t{2});
    // Switching to unrated brings back the record's seat 1 name "Bob", not the rated name or the
    // clicked one, and clears the list selection.
    QCOMPARE(nameBox(dlg, 1)->text(), QString("Bob"));
    QVERIFY(!nameBox(dlg, 1)->isReadOnly());
    QVERIFY(selected(list).isEmpty());
    QVERIFY(!list->isEnabled());
    // The lists keep the fixed rated options until the user changes them.
    QCOMPARE(child<QComboBox>(dlg, "cmbFirstTurn")->currentIndex(), 4);
    QCOMPARE(child<QComboBox>(dlg, "cmbDeal")->currentIndex(), 1);
    QVERIFY(child<QComboBox>(dlg, "cmbDeal")->isEnabled());
    // Changed while unrated so that the return to rated below must put back the fixed index 1
    // instead of keeping 2.
    child<QComboBox>(dlg, "cmbDeal")->setCurrentIndex(2);

    child<QRadioButton>(dlg, "optRated")->click();
    QCOMPARE(fx.table->state().newGame.ratedMode, std::int16_t{1});
    // The last rated screen name again, not the entry clicked before.
    QCOMPARE(nameBox(dlg, 1)->text(), QString("Anna"));
    QCOMPARE(selected(list), QStringList{"Anna"});
    QCOMPARE(child<QComboBox>(dlg, "cmbDeal")->currentIndex(), 1);
    QVERIFY(!child<QComboBox>(dlg, "cmbDeal")->isEnabled());
    QVERIFY(nameBox(dlg, 1)->isReadOnly());
    // Nothing is stored by switching.
    QCOMPARE(storage::readNGSet(folder.path()), ratedRecord("Anna", "Bob"));
}

void TestNewGame::controlsAreNamedForScreenReaders_data() {
    QTest::addColumn<int>("ratedMode");
    QTest::newRow("rated") << 1;
    QTest::newRow("unrated") << 2;
}

// Runs once rated and once unrated, because the read-only state of the Player 1 box differs
// between the two modes.
void TestNewGame::controlsAreNamedForScreenReaders() {
    QFETCH(int, ratedMode);
    Folder folder;
    folder.names({"Anna", "Player 1"});
    storage::NGSet record = factoryRecord();
    record.ratedMode = static_cast<std::int16_t>(ratedMode);
    folder.ngSet(record);
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    dlg.show();

    // The boxes sit in the "Players" frame, whose title would otherwise label all four.
    for (int seat = 1; seat <= 4; ++seat) {
        QCOMPARE(accessibleName(nameBox(dlg, seat)), QString("Player %1").arg(seat));
        QCOMPARE(labelledBy(nameBox(dlg, seat)), QStringList());
    }
    QCOMPARE(accessibleName(child<QListWidget>(dlg, "lstSN")), QString("Select your screen name"));
    QVERIFY(labelledBy(child<QComboBox>(dlg, "cmbDeal")).contains("Deal cards:"));
    QCOMPARE(badlyNamedControls(dlg), QStringList());

    // The manager is checked while the new-game dialog is open, the way the player reaches it from
    // there.
    FrmManageSN manager(*fx.table, &dlg, &dlg);
    manager.show();
    QCOMPARE(accessibleName(child<QListWidget>(manager, "lstSN")), QString("Screen names"));
    QCOMPARE(badlyNamedControls(manager), QStringList());
    // What a sighted player sees stays as it was.
    QCOMPARE(dlg.findChild<QGroupBox*>("Frame1")->title(), QString("Players"));
    QCOMPARE(dlg.findChild<QLabel*>("Label1")->text(), QString("Player 1:"));
}

void TestNewGame::opensWithTheFocusWhereItCanBeSeen_data() {
    QTest::addColumn<int>("ratedMode");
    QTest::addColumn<QString>("focused");
    // Rated, the Player 1 box is read-only and frameless; the screen name is chosen first.
    QTest::newRow("rated") << 1 << "lstSN";
    // Mode 0 means no record is written (see the check below), as on a first run, and the dialog
    // still starts on the list.
    QTest::newRow("first run") << 0 << "lstSN";
    QTest::newRow("unrated") << 2 << "txtPlayerName";
}

void TestNewGame::opensWithTheFocusWhereItCanBeSeen() {
    QFETCH(int, ratedMode);
    QFETCH(QString, focused);
    Folder folder;
    folder.names({"Anna", "Player 1"});
    storage::NGSet record = factoryRecord();
    record.ratedMode = static_cast<std::int16_t>(ratedMode);
    // Only the rows with a nonzero mode write NGSet.kez, so the "first run" row opens with no
    // record at all.
    if (ratedMode != 0) folder.ngSet(record);
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    dlg.show();
    dlg.activateWindow();
    // QApplication::focusWidget is only meaningful once the dialog is the active window, so the
    // test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QCOMPARE(focus->objectName(), focused);
    QVERIFY(focus->isVisible() && focus->isEnabled());
    // When the focus is on a line edit, it has to be the editable Player 1 box, not one of the
    // other three seats.
    if (auto* box = qobject_cast<QLineEdit*>(focus)) {
        QCOMPARE(box->property("index").toInt(), 1);
        QVERIFY(!box->isReadOnly());
    }
}

void TestNewGame::arrowKeysChooseTheScreenName_data() {
    QTest::addColumn<QString>("ratedName");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("chosen");
    // From the last rated name, each arrow chooses the next entry, not the one after the
    // first entry.
    QTest::newRow("from the rated name") << "Bob" << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}
                                         << QStringList{"Cy", "Bob", "Anna"};
    // With nothing chosen the first arrow chooses the entry the focus shows, so the first
    // name can be reached too.
    QTest::newRow("nothing chosen, Down") << "Zed" << QList<int>{Qt::Key_Down, Qt::Key_Down}
                                          << QStringList{"Anna", "Bob"};
    // "Zed" is not among Anna, Bob and Cy, so these rows open with nothing selected.
    QTest::newRow("nothing chosen, Up") << "Zed" << QList<int>{Qt::Key_Up} << QStringList{"Anna"};
    // "Cy" is the last of the three entries, so Down leaves it chosen.
    QTest::newRow("stops at the end") << "Cy" << QList<int>{Qt::Key_Down} << QStringList{"Cy"};
}

void TestNewGame::arrowKeysChooseTheScreenName() {
    QFETCH(QString, ratedName);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, chosen);
    Folder folder;
    folder.names({"Anna", "Bob", "Cy"});
    // Seat 1 "me" is never shown, because the record is rated and the box follows the list.
    folder.ngSet(ratedRecord(ratedName.toStdString(), "me"));
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto* list = child<QListWidget>(dlg, "lstSN");
    // Rated mode opens with the focus on the list, so the key clicks below reach it without any
    // setup.
    QCOMPARE(QApplication::focusWidget(), list);

    // After each key the selection, the current item and the Player 1 box have to name the same
    // entry. For the first row that is Bob → Cy (Down), Cy → Bob (Up), Bob → Anna (Up).
    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(list, static_cast<Qt::Key>(keys[i]));
        QCOMPARE(selected(list), QStringList{chosen[i]});
        QCOMPARE(list->currentItem()->text(), chosen[i]);
        QCOMPARE(nameBox(dlg, 1)->text(), chosen[i]);
    }
    // Enter starts the game under the name chosen by keys.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(dlg.started());
    // The started game takes the name chosen by keys as its rated name.
    QCOMPARE(fx.state().newGame.ratedName, chosen.last().toStdString());
}

void TestNewGame::arrowKeysChooseTheNameToDelete() {
    Folder folder;
    folder.names({"Anna", "Bob"});
    TableFixture fx(folder);
    FrmManageSN manager(*fx.table, nullptr);
    manager.show();
    manager.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&manager));
    auto* list = child<QListWidget>(manager, "lstSN");
    // The focus is set by a Tab reason with nothing yet selected, so the first Down chooses the
    // first entry, "Anna", as in the dialog's list.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(selected(list), QStringList{"Anna"});

    // The single Yes answers the delete confirmation, so Anna and her ratings go and "Bob"
    // remains.
    BoxAnswerer answerer({QMessageBox::Yes});
    child<QPushButton>(manager, "cmdDelete")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(fx.session.screenNames, std::vector<std::string>{"Bob"});
}

void TestNewGame::startRefusals_data() {
    QTest::addColumn<bool>("zeroRecord");
    QTest::addColumn<bool>("unrated");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The two rated rows give the same refusal whether no record exists or the recorded rated name
    // is missing from the list.
    QTest::newRow("first run, rated selected, no name")
        << true << false << "Screen Name is required" << "Please select your screen name";
    QTest::newRow("rated, listed name deleted") << false << false << "Screen Name is required"
                                                 << "Please select your screen name";
    QTest::newRow("unrated, empty box") << false << true << "Name is required" << "Please type your name.";
}

void TestNewGame::startRefusals() {
    QFETCH(bool, zeroRecord);
    QFETCH(bool, unrated);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Folder folder;
    folder.names({"Anna"});
    // "Gone" is not in the list {"Anna"}, and seat 1 is empty, so the Player 1 box starts empty in
    // both modes.
    if (!zeroRecord) folder.ngSet(ratedRecord("Gone", ""));
    TableFixture fx(folder);
    // Read before the dialog opens, so the comparison after the refusal shows the record was not
    // rewritten.
    const QByteArray ngBefore = folder.bytes("NGSet.kez");
    FrmNewGame dlg(*fx.table);
    dlg.show();
    if (unrated) child<QRadioButton>(dlg, "OptUnrated")->click();
    QCOMPARE(nameBox(dlg, 1)->text(), QString());

    BoxAnswerer answerer;
    child<QPushButton>(dlg, "cmdStart")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].title, title);
    QCOMPARE(answerer.seen()[0].text, text);
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::Warning);
    QCOMPARE(answerer.seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    QVERIFY(!dlg.started());
    QVERIFY(dlg.isVisible());
    QCOMPARE(folder.bytes("NGSet.kez"), ngBefore);
    // Ratings files are named after the screen name plus ".up" (see Bob.up in
    // deleteAsksAndRemovesTheRatings), so ".up" is what a start under an empty name would leave
    // behind.
    QVERIFY(!folder.exists(".up"));
    // No phantom game: no seat counts as playing, so leaving asks nothing and stores nothing.
    for (int seat = 1; seat <= 4; ++seat) QVERIFY(!fx.table->state().stillPlaying[seat]);
    QVERIFY(!fx.table->ratedGameInProgress());
    // After the unrated refusal, the focus goes back to the Player 1 box where the name is
    // missing.
    if (unrated) QCOMPARE(dlg.focusWidget(), static_cast<QWidget*>(nameBox(dlg, 1)));
}

void TestNewGame::ratedStartStoresAndLoads() {
    Folder folder;
    folder.names({"Anna", "Zed"});
    storage::NGSet record = ratedRecord("Anna", "Bob");
    // Seats 2 and 4 are blanked so the test can see what a rated start puts there.
    record.setupName[2] = "";
    record.setupName[4] = "";
    folder.ngSet(record);
    folder.rating("Zed", {3, 2, 1, 4, 77});
    // A ratings file under "cpu3": seat 3 loads it below even though that seat shows "Talia".
    folder.rating("cpu3", {0, 5, 0, 1, 12});
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    dlg.show();
    // Row 1 is "Zed", which replaces the record's rated name "Anna" for this game.
    clickEntry(child<QListWidget>(dlg, "lstSN"), 1);
    child<QPushButton>(dlg, "cmdStart")->click();

    QVERIFY(dlg.started());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The blank seats are filled with "AI buddy" plus the seat number, while seat 3 keeps its name
    // from the record.
    QCOMPARE(nameBox(dlg, 2)->text(), QString("AI buddy 2"));
    QCOMPARE(nameBox(dlg, 3)->text(), QString("Talia"));
    QCOMPARE(nameBox(dlg, 4)->text(), QString("AI buddy 4"));
    const GameState& s = fx.table->state();
    QCOMPARE(s.ratedMode, std::int16_t{1});
    QCOMPARE(s.playerName[1], std::string("Zed"));
    QCOMPARE(s.cardsToDeal, std::int16_t{5});
    QCOMPARE(s.direction, std::int16_t{1});
    // Four seats of five cards each take 20 cards from the 88, and one more card leaves the deck,
    // giving 67.
    QCOMPARE(s.deckCount(), 88 - 20 - 1);
    QCOMPARE(s.seatTally[1], (RatingRecord{3, 2, 1, 4, 77}));
    QCOMPARE(s.seatTally[3], (RatingRecord{0, 5, 0, 1, 12}));
    // Seat 2 has no ratings file written, so its tally starts from a default RatingRecord.
    QCOMPARE(s.seatTally[2], RatingRecord{});

    storage::NGSet saved = storage::readNGSet(folder.path());
    storage::NGSet expected;
    expected.ratedMode = 1;
    expected.ratedName = "Zed";
    // The saved record holds the fixed rated choices 4, 1, 0 in place of ratedRecord's 2, 2, 1,
    // and the names filled in at the start; slot 0 of setupName is unused and stays empty.
    expected.firstTurnIndex = 4;
    expected.dealIndex = 1;
    expected.directionIndex = 0;
    expected.setupName = {"", "Zed", "AI buddy 2", "Talia", "AI buddy 4"};
    QCOMPARE(saved, expected);
}

void TestNewGame::unratedStartFollowsTheLists() {
    Folder folder;
    folder.names({"Anna"});
    folder.ngSet(ratedRecord("Anna", "Bob"));
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    dlg.show();
    child<QRadioButton>(dlg, "OptUnrated")->click();
    child<QComboBox>(dlg, "cmbFirstTurn")->setCurrentIndex(2);
    child<QComboBox>(dlg, "cmbDeal")->setCurrentIndex(2);
    child<QComboBox>(dlg, "cmbDirection")->setCurrentIndex(1);
    // The blanks around the name are kept as typed all the way into the game state and the record.
    nameBox(dlg, 1)->setText("  Bob  ");
    child<QPushButton>(dlg, "cmdStart")->click();

    QVERIFY(dlg.started());
    const GameState& s = fx.table->state();
    QCOMPARE(s.ratedMode, std::int16_t{2});
    // First-turn index 2 starts the turn at seat 3, and direction index 1 gives direction 2 (index
    // 0 gave 1 in the rated case).
    QCOMPARE(s.whoseTurn, std::int16_t{3});
    QCOMPARE(s.direction, std::int16_t{2});
    // Deal index 2 deals more cards than the rated five, so 59 cards remain instead of 67.
    QCOMPARE(s.deckCount(), 59);
    QCOMPARE(s.phase, kez::TurnPhase::WaitingGo);
    QCOMPARE(s.playerName[1], std::string("  Bob  "));
    const storage::NGSet saved = storage::readNGSet(folder.path());
    QCOMPARE(saved.ratedMode, std::int16_t{2});
    // An unrated start leaves the stored rated name as it was, and no rated game counts as in
    // progress.
    QCOMPARE(saved.ratedName, std::string("Anna"));
    QCOMPARE(saved.setupName[1], std::string("  Bob  "));
    QCOMPARE(saved.firstTurnIndex, std::int16_t{2});
    QVERIFY(!fx.table->ratedGameInProgress());
}

// The three rows use rated names of 0, 4 and 20 characters, which changes how much the Player 1
// box takes.
void TestNewGame::typedNamesAlwaysFitTheRecord_data() {
    QTest::addColumn<QString>("ratedName");
    QTest::newRow("no rated name") << "";
    QTest::newRow("short") << "Anna";
    QTest::newRow("twenty characters") << "ABCDEFGHIJKLMNOPQRST";
}

void TestNewGame::typedNamesAlwaysFitTheRecord() {
    QFETCH(QString, ratedName);
    Folder folder;
    folder.names({"Anna"});
    storage::NGSet record = ratedRecord(ratedName.toStdString(), "");
    record.ratedMode = 2;
    folder.ngSet(record);
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    dlg.show();
    // Every box typed as full as it goes, with the widest characters the file can hold.
    for (int seat = 1; seat <= 4; ++seat) {
        nameBox(dlg, seat)->setFocus();
        // 140 characters is more than any box takes, so every box stops at its own limit.
        typeText(nameBox(dlg, seat), QString(140, QChar(u'\u00e9')));
    }
    QCOMPARE(nameBox(dlg, 2)->text().size(), 11);
    // The Player 1 box and the rated name share one budget of 77 characters: 77 for an empty name,
    // 73 with "Anna" (73 + 4), and 57 with the twenty-character name (57 + 20).
    QCOMPARE(nameBox(dlg, 1)->text().size(), 110 - 33 - ratedName.size());
    // A character the file's code page has no byte for is not taken at all.
    nameBox(dlg, 3)->clear();
    typeText(nameBox(dlg, 3), QString::fromUtf8("Zo\u0142\u00eb\u20ac"));
    // U+0142 is dropped while ë and € are kept, so five typed characters leave four.
    QCOMPARE(nameBox(dlg, 3)->text(), QString::fromUtf8("Zo\u00eb\u20ac"));

    BoxAnswerer answerer;
    child<QPushButton>(dlg, "cmdStart")->click();
    QVERIFY(answerer.seen().empty());
    QVERIFY(dlg.started());
    const storage::NGSet saved = storage::readNGSet(folder.path());
    // What was shown in the boxes is written unchanged, so a full box and a long rated name
    // together still start with no warning and store every character.
    QCOMPARE(QString::fromStdString(saved.setupName[1]), nameBox(dlg, 1)->text());
    QCOMPARE(QString::fromStdString(saved.ratedName), ratedName);
    QCOMPARE(QString::fromStdString(saved.setupName[3]), QString::fromUtf8("Zo\u00eb\u20ac"));
}

// The screen-name manager.

void TestNewGame::addRefusals_data() {
    QTest::addColumn<std::vector<std::string>>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    // Rows with empty text check only the title, and addRefusals then requires that some text be
    // shown.
    QTest::addColumn<QString>("text");  // empty: any text of our own wording
    const std::vector<std::string> two{"Anna", "Bob"};
    QTest::newRow("empty") << two << "" << "Screen Name is required" << "Please enter your screen name";
    QTest::newRow("21 characters") << two << "ABCDEFGHIJKLMNOPQRSTU" << "Screen Name is too long"
                                   << "Screen name is too long. Not to exceed 20 characters.";
    const QString exists = "Screen name already exist in the list. Please select a different screen name.";
    QTest::newRow("same") << two << "Anna" << "Screen Name already exists" << exists;
    // Duplicates are found after trimming blanks and ignoring letter case, so "  bOB " matches
    // "Bob".
    QTest::newRow("other case and blanks") << two << "  bOB " << "Screen Name already exists" << exists;
    // Both " " and the listed "  " trim to nothing, so this is refused as a duplicate, not as
    // empty. The emptiness check looks at the text as typed: "   " is accepted in
    // addAcceptsAndWrites_data.
    QTest::newRow("both trim to nothing") << std::vector<std::string>{"Anna", "  "} << " "
                                          << "Screen Name already exists" << exists;
    QTest::newRow("computer seat 2") << two << "cpu2" << "Screen Name is not allowed" << "";
    // The cpu names for seats 2 to 4 are refused after trimming and ignoring case; "cpu23" is
    // accepted in addAcceptsAndWrites_data.
    QTest::newRow("computer seat 3, case and blanks") << two << " CpU3  " << "Screen Name is not allowed" << "";
    QTest::newRow("computer seat 4") << two << "CPU4" << "Screen Name is not allowed" << "";
    QTest::newRow("leaves the folder") << two << "../x" << "Screen Name is not allowed" << "";
    QTest::newRow("device name") << two << "con" << "Screen Name is not allowed" << "";
    QTest::newRow("colon") << two << "a:b" << "Screen Name is not allowed" << "";
    QTest::newRow("no byte for it") << two << QString::fromUtf8("\u0141ukasz") << "Screen Name is not allowed"
                                    << "";
    std::vector<std::string> nine;
    for (char c = 'a'; c < 'a' + 9; ++c) nine.push_back(std::string(11, c));
    // Nine names of eleven letters: a tenth, even one letter long, is refused, while the
    // eight-name row in addAcceptsAndWrites_data still takes a ninth.
    QTest::newRow("list would not fit") << nine << "z" << "Screen Name list is full" << "";
}

void TestNewGame::addRefusals() {
    QFETCH(std::vector<std::string>, names);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Folder folder;
    folder.names(names);
    TableFixture fx(folder);
    // Read before the manager opens, so the check below shows that player.kez was not rewritten by
    // the refusal.
    const QByteArray before = folder.bytes("player.kez");
    FrmManageSN manager(*fx.table, nullptr);
    manager.show();
    auto* box = child<QLineEdit>(manager, "txtSN");
    box->setMaxLength(100);  // texts a typing hand could not reach the Add step with
    box->setText(typed);

    BoxAnswerer answerer;
    child<QPushButton>(manager, "cmdAdd")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].title, title);
    if (!text.isEmpty()) QCOMPARE(answerer.seen()[0].text, text);
    QVERIFY(!answerer.seen()[0].text.isEmpty());
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::Warning);
    // A refusal changes nothing: not the session's names, not the file, not the list shown.
    QCOMPARE(fx.session.screenNames, names);
    QCOMPARE(folder.bytes("player.kez"), before);
    QCOMPARE(child<QListWidget>(manager, "lstSN")->count(), static_cast<int>(names.size()));
}

void TestNewGame::addAcceptsAndWrites_data() {
    QTest::addColumn<std::vector<std::string>>("names");
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain") << std::vector<std::string>{"Anna"} << "Zed";
    QTest::newRow("kept as typed") << std::vector<std::string>{"Anna"} << " Zed Q ";
    QTest::newRow("only blanks") << std::vector<std::string>{"Anna"} << "   ";
    QTest::newRow("cpu with more") << std::vector<std::string>{"Anna"} << "cpu23";
    std::vector<std::string> eight;
    for (char c = 'a'; c < 'a' + 8; ++c) eight.push_back(std::string(11, c));
    // Eight names of eleven characters plus a ninth of the same length is still accepted.
    QTest::newRow("the ninth of eleven characters still fits") << eight << "iiiiiiiiiii";
}

void TestNewGame::addAcceptsAndWrites() {
    QFETCH(std::vector<std::string>, names);
    QFETCH(QString, typed);
    Folder folder;
    folder.names(names);
    TableFixture fx(folder);
    FrmManageSN manager(*fx.table, nullptr);
    manager.show();
    child<QLineEdit>(manager, "txtSN")->setText(typed);
    BoxAnswerer answerer;
    child<QPushButton>(manager, "cmdAdd")->click();
    QVERIFY(answerer.seen().empty());
    std::vector<std::string> expected = names;
    expected.push_back(typed.toStdString());
    QCOMPARE(fx.session.screenNames, expected);
    QCOMPARE(storage::readScreenNames(folder.path()), expected);
    // The new name is appended at the end of the list, at index names.size(), exactly as typed,
    // blanks included.
    QCOMPARE(child<QListWidget>(manager, "lstSN")->item(static_cast<int>(names.size()))->text(), typed);
    QCOMPARE(child<QLineEdit>(manager, "txtSN")->text(), QString());
    // Adding a name writes only the list, not a ratings file for it.
    QVERIFY(!folder.exists(typed.toStdString() + ".up"));
}

void TestNewGame::typingStopsAtElevenCharacters() {
    Folder folder;
    TableFixture fx(folder);
    FrmManageSN manager(*fx.table, nullptr);
    QCOMPARE(manager.windowTitle(), QString("Manage Screen Name"));
    QCOMPARE(manager.objectName(), QString("frmManageSN"));
    QVERIFY(child<QPushButton>(manager, "cmdAdd")->isDefault());
    manager.show();
    auto* box = child<QLineEdit>(manager, "txtSN");
    box->setFocus();
    QTest::keyClicks(box, "ABCDEFGHIJKLMNOP");
    // The box takes 11 characters, so of the 16 typed only "ABCDEFGHIJK" remain. This is below the
    // 20 that the Add check allows, which is why addRefusals raises the limit.
    QCOMPARE(box->text(), QString("ABCDEFGHIJK"));
}

void TestNewGame::deleteAsksAndRemovesTheRatings() {
    Folder folder;
    folder.names({"Anna", "Bob", "Cy"});
    folder.rating("Bob", {1, 1, 1, 1, 9});
    folder.rating("Anna", {2, 0, 0, 0, 9});
    TableFixture fx(folder);
    FrmManageSN manager(*fx.table, nullptr);
    manager.show();
    auto* list = child<QListWidget>(manager, "lstSN");
    // Row 1 is "Bob", the one to be deleted.
    clickEntry(list, 1);

    // The answers are used in order: No for the first Delete, Yes for the second.
    BoxAnswerer answerer({QMessageBox::No, QMessageBox::Yes});
    child<QPushButton>(manager, "cmdDelete")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].title, QString("Kez Cards!"));
    QCOMPARE(answerer.seen()[0].text,
             QString("Ratings score of this player will also be deleted. Are you sure to delete Bob ?"));
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(answerer.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(fx.session.screenNames, (std::vector<std::string>{"Anna", "Bob", "Cy"}));
    // After No, both the name and its ratings file are kept.
    QVERIFY(folder.exists("Bob.up"));

    child<QPushButton>(manager, "cmdDelete")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{2});
    QCOMPARE(fx.session.screenNames, (std::vector<std::string>{"Anna", "Cy"}));
    QCOMPARE(storage::readScreenNames(folder.path()), (std::vector<std::string>{"Anna", "Cy"}));
    QCOMPARE(entries(list), (QStringList{"Anna", "Cy"}));
    // Only the deleted name's ratings file goes; Anna.up stays.
    QVERIFY(!folder.exists("Bob.up"));
    QVERIFY(folder.exists("Anna.up"));

    // Nothing selected after the refill: Delete does nothing and asks nothing.
    child<QPushButton>(manager, "cmdDelete")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{2});
}

void TestNewGame::deleteRefusesTheLastName() {
    Folder folder;
    folder.names({"Anna"});
    TableFixture fx(folder);
    FrmManageSN manager(*fx.table, nullptr);
    manager.show();
    clickEntry(child<QListWidget>(manager, "lstSN"), 0);
    BoxAnswerer answerer;
    child<QPushButton>(manager, "cmdDelete")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].title, QString("Screen Name"));
    // This refusal comes instead of the Yes/No question, so the only name is never at risk of
    // deletion.
    QCOMPARE(answerer.seen()[0].text, QString("You must have at least one screen name in the list."));
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::Warning);
    QCOMPARE(fx.session.screenNames, std::vector<std::string>{"Anna"});
}

void TestNewGame::closingTheManagerRebuildsTheDialogList() {
    Folder folder;
    folder.names({"Anna", "Bob"});
    folder.ngSet(ratedRecord("Bob", ""));
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    dlg.show();
    QCOMPARE(nameBox(dlg, 1)->text(), QString("Bob"));

    // Add "Cy" (the selection stays on Bob), then delete Bob, the rated name.
    BoxAnswerer answerer({QMessageBox::Yes});
    int step = 0;
    // Called for each window that opens while the manager runs; any window that is not the manager
    // is passed over here and answered from the Yes list instead.
    answerer.onDialog = [&](QWidget* w) {
        auto* manager = qobject_cast<FrmManageSN*>(w);
        if (!manager) return;
        ++step;
        if (step == 1) {
            child<QLineEdit>(*manager, "txtSN")->setText("Cy");
            child<QPushButton>(*manager, "cmdAdd")->click();
        } else {
            clickEntry(child<QListWidget>(*manager, "lstSN"), 1);
            child<QPushButton>(*manager, "cmdDelete")->click();
        }
        // Escape closes the manager, which hands control back to the dialog so it can rebuild its
        // list.
        QTest::keyClick(manager, Qt::Key_Escape);
    };
    child<QPushButton>(dlg, "cmdManageRatedPlayer")->click();
    auto* list = child<QListWidget>(dlg, "lstSN");
    QCOMPARE(entries(list), (QStringList{"Anna", "Bob", "Cy"}));
    // The added name joins the list while the selection stays on the rated name "Bob".
    QCOMPARE(selected(list), QStringList{"Bob"});
    QCOMPARE(nameBox(dlg, 1)->text(), QString("Bob"));

    child<QPushButton>(dlg, "cmdManageRatedPlayer")->click();
    QCOMPARE(step, 2);
    QCOMPARE(entries(list), (QStringList{"Anna", "Cy"}));
    // Deleting the rated name leaves the rebuilt list with no selection and the Player 1 box
    // empty, the same state as a missing rated name on opening.
    QVERIFY(selected(list).isEmpty());
    QCOMPARE(nameBox(dlg, 1)->text(), QString());
}

void TestNewGame::failedWriteIsToldAndChangesNothing() {
    Folder folder;
    folder.names({"Anna"});
    TableFixture fx(folder);
    // A folder where the file should be: the new list cannot take its place.
    std::filesystem::remove(folder.file("player.kez"));
    // The directory gets a child so that it is not empty, which stops the new list from taking the
    // path of player.kez.
    std::filesystem::create_directories(folder.file("player.kez") / "inside");
    FrmManageSN manager(*fx.table, nullptr);
    manager.show();
    child<QLineEdit>(manager, "txtSN")->setText("Zed");
    BoxAnswerer answerer;
    child<QPushButton>(manager, "cmdAdd")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    // The message names the file that could not be written; the session and the list keep only
    // "Anna", and the typed name stays in the box.
    QVERIFY2(answerer.seen()[0].text.contains("player.kez"), qPrintable(answerer.seen()[0].text));
    QCOMPARE(fx.session.screenNames, std::vector<std::string>{"Anna"});
    QCOMPARE(entries(child<QListWidget>(manager, "lstSN")), QStringList{"Anna"});
    QCOMPARE(child<QLineEdit>(manager, "txtSN")->text(), QString("Zed"));
}

// QTEST_MAIN creates the application and runs every test slot. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNewGame)
#include "tst_new_game.moc"
