// Hint and Demo: the hint raises the card a computer would lay first and says what to do; the
// demo plays the human's seat through its own controls until a key or a click takes over; and
// many demo games in a row leave nothing behind in the window.
#include <QAction>
#include <QStatusBar>

#include "ai/card_choice.h"
#include "ai/human_plan.h"
#include "ai/strong_player.h"
#include "engine/invariants.h"
#include "engine/rules.h"
#include "ui/assist/assist.h"
#include "ui/assist/demo_driver.h"
#include "ui/program/demo_soak.h"
#include "ui_fixtures.h"

using kez::test::bareTable;
using kez::test::fileBytes;
using kez::test::TableFixture;

namespace {

// The hint thinks as the Strong seats do: a fixed count of playouts and no clock make it give
// the same answer however loaded the machine is.
void fixPlayouts(TableFixture& f) {
    f.table->players().strong.rollouts = 200;
    f.table->players().strong.timeBudgetMs = 0;
}

}  // namespace

class TestAssist : public QObject {
    Q_OBJECT
private slots:
    void hintRaisesTheFirstCardAndSaysWhatToDo_data();
    void hintRaisesTheFirstCardAndSaysWhatToDo();
    void hintAndDemoAreNotOfferedInARatedGame();
    void hintWaitsForTheHumansTurn();
    void hintIsTheStrongPlayersMove();
    void theDemoIsTakenOver_data();
    void theDemoIsTakenOver();
    void aModifierAloneLeavesTheDemoPlaying_data();
    void aModifierAloneLeavesTheDemoPlaying();
    void demoGamesLeaveNothingBehind();
};

void TestAssist::hintRaisesTheFirstCardAndSaysWhatToDo_data() {
    QTest::addColumn<int>("seed");
    for (int seed : {1, 2, 3, 5, 8, 13}) QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestAssist::hintRaisesTheFirstCardAndSaysWhatToDo() {
    QFETCH(int, seed);
    TableFixture f(0.002, static_cast<std::uint64_t>(seed));
    fixPlayouts(f);
    f.start(2, 0, 1);
    kez::GameState& s = f.state();
    QAction* hint = f.table->assist().hintAction();
    QVERIFY(hint->isEnabled());
    // Through the key, as a person asks for it, then after each put until the turn is handed on.
    const kez::ui::Assist& assist = f.table->assist();
    for (int asked = 0; asked < 6 && s.whoseTurn == 1 && !s.gameOver; ++asked) {
        const kez::CardLocations before = s.cardLoc;
        QTest::keyClick(f.table.get(), Qt::Key_H);
        const kez::HumanStep hinted = assist.lastHint();
        QVERIFY(hinted.kind != kez::HumanStep::Kind::None);
        QCOMPARE(f.table->statusText(), QString::fromStdString(kez::hintText(hinted).english()));
        // Nothing moves: at most a card is raised, as a click on it would.
        QVERIFY(s.cardLoc == before);
        if (hinted.kind != kez::HumanStep::Kind::PutCard) {
            QCOMPARE(s.raisedSlot, std::int16_t(0));
            // Taking from the deck, which the human may do now, or the button as it stands.
            if (hinted.kind == kez::HumanStep::Kind::TakeFromDeck) {
                QVERIFY(s.mayDraw);
                QCOMPARE(hinted.penalty, int(s.drawPenalty));
            } else {
                QCOMPARE(hinted.action, s.phase);
            }
            break;
        }
        // The raised card is the first of the hint, and the human's own rules take it.
        QCOMPARE(int(s.raisedSlot), kez::handSlotOf(s, hinted.cards.front()));
        QCOMPARE(kez::checkPut(s, hinted.cards.front()), kez::Refusal::None);
        // Asked again, the same card stays up rather than being lowered.
        QTest::keyClick(f.table.get(), Qt::Key_H);
        QCOMPARE(int(s.raisedSlot), kez::handSlotOf(s, hinted.cards.front()));
        f.click(f.button("cmdPut"));
        QVERIFY(f.button("cmdAction")->isVisible());
    }
}

void TestAssist::hintAndDemoAreNotOfferedInARatedGame() {
    TableFixture f;
    QVERIFY(f.table->assist().demoAction()->isEnabled());
    f.start(1, 0, 1);
    kez::GameState& s = f.state();
    QCOMPARE(s.ratedMode, std::int16_t(1));
    QCOMPARE(s.whoseTurn, std::int16_t(1));
    QVERIFY(!f.table->assist().hintAction()->isEnabled());
    QVERIFY(!f.table->assist().demoAction()->isEnabled());
    const QString status = f.table->statusText();
    QTest::keyClick(f.table.get(), Qt::Key_H);
    f.table->assist().showHint();
    QCOMPARE(s.raisedSlot, std::int16_t(0));
    QCOMPARE(f.table->statusText(), status);
    QVERIFY(!f.table->assist().demo().start());
    QVERIFY(!f.table->assist().demo().active());
}

// Seat 2 is out; seat 1 holds Blue 3, Blue Skip and Red 4 on Blue 5, seat 3 only Green 5, seat 4
// six cards. The card choice blocks seat 3 with the Skip; the Strong player, whatever its seed,
// keeps the Skip and lays Blue 3.
void TestAssist::hintIsTheStrongPlayersMove() {
    TableFixture f;
    fixPlayouts(f);
    f.start(2, 0, 1);
    kez::GameState& s = f.state();
    for (int c = 1; c <= kez::kCardCount; ++c) s.cardLoc[c] = kez::Deck;
    s.cardLoc[6] = kez::ShowCase;
    for (int c : {4, 15, 45}) s.cardLoc[c] = kez::Hand1;
    s.cardLoc[26] = kez::Hand3;
    for (int c : {3, 43, 58, 72, 76, 81}) s.cardLoc[c] = kez::Hand4;
    s.whoseTurn = 1;
    s.direction = 1;
    s.drawPenalty = 0;
    s.stillPlaying = {false, true, false, true, true};
    s.placing = {0, 0, 1, 0, 0};
    s.phase = kez::TurnPhase::Idle;
    s.raisedSlot = 0;
    s.maySelect = s.mayDraw = true;
    QCOMPARE(kez::cardChoice(s, 1).cards, std::vector<kez::Card>{15});
    QCOMPARE(kez::strongestMove(s, 1, *f.table->players().memory, f.table->players().strong).cards, std::vector<kez::Card>{4});

    QTest::keyClick(f.table.get(), Qt::Key_H);
    QCOMPARE(f.table->assist().lastHint().cards, std::vector<kez::Card>{4});
    QCOMPARE(f.table->statusText(), QString("Hint: put Blue 3"));
    QCOMPARE(int(s.raisedSlot), kez::handSlotOf(s, 4));
}

void TestAssist::hintWaitsForTheHumansTurn() {
    TableFixture f;
    f.start(2, 1, 1);  // seat 2 begins: "Go" waits, and no hint is offered
    QCOMPARE(f.button("cmdAction")->text(), QStringLiteral("Go"));
    QVERIFY(!f.table->assist().hintAction()->isEnabled());
    // A demo needs a table with no game on it.
    QVERIFY(!f.table->assist().demoAction()->isEnabled());
    f.click(f.button("cmdAction"));
    QTRY_VERIFY_WITH_TIMEOUT(f.state().whoseTurn == 1 || f.state().gameOver, 20000);
    if (!f.state().gameOver) QTRY_VERIFY(f.table->assist().hintAction()->isEnabled());
}

void TestAssist::theDemoIsTakenOver_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("by a key") << true;
    QTest::newRow("by a click") << false;
}

void TestAssist::theDemoIsTakenOver() {
    QFETCH(bool, byKey);
    TableFixture f(0.05, 31);
    const QByteArray ngSet = fileBytes(f.session.dataFolder / "NGSet.kez");
    kez::ui::DemoDriver& demo = f.table->assist().demo();
    f.table->assist().demoAction()->trigger();
    QVERIFY(demo.active());
    QCOMPARE(f.state().ratedMode, std::int16_t(2));
    QCOMPARE(f.table->statusText(), kez::ui::DemoDriver::kStatusText);
    QVERIFY(!f.table->assist().hintAction()->isEnabled());

    // Mid-turn: the demo has raised a card of the human's and not yet put it.
    kez::GameState& s = f.state();
    QTRY_VERIFY_WITH_TIMEOUT(s.gameOver || (s.whoseTurn == 1 && s.raisedSlot != 0), 30000);
    QVERIFY(!s.gameOver);
    const std::int16_t raised = s.raisedSlot;
    if (byKey) QTest::keyClick(f.table.get(), Qt::Key_Right);
    else QTest::mouseClick(f.table->canvas(), Qt::LeftButton, Qt::NoModifier, bareTable(f));
    QVERIFY(!demo.active());
    QVERIFY(f.table->statusText() != kez::ui::DemoDriver::kStatusText);
    // The press only took over: the raised card neither moved nor went down.
    QCOMPARE(s.raisedSlot, raised);
    // And nothing plays the seat any more: the card stays up, unput, while the person thinks.
    const kez::CardLocations before = s.cardLoc;
    QTest::qWait(150);
    QCOMPARE(s.raisedSlot, raised);
    QVERIFY(s.cardLoc == before);
    QVERIFY(f.button("cmdPut")->isVisible());

    // The person plays the game on to its end through the same controls.
    f.table->clickSpeed(4);
    QVERIFY(f.playToEnd());
    QVERIFY(kez::checkInvariants(s).empty());
    QVERIFY(f.table->assist().demoAction()->isEnabled());
    QCOMPARE(fileBytes(f.session.dataFolder / "NGSet.kez"), ngSet);
}

void TestAssist::aModifierAloneLeavesTheDemoPlaying_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Shift") << int(Qt::Key_Shift);
    QTest::newRow("Ctrl") << int(Qt::Key_Control);
    QTest::newRow("Alt") << int(Qt::Key_Alt);
    QTest::newRow("Meta") << int(Qt::Key_Meta);
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock);
}

void TestAssist::aModifierAloneLeavesTheDemoPlaying() {
    QFETCH(int, key);
    TableFixture f(0.02, 31);
    kez::ui::DemoDriver& demo = f.table->assist().demo();
    f.table->assist().demoAction()->trigger();
    QVERIFY(demo.active());
    // Screen-reader users press Shift or Ctrl alone to silence speech, to the focus and to the
    // window alike.
    const Qt::Key modifier = static_cast<Qt::Key>(key);
    for (QWidget* target : {QApplication::focusWidget(), static_cast<QWidget*>(f.table.get())}) {
        if (target == nullptr) continue;
        QTest::keyPress(target, modifier);
        QTest::keyRelease(target, modifier);
        QVERIFY(demo.active());
    }
    QCOMPARE(f.table->statusText(), kez::ui::DemoDriver::kStatusText);
    // And the demo goes on playing: the human's seat moves cards without the person.
    kez::GameState& s = f.state();
    const kez::CardLocations before = s.cardLoc;
    QTRY_VERIFY_WITH_TIMEOUT(s.gameOver || !(s.cardLoc == before), 20000);
    QVERIFY(demo.active() || s.gameOver);
    // Any other key still takes over.
    if (!s.gameOver) {
        QTest::keyClick(f.table.get(), Qt::Key_Right);
        QVERIFY(!demo.active());
    }
}

void TestAssist::demoGamesLeaveNothingBehind() {
    TableFixture f(0.0, 5);
    kez::ui::DemoDriver& demo = f.table->assist().demo();
    std::vector<kez::ui::Footprint> after;
    QVERIFY(demo.startSeries(20, [&](int) {
        f.table->resetTable();
        after.push_back(kez::ui::measureFootprint(*f.table));
    }));
    QTRY_VERIFY_WITH_TIMEOUT(!demo.active(), 120000);
    QCOMPARE(after.size(), std::size_t(20));
    QCOMPARE(demo.violationCount(), 0);
    for (std::size_t game = 0; game < after.size(); ++game) {
        QCOMPARE(after[game].objects, after.front().objects);
        QCOMPARE(after[game].pictures, after.front().pictures);
        QCOMPARE(after[game].timers, 0);
    }
    // The table is back with the person, on the last game's result.
    QVERIFY(f.table->assist().demoAction()->isEnabled());
}

QTEST_MAIN(TestAssist)
#include "tst_assist.moc"
