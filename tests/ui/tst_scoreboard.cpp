// The scoreboard on a temporary program folder: ranks by the number, ties in list order, both
// views with their columns, the view stored at once, and Reset Score with its enabling.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include "a11y_checks.h"
#include "ui_fixtures.h"
#include "ui/dialogs/frm_score.h"

using namespace kez;
using namespace kez::test;
using kez::ui::FrmScore;

namespace {

// Every data row as its cells joined by "|".
QStringList rows(QTableWidget* grid) {
    // Reads every cell through item(), so each cell of the grid must hold an item; rank cells keep
    // their leading space, as in " 1".
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) cells << grid->item(r, c)->text();
        out << cells.join('|');
    }
    return out;
}

// Header captions in column order, matched against the heads column of the data rows.
QStringList headings(QTableWidget* grid) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c) out << grid->horizontalHeaderItem(c)->text();
    return out;
}

// Column widths in pixels, in column order; the test compares them exactly.
QList<int> widths(QTableWidget* grid) {
    QList<int> out;
    for (int c = 0; c < grid->columnCount(); ++c) out << grid->columnWidth(c);
    return out;
}

// Anna 843 (the worked example), Bob only lost, Cy and cpu3 tied at 750, cpu2 1500 (which
// sorts after 843 as text), cpu4 never played.
void scoreFolder(Folder& folder) {
    // Setup names go by seat: Marco is cpu2, Talia cpu3 and Omar cpu4, as the starred names in the
    // expected rows show; cpu4 gets no rating here.
    folder.names({"Anna", "Bob", "Cy"});
    storage::NGSet ng;
    ng.ratedMode = 2;
    ng.setupName = {"", "me", "Marco", "Talia", "Omar"};
    folder.ngSet(ng);
    // Each record reads Win, 2nd, 3rd, Lose, Card Point, as the Advanced View columns show; Anna's
    // 2+1+1+0 gives the Game Count of 4 there.
    folder.rating("Anna", {2, 1, 1, 0, 30});
    folder.rating("Bob", {0, 0, 0, 3, 50});
    folder.rating("Cy", {1, 0, 0, 1, 20});
    folder.rating("cpu2", {1, 0, 0, 0, 10});
    folder.rating("cpu3", {0, 2, 0, 2, 60});
}

}  // namespace

// Each slot builds its own folder and fixture, so no test relies on settings stored by another.
class TestScoreboard : public QObject {
    Q_OBJECT
private slots:
    void ranksAndViews_data();
    void ranksAndViews();
    void viewIsStoredAtOnce();
    void resetEnabledOnlyWithoutAGame_data();
    void resetEnabledOnlyWithoutAGame();
    void resetAsksAndZeroes();
    void controlsAreNamedForScreenReaders();
};

// view is the stored scoreView, 1 or 2, and the tab index is one less. Ties keep list order,
// humans first: Cy before Talia* at 750, Bob before Omar* at 0.
void TestScoreboard::ranksAndViews_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<QList<int>>("columnWidths");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Simple View") << 1 << QStringList{"Rank", "Player name", "Rating"} << QList<int>{33, 167, 80}
                                 << QStringList{" 1|Marco*|1500", " 2|Anna|843", " 3|Cy|750", " 4|Talia*|750",
                                                " 5|Bob|0", " 6|Omar*|0"};
    // Game Count is the sum of the four placings: Cy 1+0+0+1 = 2, Talia 0+2+0+2 = 4, Bob 3. Omar
    // never played, so every column is 0.
    QTest::newRow("Advanced View")
        << 2
        << QStringList{"Rank", "Player name", "Win", "2nd", "3rd", "Lose", "Card Point", "Game Count", "Rating"}
        << QList<int>{33, 167, 33, 33, 33, 33, 80, 80, 80}
        << QStringList{" 1|Marco*|1|0|0|0|10|1|1500", " 2|Anna|2|1|1|0|30|4|843", " 3|Cy|1|0|0|1|20|2|750",
                       " 4|Talia*|0|2|0|2|60|4|750",  " 5|Bob|0|0|0|3|50|3|0",     " 6|Omar*|0|0|0|0|0|0|0"};
}

void TestScoreboard::ranksAndViews() {
    QFETCH(int, view);
    QFETCH(QStringList, heads);
    QFETCH(QList<int>, columnWidths);
    QFETCH(QStringList, expected);
    Folder folder;
    scoreFolder(folder);
    storage::Settings settings;
    // Written before the fixture is built, so the dialog opens on this view.
    settings.scoreView = static_cast<std::int16_t>(view);
    QVERIFY(storage::writeSettings(folder.path(), settings).ok());
    TableFixture fx(folder);
    FrmScore score(*fx.table);
    QCOMPARE(score.objectName(), QString("frmScore"));
    QCOMPARE(score.windowTitle(), QString("Players' Ratings scoreboard"));
    QCOMPARE(score.findChild<QLabel*>("Label1")->text(), QString("* Denotes computer players"));
    auto* grid = score.findChild<QTableWidget*>("grd");
    // Stored view 1 is tab 0, and stored view 2 is tab 1.
    QCOMPARE(score.findChild<QTabBar*>("tabView")->currentIndex(), view - 1);
    QCOMPARE(headings(grid), heads);
    QCOMPARE(widths(grid), columnWidths);
    QCOMPARE(rows(grid), expected);
    // Only the first row's alignment is checked, but in every column.
    for (int c = 0; c < grid->columnCount(); ++c)
        QCOMPARE(grid->item(0, c)->textAlignment(), int(Qt::AlignCenter));
}

// Switching the tab must write the setting while the dialog is still open and rebuild the grid
// with nine columns for the same six players.
void TestScoreboard::viewIsStoredAtOnce() {
    Folder folder;
    scoreFolder(folder);
    TableFixture fx(folder);
    {
        FrmScore score(*fx.table);
        auto* tabs = score.findChild<QTabBar*>("tabView");
        QCOMPARE(tabs->tabText(0), QString("Simple View"));
        QCOMPARE(tabs->tabText(1), QString("Advanced View"));
        QCOMPARE(tabs->currentIndex(), 0);
        tabs->setCurrentIndex(1);
        QCOMPARE(storage::readSettings(folder.path()).scoreView, std::int16_t{2});
        QCOMPARE(score.findChild<QTableWidget*>("grd")->columnCount(), 9);
        QCOMPARE(score.findChild<QTableWidget*>("grd")->rowCount(), 6);
    }
    // A restart: a new session reads the stored view.
    TableFixture again(folder);
    FrmScore score(*again.table);
    QCOMPARE(score.findChild<QTabBar*>("tabView")->currentIndex(), 1);
    QCOMPARE(score.findChild<QTableWidget*>("grd")->columnCount(), 9);
}

// playingSeat indexes stillPlaying; 0 marks no seat, and the other rows mark seat 3 or seat 1.
void TestScoreboard::resetEnabledOnlyWithoutAGame_data() {
    QTest::addColumn<int>("playingSeat");
    QTest::newRow("no game") << 0;
    QTest::newRow("the Loser at the end of a game") << 3;
    QTest::newRow("the human") << 1;
}

void TestScoreboard::resetEnabledOnlyWithoutAGame() {
    QFETCH(int, playingSeat);
    Folder folder;
    scoreFolder(folder);
    TableFixture fx(folder);
    if (playingSeat) fx.table->game().state.stillPlaying[playingSeat] = true;
    FrmScore score(*fx.table);
    auto* reset = score.findChild<QPushButton*>("cmdReset");
    QCOMPARE(reset->text(), QString("Reset Score"));
    // Each marked seat disables the button; it is enabled only in the row with no seat marked.
    QCOMPARE(reset->isEnabled(), playingSeat == 0);
}

void TestScoreboard::resetAsksAndZeroes() {
    Folder folder;
    scoreFolder(folder);
    TableFixture fx(folder);
    // Nonzero tallies for seats 1 and 4, so clearing them can be observed.
    fx.table->game().state.seatTally[1] = {4, 3, 2, 1, 99};
    fx.table->game().state.seatTally[4] = {1, 1, 1, 1, 1};
    // Anna's file before any reset, to prove that Cancel leaves it unchanged.
    const QByteArray anna = folder.bytes("Anna.up");
    FrmScore score(*fx.table);
    auto* grid = score.findChild<QTableWidget*>("grd");

    // The first box is answered Cancel and the second Ok.
    BoxAnswerer answerer({QMessageBox::Cancel, QMessageBox::Ok});
    score.findChild<QPushButton*>("cmdReset")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].title, QString("Reset Score"));
    QCOMPARE(answerer.seen()[0].text, QString("This will reset the scores of all players. Continue?"));
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::NoIcon);
    QCOMPARE(answerer.seen()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // After Cancel the file, the grid and the seat tally are all unchanged.
    QCOMPARE(folder.bytes("Anna.up"), anna);
    QCOMPARE(rows(grid).first(), QString(" 1|Marco*|1500"));
    QCOMPARE(fx.table->state().seatTally[1], (RatingRecord{4, 3, 2, 1, 99}));

    score.findChild<QPushButton*>("cmdReset")->click();
    QCOMPARE(answerer.seen().size(), std::size_t{2});
    // Every rating file becomes 128 zero bytes, cpu4's too, though scoreFolder gave it no rating.
    const QByteArray zero(128, '\0');
    for (const char* file : {"Anna.up", "Bob.up", "Cy.up", "cpu2.up", "cpu3.up", "cpu4.up"})
        QVERIFY2(folder.bytes(file) == zero, file);
    // With every rating 0, the order falls back to list order: the humans, then Marco, Talia and
    // Omar.
    QCOMPARE(rows(grid), (QStringList{" 1|Anna|0", " 2|Bob|0", " 3|Cy|0", " 4|Marco*|0", " 5|Talia*|0",
                                      " 6|Omar*|0"}));
    // Seats 2 and 3 are checked as well as the two seeded ones.
    for (int seat = 1; seat <= 4; ++seat) QCOMPARE(fx.table->state().seatTally[seat], RatingRecord{});
}

void TestScoreboard::controlsAreNamedForScreenReaders() {
    Folder folder;
    scoreFolder(folder);
    TableFixture fx(folder);
    FrmScore score(*fx.table);
    score.show();
    // A tab strip is read by its chosen tab.
    QCOMPARE(accessibleName(score.findChild<QTabBar*>("tabView")), QString("Simple View"));
    QCOMPARE(accessibleName(score.findChild<QTableWidget*>("grd")), QString("Players' ratings"));
    // An empty list means no control failed the naming check.
    QCOMPARE(badlyNamedControls(score), QStringList());
}

QTEST_MAIN(TestScoreboard)
#include "tst_scoreboard.moc"
