// The table window: its elements where the layout tables put them, whole games played through
// the real widgets, leaving a game at any moment, the data it writes and the hints it gives.
#include <QAction>
#include <QFile>
#include <QMouseEvent>
#include <QStatusBar>

#include "engine/invariants.h"
#include "engine/placings.h"
#include "storage/data_files.h"
#include "ui_fixtures.h"
#include "ui/base/cursors.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/small_windows.h"

using kez::test::answerNextBox;
using kez::test::bareTable;
using kez::test::fileBytes;
using kez::test::TableFixture;

namespace {

// Qt paints sibling widgets in the order of their parent's children() list, so a larger index
// means the widget lies above its siblings. The widget must have a parent, because parentWidget()
// is dereferenced without a check.
int stackIndex(QWidget* w) { return w->parentWidget()->children().indexOf(w); }

// Builds a buttonless mouse move at the local point `at` and pairs it with the matching global
// position. sendEvent delivers it at once rather than through the queue, so status text, tooltips
// and cursors are already updated on the next line of the test.
void moveOver(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

}  // namespace

// QTest runs each private slot as one test case. A slot ending in _data supplies rows for the slot
// of the same name without that suffix, which then runs once per row.
class TestTableWindow : public QObject {
    Q_OBJECT
private slots:
    void elementsStandWhereTheLayoutPutsThem_data();
    void elementsStandWhereTheLayoutPutsThem();
    void stackingOrder();
    void aScreenThatFitsNeitherLayoutShowsTheWholeTable();
    void formLoadAppliesTheSavedChoices();
    void surfaceAndSpeedAreSavedAndChecked();
    void speedMaxWhenFinishRestoresTheSpeed();
    void wholeGamesPlayedWithTheMouseAndTheKeys_data();
    void wholeGamesPlayedWithTheMouseAndTheKeys();
    void aRefusedCardIsExplainedInTheRulesWatcher();
    void leavingDuringAComputerTurn_data();
    void leavingDuringAComputerTurn();
    void aQuestionHoldsTheComputerTurnUntilItCloses();
    void clicksDuringTheRefillDoNothing();
    void ratedExitStoresOneExtraLoss();
    void aRefusedStartLeavesNoRatedGameToLeave();
    void aFailedStoreIsToldNamingTheFile();
    void closingTheWindowCanBeRefused();
    void pointerHints();
    void lampBlinksDuringARatedGame();
};

// Each row gives a screen size, an element's objectName and index, and the rectangle expected for
// it in twips. The test divides these by 15 to get pixels, so 480, 7680, 1215 and 1620 become 32,
// 512, 81 and 108.
void TestTableWindow::elementsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("twips");
    // Large layout.
    QTest::newRow("human slot 1") << 1024 << 768 << "imgCard1" << 1 << QRect(480, 7680, 1215, 1620);
    // Slot 37 is 13440 - 480 = 12960 twips right of slot 1. Over 36 steps that is 360 twips, or 24
    // px, per slot, narrower than the 81 px card, so neighbouring slots overlap.
    QTest::newRow("human slot 37") << 1280 << 1024 << "imgCard1" << 37 << QRect(13440, 7680, 1215, 1620);
    QTest::newRow("seat 2 slot 1 lowest") << 1024 << 768 << "imgCard2" << 1 << QRect(240, 5040, 1620, 1215);
    // Slot 30 sits at 1560 twips and slot 1 at 5040, so seat 2's cards climb the left edge as the
    // slot number grows.
    QTest::newRow("seat 2 slot 30 highest") << 1024 << 768 << "imgCard2" << 30 << QRect(240, 1560, 1620, 1215);
    QTest::newRow("seat 4 slot 1") << 1152 << 864 << "imgCard4" << 1 << QRect(13200, 1560, 1620, 1215);
    QTest::newRow("turn row slot 10") << 1024 << 768 << "imgSC" << 10 << QRect(6360, 4200, 1215, 1620);
    QTest::newRow("name of seat 3") << 1024 << 768 << "lblName" << 3 << QRect(6240, 2160, 1695, 375);
    QTest::newRow("taking hand of seat 4") << 1024 << 768 << "imgAiding" << 3 << QRect(10200, 4440, 2295, 1455);
    QTest::newRow("action button") << 1024 << 768 << "cmdAction" << 0 << QRect(6480, 9480, 2055, 495);
    // Small layout: moved, and resized where the table gives a size.
    QTest::newRow("small human slot 1") << 800 << 600 << "imgCard1" << 1 << QRect(840, 5895, 855, 1185);
    QTest::newRow("small human slot 37") << 800 << 600 << "imgCard1" << 37 << QRect(9480, 5895, 855, 1185);
    // 375 x 375 twips is 25 x 25 px, the same size the counter has in the large layout.
    QTest::newRow("small deck counter keeps its size") << 800 << 600 << "lblDeckCount" << 0
                                                       << QRect(4440, 3720, 375, 375);
    QTest::newRow("small name of seat 4") << 800 << 600 << "lblName" << 4 << QRect(10080, 5520, 1695, 375);
    QTest::newRow("small one-card call of seat 2") << 800 << 600 << "imgKez" << 2 << QRect(240, 3000, 1335, 1575);
    QTest::newRow("small put button") << 800 << 600 << "cmdPut" << 0 << QRect(4680, 7200, 1215, 375);
}

// Every value in the data rows is a multiple of 15, so the truncating integer division below gives
// exact pixels. For example, a width of 1695 becomes 113 and a height of 375 becomes 25.
void TestTableWindow::elementsStandWhereTheLayoutPutsThem() {
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, twips);
    TableFixture f;
    f.table->layoutTable(screenWidth, screenHeight);
    // Both fixed layouts are drawn unscaled. Only a screen that fits neither of them gives a scale
    // below 1.0.
    QCOMPARE(f.table->tableScale(), 1.0);
    QWidget* w = f.table->element(name, index);
    QVERIFY(w != nullptr);
    // The name check guards against element() returning a widget of another kind for the same
    // index.
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->geometry(), QRect(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15));
}

void TestTableWindow::stackingOrder() {
    TableFixture f;
    // True when a's widget comes later among its siblings than b's, that is, when a is painted
    // over b. Both elements must exist, or stackIndex dereferences a null pointer.
    auto above = [&f](const char* a, int i, const char* b, int j) {
        return stackIndex(f.element(a, i)) > stackIndex(f.element(b, j));
    };
    // The put button must not be hidden behind seat 4's emoticon.
    QVERIFY(above("cmdPut", 0, "imgEmo", 4));
    QVERIFY(above("imgCard1", 1, "imgCard1", 2));   // in the hand a lower slot lies over a higher one
    QVERIFY(above("imgCard1", 3, "imgCard1", 4));
    QVERIFY(above("imgCard1", 4, "imgCard1", 37));
    QVERIFY(above("imgSC", 2, "imgSC", 1));         // in the turn row a higher slot lies over a lower one
    QVERIFY(above("imgSC", 10, "imgSC", 9));
    // Seat 2's column stacks the same way as the turn row, higher slots over lower ones.
    QVERIFY(above("imgCard2", 30, "imgCard2", 29));
    QVERIFY(above("imgColek", 1, "imgColek", 2));
    QVERIFY(above("lblDeckCount", 0, "imgDeck", 0));  // the counter sits on the deck's corner
    QVERIFY(above("imgShowCase", 0, "Shape1", 0));    // the frame lies behind the reference card
    QVERIFY(above("Label1", 1, "imgPrize", 1));       // the placing lies on its ribbon
    // Together with the two checks after it, this fixes a chain: imgDirection over Shape2, Shape2
    // over Shape3, and slot 21 of imgColek also over Shape3.
    QVERIFY(above("Shape2", 0, "Shape3", 0));
    QVERIFY(above("imgDirection", 0, "Shape2", 0));
    QVERIFY(above("imgColek", 21, "Shape3", 0));
}

void TestTableWindow::aScreenThatFitsNeitherLayoutShowsTheWholeTable() {
    TableFixture f;
    // What a 1920 x 1080 laptop at 150 % reports.
    f.table->layoutTable(1280, 720);
    QCOMPARE(f.table->layout(), kez::ui::TableLayout::Built);
    QVERIFY(f.table->tableScale() < 1.0);
    const QRect area = f.table->canvas()->rect();
    for (const char* name : {"cmdPut", "cmdAction", "lblGameOver", "lblRatedLit", "imgCard4"}) {
        // imgCard4 is checked at slot 30, the far end of a seat's column, and every other name is
        // checked at index 0.
        QWidget* w = f.element(name, QString(name) == "imgCard4" ? 30 : 0);
        QVERIFY2(area.contains(w->geometry()), name);
    }
    // Slot 37 is the right-most human slot, so a human hand that fits here fits at every slot.
    QVERIFY(area.contains(f.element("imgCard1", 37)->geometry()));
    // Maximised or resized, the table follows, still whole and never wider than it is tall.
    f.table->resize(1280, 690);
    // QTRY_VERIFY keeps the event loop running until the check passes, because the canvas is only
    // resized once the window's resize event has been processed.
    QTRY_VERIFY(f.table->canvas()->width() == 1280);
    QVERIFY(f.table->tableScale() > 0.9);
    QVERIFY(f.table->canvas()->rect().contains(f.element("lblGameOver")->geometry()));
    const QRect card = f.element("imgCard1", 1)->geometry();
    // Cards keep the 1215 : 1620 (3 : 4) shape of the layout tables. For example, a width of 81 px
    // expects a height of 108, and up to 2 px is allowed for rounding at a fractional scale.
    QVERIFY(qAbs(card.width() * 1620.0 / 1215.0 - card.height()) <= 2.0);
}

void TestTableWindow::formLoadAppliesTheSavedChoices() {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // The first value selects the speed item, the second the surface item, and the last turns on
    // mnuSpeedMax. This matches what the checks below and readSettings expect.
    QVERIFY(kez::storage::writeSettings(folder, {3, 5, 2, true}).ok());
    kez::ui::Session session;
    session.dataFolder = folder;
    kez::GameState loaded;
    // readDataFiles fills both the session and the game state from the folder, so the window is
    // built from the saved choices rather than defaults.
    kez::ui::readDataFiles(session, loaded);
    kez::Mt19937Random random(1);
    kez::ui::TableWindow table(session, random, loaded, 0.01);
    QVERIFY(table.menuItem("mnuSpeedIndex", 3)->isChecked());
    QVERIFY(!table.menuItem("mnuSpeedIndex", 2)->isChecked());
    QVERIFY(table.menuItem("mnuSurfaceIndex", 5)->isChecked());
    QVERIFY(table.menuItem("mnuSpeedMax")->isChecked());
    // Speed item 3 yields a factor of 4.0, and its first three speed lamps are lit.
    QCOMPARE(table.state().speedFactor, 4.0f);
    for (int k = 1; k <= 4; ++k) QCOMPARE(table.element("imgSpeed", k)->isVisibleTo(&table), k <= 3);
    // No game has started, so no human card slot is shown.
    for (int k = 1; k <= 37; ++k) QVERIFY(!table.element("imgCard1", k)->isVisibleTo(&table));
    QVERIFY(!table.menuItem("mnuCancel")->isEnabled());
    QVERIFY(table.menuItem("mnuNew")->isEnabled());
    // The load's menu actions write the settings again, unchanged.
    QCOMPARE(kez::storage::readSettings(folder), (kez::storage::Settings{3, 5, 2, true}));
}

void TestTableWindow::surfaceAndSpeedAreSavedAndChecked() {
    TableFixture f;
    f.table->menuItem("mnuSurfaceIndex", 3)->trigger();
    QCOMPARE(kez::storage::readSettings(f.session.dataFolder).surfaceIndex, 3);
    // The surface items behave as one exclusive group: only the item just triggered stays checked.
    for (int k = 1; k <= 5; ++k) QCOMPARE(f.table->menuItem("mnuSurfaceIndex", k)->isChecked(), k == 3);
    // The same surface again still writes the file.
    std::filesystem::remove(f.session.dataFolder / "set.kez");
    f.table->menuItem("mnuSurfaceIndex", 3)->trigger();
    QVERIFY(std::filesystem::exists(f.session.dataFolder / "set.kez"));

    f.table->menuItem("mnuSpeedIndex", 4)->trigger();
    // Speed item 4 yields a factor of 0.0 and lights all four lamps.
    QCOMPARE(f.state().speedFactor, 0.0f);
    for (int k = 1; k <= 4; ++k) QVERIFY(f.element("imgSpeed", k)->isVisible());
    // A click on a speed lamp goes through the same path as the menu. It sets the factor, moves
    // the menu check and saves speedIndex.
    f.table->clickSpeed(1);
    QCOMPARE(f.state().speedFactor, 1.0f);
    QVERIFY(f.element("imgSpeed", 1)->isVisible());
    QVERIFY(!f.element("imgSpeed", 2)->isVisible());
    QVERIFY(f.table->menuItem("mnuSpeedIndex", 1)->isChecked());
    QVERIFY(!f.table->menuItem("mnuSpeedIndex", 4)->isChecked());
    QCOMPARE(kez::storage::readSettings(f.session.dataFolder).speedIndex, 1);
}

void TestTableWindow::speedMaxWhenFinishRestoresTheSpeed() {
    TableFixture f;
    // Speed 3 gives a factor of 4.0, which is the value the untick below must bring back.
    f.table->clickSpeed(3);
    QAction* max = f.table->menuItem("mnuSpeedMax");
    max->trigger();
    QVERIFY(max->isChecked());
    QVERIFY(kez::storage::readSettings(f.session.dataFolder).speedMaxWhenFinish);
    f.state().speedFactor = -1.0f;  // what the first pause after the human finished sets
    // Unticking while the factor is -1.0 recomputes it from the checked speed item, so it returns
    // to 4.0 instead of staying at -1.0.
    max->trigger();
    QVERIFY(!max->isChecked());
    QCOMPARE(f.state().speedFactor, 4.0f);
    QVERIFY(!kez::storage::readSettings(f.session.dataFolder).speedMaxWhenFinish);
}

void TestTableWindow::wholeGamesPlayedWithTheMouseAndTheKeys_data() {
    QTest::addColumn<bool>("keys");
    QTest::addColumn<int>("firstTurn");
    QTest::addColumn<int>("seed");
    // firstTurn counts seats from 0 for the human. The game state's whoseTurn counts from 1, so
    // firstTurn 0 corresponds to whoseTurn 1.
    QTest::newRow("mouse, human first") << false << 0 << 3;
    QTest::newRow("mouse, seat 3 first") << false << 2 << 4;
    QTest::newRow("keys, human first") << true << 0 << 5;
    QTest::newRow("keys, seat 2 first") << true << 1 << 6;
}

void TestTableWindow::wholeGamesPlayedWithTheMouseAndTheKeys() {
    QFETCH(bool, keys);
    QFETCH(int, firstTurn);
    QFETCH(int, seed);
    // Each row gets its own seed, so the four rows play four different deals.
    TableFixture f(0.002, static_cast<std::uint64_t>(seed));
    f.table->clickSpeed(3);
    // A first value of 1 starts a rated game elsewhere in this file; 2 is used here, and the end
    // of the test checks that no rating file was written.
    f.start(2, static_cast<std::int16_t>(firstTurn), 1);
    // The action button only waits at the start when a computer seat moves first.
    QCOMPARE(f.button("cmdAction")->isVisible(), firstTurn != 0);
    QVERIFY(!f.table->menuItem("mnuNew")->isEnabled());

    QElapsedTimer clock;
    clock.start();
    QWidget* table = f.table.get();
    // The 60 s wall-clock bound stops a stuck game from hanging the run. The check after the loop
    // then reports it as a failure.
    while (!f.state().gameOver && clock.elapsed() < 60000) {
        kez::GameState& s = f.state();
        bool acted = false;
        const QString action = f.button("cmdAction")->isVisible() ? f.button("cmdAction")->text() : QString();
        // The keys are used only while the canvas accepts input, that is, outside a refill.
        // Otherwise a press could land while the table is disabled and leave the loop waiting
        // forever.
        if (keys && (s.whoseTurn == 1 || action == "Go") && f.table->canvas()->isEnabled()) {
            if (action == "OK" || action == "Go") {
                f.button("cmdAction")->setFocus();
                QTest::keyClick(f.button("cmdAction"), Qt::Key_Space);
                acted = true;
            } else {
                // Walk the raised card from the left to a card that fits, then Enter.
                if (s.raisedSlot == 0) QTest::keyClick(table, Qt::Key_Right);
                while (s.raisedSlot > 1) QTest::keyClick(table, Qt::Key_Left);
                // The slot count is read again on every pass, and the loop stops at the first card
                // that checkPut accepts. The same rule decides which Return the window should
                // accept.
                for (int slot = 1; slot <= s.countCards(kez::Hand1) && !acted; ++slot) {
                    if (slot > 1) QTest::keyClick(table, Qt::Key_Right);
                    // Each Right must move the raised card exactly one slot, starting from slot 1.
                    QCOMPARE(int(s.raisedSlot), slot);
                    if (kez::checkPut(s, s.nthCardAt(kez::Hand1, slot)) == kez::Refusal::None) {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        acted = true;
                    }
                }
                // If no card fits, end the turn when "Next turn" is offered. Otherwise draw with D
                // while drawing is still allowed.
                if (!acted && action == "Next turn") {
                    f.button("cmdAction")->setFocus();
                    QTest::keyClick(f.button("cmdAction"), Qt::Key_Space);
                    acted = true;
                } else if (!acted && s.mayDraw) {
                    QTest::keyClick(table, Qt::Key_D);
                    acted = true;
                }
            }
        } else if (!keys) {
            acted = f.playOnce();
        }
        // Nothing to do yet: a 1 ms wait lets the pacer's timers run the computer seats.
        if (!acted) QTest::qWait(1);
        // Between turns, with the human to move, every card is in exactly one place.
        if (s.whoseTurn == 1 && s.putThisTurn.empty() && !s.gameOver && f.table->pacer().pendingCount() == 0) {
            const auto broken = kez::checkInvariants(s);
            // The first broken invariant's text becomes the failure message.
            QVERIFY2(broken.empty(), broken.empty() ? "" : broken.front().c_str());
        }
    }
    QVERIFY2(f.state().gameOver, "the game did not end");
    QVERIFY(f.element("lblGameOver")->isVisible());
    int placed = 0;
    for (int seat = 1; seat <= 4; ++seat) {
        if (f.element("Label1", seat)->isVisible()) ++placed;
        QVERIFY(!f.element("imgArrow", seat)->isVisible());
    }
    // At the end all four seats show a placing, and no turn arrow is left.
    QCOMPARE(placed, 4);
    QVERIFY(f.table->menuItem("mnuNew")->isEnabled());
    QVERIFY(!f.table->menuItem("mnuCancel")->isEnabled());
    // An unrated game stores nothing.
    QVERIFY(!std::filesystem::exists(f.session.dataFolder / "Ann.up"));
    QVERIFY(!std::filesystem::exists(f.session.dataFolder / "cpu2.up"));
}

void TestTableWindow::aRefusedCardIsExplainedInTheRulesWatcher() {
    TableFixture f(0.002, 21);
    f.start(2, 0, 2);
    kez::GameState& s = f.state();
    int refused = 0;
    for (int slot = 1; slot <= s.countCards(kez::Hand1) && refused == 0; ++slot)
        if (kez::checkPut(s, s.nthCardAt(kez::Hand1, slot)) != kez::Refusal::None) refused = slot;
    // Skipped rather than failed, because whether a refused card exists depends on the deal from
    // seed 21.
    if (refused == 0) QSKIP("this deal gave the human only cards that fit");
    const kez::Card card = s.nthCardAt(kez::Hand1, refused);
    f.click(f.element("imgCard1", refused));
    QCOMPARE(int(s.raisedSlot), refused);
    QVERIFY(f.button("cmdPut")->isVisible());
    QString shown;
    // A zero-delay timer fires once an event loop runs. The click below opens a modal warning
    // whose own loop runs this lambda, so the timer must be armed before the click. The null check
    // covers the case where no FrmWarn is showing.
    QTimer::singleShot(0, [&shown] {
        auto* warn = qobject_cast<kez::ui::FrmWarn*>(QApplication::activeModalWidget());
        if (warn == nullptr) return;
        shown = warn->message();
        warn->close();
    });
    f.click(f.button("cmdPut"));
    QCOMPARE(shown, QString("Cannot put this card. Make sure it is the same color or symbol. If you don't have a "
                            "valid card, please collect ONE card from the deck."));
    // The refused card stays in the human hand; nothing was moved by the failed put.
    QCOMPARE(int(s.cardLoc[card]), int(kez::Hand1));
}

void TestTableWindow::leavingDuringAComputerTurn_data() {
    QTest::addColumn<QString>("how");
    // pausesFirst is how many rounds of pending pacer steps are waited out before leaving, so each
    // row leaves at a different depth of the computer turn.
    QTest::addColumn<int>("pausesFirst");
    QTest::newRow("cancel at the first pause") << "cancel" << 1;
    QTest::newRow("cancel deep in the turn") << "cancel" << 6;
    QTest::newRow("exit at a pause") << "exit" << 3;
    QTest::newRow("new game at a pause") << "new" << 4;
}

void TestTableWindow::leavingDuringAComputerTurn() {
    QFETCH(QString, how);
    QFETCH(int, pausesFirst);
    TableFixture f(0.02, 8);
    // The rated start is what makes leaving cost a loss in the cancel and exit rows.
    f.start(1, 1, 1);  // rated, seat 2 moves first
    f.click(f.button("cmdAction"));
    // Let the computer seats run into their turn.
    for (int k = 0; k < pausesFirst; ++k) {
        // Each round waits until the pacer has a step queued, then lets 15 ms pass so the turn
        // advances.
        QTRY_VERIFY(f.table->pacer().pendingCount() > 0);
        QTest::qWait(15);
    }
    // The leave must happen while a computer seat is still moving or a step is still queued;
    // otherwise the row would test nothing.
    QVERIFY(f.state().whoseTurn != 1 || f.table->pacer().pendingCount() > 0);

    if (how == "cancel") {
        answerNextBox(QMessageBox::Yes);
        f.table->menuItem("mnuCancel")->trigger();
    } else if (how == "exit") {
        answerNextBox(QMessageBox::Yes);
        f.table->menuItem("mnuExit")->trigger();
        QVERIFY(!f.table->isVisible());
    } else {
        // The menu item is disabled during a game; the dialog is what resets the table.
        QTimer::singleShot(0, [] {
            if (auto* dialog = QApplication::activeModalWidget()) dialog->close();
        });
        kez::ui::runNewGame(*f.table);
    }
    // The bytes are taken straight after leaving, so any later write by a leftover paced step
    // would change them.
    const QByteArray stored = fileBytes(f.session.dataFolder / "Ann.up");
    QTest::qWait(400);  // far longer than any pause left in the turn
    QCOMPARE(f.table->pacer().pendingCount(), 0);
    // Nothing was played, stored or shown after it.
    QCOMPARE(fileBytes(f.session.dataFolder / "Ann.up"), stored);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    const kez::GameState& s = f.state();
    // All 88 cards are back in the deck after the reset, and no put is left in the turn.
    QCOMPARE(s.deckCount(), 88);
    QVERIFY(s.putThisTurn.empty());
    for (const char* name : {"imgCard1", "imgCard2", "imgSC", "imgEmo", "imgAiding", "lblBilColek", "redLine",
                             "Label1", "imgPrize"}) {
        // Indexes 0 to 37 cover every slot any of these element groups uses. Indexes a group lacks
        // return null and are skipped.
        for (int k = 0; k <= 37; ++k) {
            QWidget* w = f.element(name, k);
            if (w != nullptr) QVERIFY2(!w->isVisible(), name);
        }
    }
    QVERIFY(!f.element("lblGameOver")->isVisible());
    if (how != "new") {
        // The penalty was stored exactly once: one loss for the human, nothing for the seats.
        const auto ann = kez::storage::readRatingFile(f.session.dataFolder, "Ann");
        QCOMPARE(int(ann.loseCount), 1);
        QCOMPARE(int(ann.winCount + ann.secCount + ann.thirdCount), 0);
    } else {
        // Resetting through the new-game dialog stores no penalty at all.
        QVERIFY(!std::filesystem::exists(f.session.dataFolder / "Ann.up"));
    }
}

void TestTableWindow::aQuestionHoldsTheComputerTurnUntilItCloses() {
    TableFixture f(0.01, 9);
    f.start(2, 1, 1);
    f.click(f.button("cmdAction"));
    QTRY_VERIFY(f.table->pacer().pendingCount() > 0);
    // Card numbers run from 1 to 88, so 89 entries let each card index the array directly, and
    // entry 0 goes unused.
    std::array<std::int16_t, 89> before{};
    bool unchanged = true;
    // The callback runs while the question box is open. It snapshots every card's place and whose
    // turn it is, waits 500 ms, and records whether anything moved.
    answerNextBox(QMessageBox::Ok, [&](QMessageBox*) {
        for (int c = 1; c <= 88; ++c) before[c] = f.state().cardLoc[c];
        const int turn = f.state().whoseTurn;
        QTest::qWait(500);  // dozens of pauses long
        for (int c = 1; c <= 88; ++c) unchanged = unchanged && before[c] == f.state().cardLoc[c];
        unchanged = unchanged && turn == f.state().whoseTurn;
    });
    // ask() returns only after the box is answered, so `unchanged` is final by the next line.
    f.table->prompter().ask(kez::Message{kez::Phrase::verbatim("A question"), kez::Phrase::verbatim("Kez Cards!"),
                                         kez::Buttons::Ok, kez::Icon::None});
    QVERIFY(unchanged);
    // Closed, the game goes on and the turn comes back to the human.
    QTRY_VERIFY_WITH_TIMEOUT(f.state().whoseTurn == 1 || f.state().gameOver, 20000);
}

void TestTableWindow::clicksDuringTheRefillDoNothing() {
    TableFixture f(0.2, 12);
    f.start(2, 3, 0);  // seat 4 moves first, then the human
    kez::GameState& s = f.state();
    // Seat 4 holds a wild card, so it lays one and the turn reaches the human with an empty
    // deck: everything it held lies under the reference card.
    const kez::Card wild = s.cardLoc[85] == kez::ShowCase ? 86 : 85;
    // If that card is not in the deck, it trades places with seat 4's first card, and hand sizes
    // stay the same. For example, if it was in Hand2, that first card goes to Hand2. A card taken
    // from the deck needs no trade, because the deck is emptied next.
    if (s.cardLoc[wild] != kez::Deck) s.cardLoc[s.nthCardAt(kez::Hand4, 1)] = s.cardLoc[wild];
    s.cardLoc[wild] = kez::Hand4;
    // Every remaining deck card becomes played, so the deck is empty when the turn reaches the
    // human.
    for (kez::Card c : s.cardsAt(kez::Deck)) s.cardLoc[c] = kez::Played;
    // The card locations were changed directly, so the reference card is redrawn to match them.
    f.table->port().showCard();
    f.click(f.button("cmdAction"));
    QTRY_VERIFY_WITH_TIMEOUT(f.table->findChild<kez::ui::FrmShuffle*>() != nullptr &&
                                 f.table->findChild<kez::ui::FrmShuffle*>()->isVisible(),
                             20000);
    QCOMPARE(int(s.whoseTurn), 1);
    // While the shuffle window shows, the canvas is disabled even though it is the human's turn.
    QVERIFY(!f.table->canvas()->isEnabled());
    std::array<std::int16_t, 89> before{};
    for (int c = 1; c <= 88; ++c) before[c] = s.cardLoc[c];
    // A card click, a deck click, both buttons and both keys are all tried. None of them may raise
    // a card or move one.
    f.click(f.element("imgCard1", 1));
    f.click(f.element("imgDeck"));
    f.click(f.button("cmdPut"));
    f.click(f.button("cmdAction"));
    QTest::keyClick(f.table.get(), Qt::Key_D);
    QTest::keyClick(f.table.get(), Qt::Key_Right);
    QCOMPARE(int(s.raisedSlot), 0);
    for (int c = 1; c <= 88; ++c) QCOMPARE(s.cardLoc[c], before[c]);
    // Once refilled the table takes clicks again and the deck holds the played cards.
    QTRY_VERIFY_WITH_TIMEOUT(f.table->canvas()->isEnabled(), 5000);
    const auto* shuffle = f.table->findChild<kez::ui::FrmShuffle*>();
    // After the refill the shuffle window may be hidden or already gone.
    QVERIFY(shuffle == nullptr || !shuffle->isVisible());
    QVERIFY(s.deckCount() > 0);
}

void TestTableWindow::ratedExitStoresOneExtraLoss() {
    TableFixture f;
    // Five entries are written. Entry 1 is stored as Ann.up and entry 4 as cpu4.up below, and the
    // empty entries become all-zero records.
    QVERIFY(kez::storage::writeSeatRatings(f.session.dataFolder, "Ann", {{{}, {2, 1, 0, 3, 40}, {}, {}, {1, 1, 1, 1, 9}}})
                .ok());
    f.start(1, 0, 1);
    QVERIFY(f.table->ratedGameInProgress());
    QString question;
    // Title and text are joined with "|" so a single comparison checks both.
    answerNextBox(QMessageBox::Yes, [&question](QMessageBox* box) { question = box->windowTitle() + "|" + box->text(); });
    f.table->menuItem("mnuExit")->trigger();
    QCOMPARE(question, QString("Exit Kez Cards!|You are still in the rated game mode. If you exit now, you will get "
                               "one lose count penalty. Please finish this game before you exit to avoid penalty. "
                               "Do you still want to exit Kez Cards?"));
    QVERIFY(!f.table->isVisible());
    // 2 wins, 1 second, 0 thirds, 3 + 1 losses, 40 points; little-endian in a 128-byte record.
    QByteArray expected(128, '\0');
    // The counts are 16-bit fields at offsets 0, 2, 4 and 6, with points at 8. Each value is under
    // 256, so only the low byte of each field is set.
    expected[0] = 2;
    expected[2] = 1;
    expected[6] = 4;
    expected[8] = 40;
    QCOMPARE(fileBytes(f.session.dataFolder / "Ann.up"), expected);
    QByteArray seat4(128, '\0');
    // Seat 4's record is stored as given, with no penalty, since only the human is charged for
    // leaving.
    seat4[0] = seat4[2] = seat4[4] = seat4[6] = 1;
    seat4[8] = 9;
    QCOMPARE(fileBytes(f.session.dataFolder / "cpu4.up"), seat4);
    // An empty entry is still written as a full 128-byte record of zeros.
    QCOMPARE(fileBytes(f.session.dataFolder / "cpu2.up"), QByteArray(128, '\0'));
    // The fixture's program folder is apart from its data folder, as in an installed copy: it
    // still holds only the cursors it was given.
    for (const auto& entry : std::filesystem::directory_iterator(f.session.programFolder))
        QVERIFY2(entry.path().extension() == ".cur", entry.path().string().c_str());
}

void TestTableWindow::aRefusedStartLeavesNoRatedGameToLeave() {
    TableFixture f;
    f.start(1, 0, 1);
    f.table->resetTable();
    kez::resetGame(f.table->game());  // what a refused Start leaves: seats playing, nothing dealt
    // With nothing dealt, the rated flag no longer holds, so exiting asks the plain question.
    QVERIFY(!f.table->ratedGameInProgress());
    QString title;
    answerNextBox(QMessageBox::Cancel, [&title](QMessageBox* box) { title = box->windowTitle(); });
    f.table->menuItem("mnuExit")->trigger();
    // The plain title "Exit" differs from the rated "Exit Kez Cards!" title, which is what shows
    // that the rated branch was not taken.
    QCOMPARE(title, QString("Exit"));
}

void TestTableWindow::aFailedStoreIsToldNamingTheFile() {
    TableFixture f;
    // A folder where the rating file should be: no write can replace it.
    std::filesystem::create_directory(f.session.dataFolder / "Ann.up");
    f.start(1, 0, 1);
    // This answer goes to the rated-exit question that exitOrCancel raises first.
    answerNextBox(QMessageBox::Yes);
    QString told;
    // The second answer is armed 50 ms later, so it is still waiting when the error box about the
    // failed write opens.
    QTimer::singleShot(50, [&told] {
        answerNextBox(QMessageBox::Ok, [&told](QMessageBox* box) { told = box->text(); });
    });
    f.table->exitOrCancel(2);
    // The message must name the file, in quotes, so the user can find it.
    QVERIFY2(told.contains("\"Ann.up\""), qPrintable(told));
    // The other seats' files were still written, and the table was cleared.
    QVERIFY(std::filesystem::is_regular_file(f.session.dataFolder / "cpu3.up"));
    QCOMPARE(f.state().deckCount(), 88);
}

void TestTableWindow::closingTheWindowCanBeRefused() {
    TableFixture f;
    f.start(1, 0, 1);
    // Refusing the close keeps the window, the rated game and the absence of a penalty file.
    answerNextBox(QMessageBox::No);
    f.table->close();
    QVERIFY(f.table->isVisible());
    QVERIFY(f.table->ratedGameInProgress());
    QVERIFY(!std::filesystem::exists(f.session.dataFolder / "Ann.up"));
    // Accepting the close ends the rated game and stores one loss.
    answerNextBox(QMessageBox::Yes);
    f.table->close();
    QVERIFY(!f.table->isVisible());
    QCOMPARE(int(kez::storage::readRatingFile(f.session.dataFolder, "Ann").loseCount), 1);
}

void TestTableWindow::pointerHints() {
    TableFixture f;
    f.start(2, 1, 1);  // seat 2 first: "Go" is waiting
    const QPoint bare = bareTable(f);
    QWidget* canvas = f.table->canvas();
    // The status bar stays empty until the pointer first moves.
    QCOMPARE(f.table->statusText(), QString());
    moveOver(canvas, bare);
    QCOMPARE(f.table->statusText(), QString("Click 'Go' when you are ready to start."));
    moveOver(f.button("cmdAction"), {3, 3});
    // Over the button, the status text is the button's own hint, with the wording as shown.
    QCOMPARE(f.table->statusText(), QString("Click when you are ready start."));
    // Not the human's turn: the card shows its tooltip and leaves the rest alone.
    QWidget* card = f.element("imgCard1", 1);
    moveOver(card, {3, 3});
    QCOMPARE(card->toolTip(), QString("Your card(s)"));
    // A card hovered outside the human's turn shows its tooltip and leaves the status text
    // unchanged.
    QCOMPARE(f.table->statusText(), QString("Click when you are ready start."));
    moveOver(canvas, bare);
    QCOMPARE(f.table->statusText(), QString("Click 'Go' when you are ready to start."));
    QCOMPARE(f.table->cursor().shape(), Qt::ArrowCursor);

    // The same fixture restarts with the human moving first, so the card hints now apply to a
    // move.
    f.start(2, 0, 1);  // the human first
    moveOver(card, {3, 3});
    QCOMPARE(f.table->statusText(), QString("Click any card to select/deselect."));
    const QImage point = kez::ui::loadCursor(f.session.programFolder / "point.cur").pixmap().toImage();
    // Cursors are compared by their images, since a custom cursor has no standard shape to
    // compare.
    QCOMPARE(f.table->cursor().pixmap().toImage(), point);
    moveOver(f.element("imgDeck"), {3, 3});
    QCOMPARE(f.table->statusText(), QString("Click to collect a card"));
    QCOMPARE(f.element("imgDeck")->toolTip(), QString("Deck"));
    moveOver(f.element("lblDeckCount"), {3, 3});
    QCOMPARE(f.element("lblDeckCount")->toolTip(), QString("Number of cards left in deck"));
    moveOver(f.element("imgShowCase"), {3, 3});
    QCOMPARE(f.element("imgShowCase")->toolTip(), QString("Reference card"));
    moveOver(canvas, bare);
    QCOMPARE(f.table->statusText(), QString());  // cleared on moving
    // The card is raised, so both the put button and the bare table now talk about putting it.
    f.click(card);
    moveOver(f.button("cmdPut"), {3, 3});
    QCOMPARE(f.table->statusText(), QString("Click to put the selected card"));
    moveOver(canvas, bare);
    QCOMPARE(f.table->statusText(), QString("Click 'Put Card' to put the selected card"));
    f.click(card);  // lowered again
    // Taken a card: the hand may not be selected, the deck not clicked again.
    f.click(f.element("imgDeck"));
    // Taking a card is paced, so the test polls until the OK button appears.
    QTRY_VERIFY(f.button("cmdAction")->isVisible());
    moveOver(card, {3, 3});
    const QImage no = kez::ui::loadCursor(f.session.programFolder / "no.cur").pixmap().toImage();
    // After a draw the hand cannot be selected, and the "no" cursor says so.
    QCOMPARE(f.table->cursor().pixmap().toImage(), no);
    moveOver(canvas, bare);
    QCOMPARE(f.table->statusText(), QString("Click 'OK' to take the card."));
    QCOMPARE(f.element("imgDirection")->toolTip(), QString("Direction Indicator"));
    QCOMPARE(f.element("imgCard3", 7)->toolTip(), QString("Aiding"));
    // The accessible name carries the live deck count, so a screen reader hears how many cards are
    // left.
    QCOMPARE(f.element("imgDeck")->accessibleName(), QString("Deck, %1 cards").arg(f.state().deckCount()));
}

void TestTableWindow::lampBlinksDuringARatedGame() {
    TableFixture f;
    f.start(1, 0, 1);
    auto* timer = f.table->findChild<QTimer*>("timRated");
    QVERIFY(timer->isActive());
    // The lamp blinks on a 1 s tick while the rated game lasts.
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(f.element("lblRatedLit")->isVisible());
    // The lamp goes off and on with the ticks, label and circle together.
    QTRY_VERIFY_WITH_TIMEOUT(!f.element("lblRatedLit")->isVisible(), 2500);
    QVERIFY(!f.element("shpRatedLit")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(f.element("lblRatedLit")->isVisible(), 1500);
    QVERIFY(f.element("shpRatedLit")->isVisible());
    // Resetting the table stops the timer and leaves the lamp off, not frozen in whichever state
    // the last tick set.
    f.table->resetTable();
    QVERIFY(!timer->isActive());
    QVERIFY(!f.element("lblRatedLit")->isVisible());
    QVERIFY(!f.element("shpRatedLit")->isVisible());
}

QTEST_MAIN(TestTableWindow)
#include "tst_table_window.moc"
