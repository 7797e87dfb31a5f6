// The computer seats' strength: its list in the new-game dialog, kept between runs in a
// settings file of its own, never used in a rated game, and a whole game with Strong seats.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ui_fixtures.h"

#include "ui/dialogs/frm_new_game.h"
#include "ai/card_choice.h"
#include "ui/dialogs/strength_choice.h"

using namespace kez;
using namespace kez::test;
using kez::ui::FrmNewGame;

namespace {

storage::NGSet recordOf(int ratedMode) {
    storage::NGSet r = factoryRecord();
    r.ratedMode = static_cast<std::int16_t>(ratedMode);
    r.ratedName = "Anna";  // listed, so a rated Start is accepted
    return r;
}

// Start from the dialog with the given mode and strength; the dialog is gone afterwards.
void startFromDialog(TableFixture& fx, bool rated, Strength strength) {
    FrmNewGame dlg(*fx.table);
    dlg.show();
    child<QRadioButton>(dlg, rated ? "optRated" : "OptUnrated")->click();
    auto* list = child<QComboBox>(dlg, "cmbStrength");
    if (list->isEnabled()) list->setCurrentIndex(static_cast<int>(strength));
    if (!rated && dlg.txtPlayerName(1)->text().isEmpty()) dlg.txtPlayerName(1)->setText("Ann");
    child<QPushButton>(dlg, "cmdStart")->click();
    QVERIFY(dlg.started());
}

bool anyStrong(TableFixture& fx) {
    for (Seat seat = 1; seat <= kSeatCount; ++seat)
        if (fx.table->players().strongAt(fx.state(), seat)) return true;
    return false;
}

}  // namespace

class TestStrength : public QObject {
    Q_OBJECT
private slots:
    void theListFollowsTheMode_data();
    void theListFollowsTheMode();
    void theChoiceOutlivesTheProgram();
    void aRatedGameIsPlayedNormal();
    void theDataFilesDoNotChange();
    void aWholeGameWithStrongSeats();
    void aStrongSeatMakesTheStrongPlayersMove();
};

void TestStrength::theListFollowsTheMode_data() {
    QTest::addColumn<int>("ratedMode");
    QTest::addColumn<int>("saved");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unrated, kept Strong") << 2 << int(Strength::Strong) << true << "Strong";
    QTest::newRow("unrated, kept Normal") << 2 << int(Strength::Normal) << true << "Normal";
    QTest::newRow("rated, kept Strong") << 1 << int(Strength::Strong) << false << "Normal";
    QTest::newRow("rated, kept Normal") << 1 << int(Strength::Normal) << false << "Normal";
}

void TestStrength::theListFollowsTheMode() {
    QFETCH(int, ratedMode);
    QFETCH(int, saved);
    QFETCH(bool, enabled);
    QFETCH(QString, shown);
    Folder folder;
    folder.names({"Anna"});
    folder.ngSet(recordOf(ratedMode));
    ui::saveStrength(folder.path(), static_cast<Strength>(saved));
    TableFixture fx(folder);
    FrmNewGame dlg(*fx.table);
    auto* list = child<QComboBox>(dlg, "cmbStrength");
    QCOMPARE(list->isEnabled(), enabled);
    QCOMPARE(list->currentText(), shown);
    // Switching the mode over and back shows each mode's presentation again.
    child<QRadioButton>(dlg, ratedMode == 1 ? "OptUnrated" : "optRated")->click();
    QCOMPARE(list->isEnabled(), !enabled);
    child<QRadioButton>(dlg, ratedMode == 1 ? "optRated" : "OptUnrated")->click();
    QCOMPARE(list->isEnabled(), enabled);
    QCOMPARE(list->currentText(), shown);
}

void TestStrength::theChoiceOutlivesTheProgram() {
    Folder folder;
    folder.ngSet(recordOf(2));
    {
        TableFixture fx(folder);
        startFromDialog(fx, false, Strength::Strong);
        QVERIFY(fx.table->players().strongAt(fx.state(), 3));
        QVERIFY(!fx.table->players().strongAt(fx.state(), 1));
        QCOMPARE(fx.table->findChild<QLabel*>("lblStrength")->text(), QString("Computer: Strong"));
    }
    QVERIFY(folder.exists("options.ini"));
    TableFixture again(folder);
    FrmNewGame dlg(*again.table);
    QCOMPARE(child<QComboBox>(dlg, "cmbStrength")->currentText(), QString("Strong"));
}

void TestStrength::aRatedGameIsPlayedNormal() {
    Folder folder;
    folder.names({"Anna"});
    folder.ngSet(recordOf(1));
    ui::saveStrength(folder.path(), Strength::Strong);
    TableFixture fx(folder);
    startFromDialog(fx, true, Strength::Strong);
    QCOMPARE(fx.state().ratedMode, std::int16_t{1});
    QVERIFY(!anyStrong(fx));
    QCOMPARE(fx.table->findChild<QLabel*>("lblStrength")->text(), QString("Computer: Normal"));
    // Even seats set to Strong by hand are not asked in a rated game.
    fx.table->players().setComputerSeats(Strength::Strong);
    QVERIFY(!anyStrong(fx));
    // The choice kept for unrated games is left as it was.
    QCOMPARE(ui::savedStrength(folder.path()), Strength::Strong);
}

// Starting the same games with either strength writes the same bytes into every data file
// of the game; the choice goes to its own file only.
void TestStrength::theDataFilesDoNotChange() {
    const std::vector<std::string> files{"set.kez", "NGSet.kez", "player.kez", "Anna.up", "cpu2.up", "cpu3.up", "cpu4.up"};
    std::vector<QByteArray> written[2];
    for (Strength strength : {Strength::Normal, Strength::Strong}) {
        Folder folder;
        folder.names({"Anna"});
        folder.ngSet(recordOf(2));
        TableFixture fx(folder);
        startFromDialog(fx, false, strength);
        fx.table->clickSpeed(3);  // writes "set.kez"
        startFromDialog(fx, true, strength);
        for (const std::string& name : files) written[static_cast<int>(strength)].push_back(folder.bytes(name));
        QVERIFY(folder.exists("set.kez"));
        QVERIFY(folder.exists("NGSet.kez"));
    }
    for (std::size_t k = 0; k < files.size(); ++k)
        QVERIFY2(written[0][k] == written[1][k], files[k].c_str());
}

void TestStrength::aWholeGameWithStrongSeats() {
    TableFixture f(0.002, 5);
    f.table->clickSpeed(3);
    // Few playouts: the test is about the window, not about the strength.
    f.table->players().strong.rollouts = 40;
    startFromDialog(f, false, Strength::Strong);
    QVERIFY(f.table->players().strongAt(f.state(), 2));
    QVERIFY(f.playToEnd());
    int placed = 0;
    for (int seat = 1; seat <= 4; ++seat) placed += f.element("Label1", seat)->isVisible() ? 1 : 0;
    QCOMPARE(placed, 4);
    QVERIFY(f.element("lblGameOver")->isVisible());
    QVERIFY(f.table->menuItem("mnuNew")->isEnabled());
}

// Seats 1 and 4 are out; seat 2 holds Red 9 and Red Skip on Red 4, seat 3 only Red 3. The card
// choice lays Red 9 and lets seat 3 go out first; the Strong player skips it and goes out itself.
void TestStrength::aStrongSeatMakesTheStrongPlayersMove() {
    TableFixture f(0.002, 5);
    f.table->clickSpeed(3);
    f.table->players().strong.rollouts = 200;
    f.table->players().strong.timeBudgetMs = 0;
    startFromDialog(f, false, Strength::Strong);
    GameState& s = f.state();
    for (int c = 1; c <= kCardCount; ++c) s.cardLoc[c] = c >= 21 && c <= 30 ? Played : Deck;
    s.cardLoc[45] = ShowCase;
    s.cardLoc[50] = Hand2;
    s.cardLoc[55] = Hand2;
    s.cardLoc[44] = Hand3;
    s.whoseTurn = 2;
    s.direction = 1;
    s.drawPenalty = 0;
    s.stillPlaying = {false, false, true, true, false};
    s.placing = {0, 1, 0, 0, 2};
    s.phase = kez::TurnPhase::Idle;
    s.maySelect = s.mayDraw = false;
    QCOMPARE(cardChoice(s, 2).cards, std::vector<Card>{50});

    // The window's own way of running a computer turn, with its players.
    QVERIFY(!std::move(f.table->game().computerTurn(f.table->game(), 2)).start());
    QTRY_VERIFY_WITH_TIMEOUT(s.gameOver, 30000);
    QCOMPARE(int(s.placing[2]), 3);
    QCOMPARE(int(s.placing[3]), 4);
}

QTEST_MAIN(TestStrength)
#include "tst_strength.moc"
