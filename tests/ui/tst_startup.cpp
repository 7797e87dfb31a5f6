// The program from its start-up window on: the screen checks and their messages, the data
// files read and the table window handed over (also when the start-up window is closed
// early), a whole rated game from the new-game dialog to the scoreboard with the rating files
// it leaves, and the penalty stored when a rated game is left.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "ai/card_choice.h"
#include "ui_fixtures.h"
#include "engine/human.h"
#include "engine/placings.h"
#include "ui/base/art_files.h"
#include "ui/program/frm_montage.h"
#include "ui/dialogs/frm_new_game.h"
#include "ui/dialogs/frm_score.h"

using namespace kez;
using namespace kez::test;
using kez::ui::FrmMontage;

namespace {

// Returns the 1-based slot of a card among the cards in Hand1, counting them in card-number order
// up to and including it. For example, with Hand1 holding cards 3, 7 and 12, card 7 counts 3 and 7
// and gets slot 2. A card outside Hand1 gets the number of lower Hand1 cards instead.
int slotOf(const GameState& s, Card card) {
    int slot = 0;
    for (int c = 1; c <= card; ++c) slot += s.cardLoc[c] == Hand1 ? 1 : 0;
    return slot;
}

// The human may act: every computer step has run and nothing waits.
bool humanMayAct(ui::TableWindow& t) {
    // Seat 1 may act only when the pacer holds no queued step and seat 1 is still in the game. It
    // must also be seat 1's turn, or the game must be waiting for the Go click, which seat 1
    // answers even when it is not its turn.
    const GameState& s = t.state();
    return t.pacer().pendingCount() == 0 && s.stillPlaying[1] && (s.whoseTurn == 1 || s.phase == kez::TurnPhase::WaitingGo);
}

// Plays seat 1 as the card choice would, through the human's handlers, until the game ends.
void playToTheEnd(ui::TableWindow& t) {
    Game& g = t.game();
    // Each pass of this loop is one human turn. Three thousand passes is only a limit so that a
    // game that never ends fails the test instead of hanging.
    for (int turn = 0; turn < 3000; ++turn) {
        // The computer seats play through the pacer in real time, so each wait allows up to twenty
        // seconds for them to finish.
        QTRY_VERIFY_WITH_TIMEOUT(g.state.gameOver || humanMayAct(t), 20000);
        if (g.state.gameOver) return;
        // While waiting for Go, the only step is the action click; no card is chosen.
        if (g.state.phase == kez::TurnPhase::WaitingGo) {
            t.run(clickAction(g));
            continue;
        }
        // Seat 1 is played with the same card choice the computer seats use, but every step goes
        // through the human's click handlers.
        const ComputerMove move = cardChoice(g.state, 1);
        // An empty choice means drawing. The draw is paced, so the test waits for the queue to
        // empty before it expects the CardsTaken phase.
        if (move.cards.empty()) {
            t.run(clickDeck(g));
            QTRY_VERIFY_WITH_TIMEOUT(t.pacer().pendingCount() == 0, 20000);
            QCOMPARE(g.state.phase, kez::TurnPhase::CardsTaken);
        } else {
            // The slot is worked out again for each card. A card that is put moves out of Hand1,
            // which shifts the slots of the higher-numbered cards still in the hand.
            for (Card card : move.cards) {
                clickHandCard(g, slotOf(g.state, card));
                putCard(g);
                QCOMPARE(int(g.state.cardLoc[card]), int(ActiveTempSC));
            }
        }
        // Whether the human drew or laid cards, the action click then ends the turn.
        t.run(clickAction(g));
    }
    QFAIL("the game did not end");
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void screenMessages_data();
    void screenMessages();
    void loadReadsTheFilesAndHandsOver();
    void closingEarlyOpensTheTable();
    void theTitleIsOnScreenBeforeTheTableIsBuilt();
    void theTitleIsReadWhenFirstPainted_data();
    void theTitleIsReadWhenFirstPainted();
    void wholeRatedGameToTheScoreboard();
    void leavingARatedGameStoresThePenalty();
};

// In these rows only the 640x480 screen stops the start, with a warning. The 1024x768, 1024x600
// and 1280x768 screens go on without a message. The other sizes go on after an information box
// that quotes the current size and recommends 1024x768.
void TestStartup::screenMessages_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("title");  // empty: no message
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("goesOn");
    const QString recommend = "Graphic Resolution Recommendation";
    QTest::newRow("640 x 480") << QSize(640, 480) << "Video Resolution"
                               << "Kez Cards! is only compatible with 800x600 resolution or greater." << false;
    QTest::newRow("800 x 600") << QSize(800, 600) << recommend
                               << "Current resolution is 800x600. For best graphics, please switch to 1024x768 "
                                  "resolution."
                               << true;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << "" << "" << true;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << recommend
                                 << "Current resolution is 1280x1024. For best graphics, please switch to 1024x768 "
                                    "resolution."
                                 << true;
    QTest::newRow("800 x 480") << QSize(800, 480) << recommend
                               << "Current resolution is 800x480. For best graphics, please switch to 1024x768 "
                                  "resolution."
                               << true;
    QTest::newRow("640 x 600") << QSize(640, 600) << recommend
                               << "Current resolution is 640x600. For best graphics, please switch to 1024x768 "
                                  "resolution."
                               << true;
    QTest::newRow("1024 x 600") << QSize(1024, 600) << "" << "" << true;
    QTest::newRow("1280 x 768") << QSize(1280, 768) << "" << "" << true;
}

// Each row checks four results of the load together: whether it goes on, the single message box or
// none, the table window and timer being made, and whether the settings file gets written.
void TestStartup::screenMessages() {
    QFETCH(QSize, screen);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, goesOn);
    Folder folder;
    ui::Session session = portableSession(folder);
    Mt19937Random random(1);
    FrmMontage montage(session, random, screen, 0.001);
    BoxAnswerer answerer;
    // The answerer records every message box the load opens, so the title, text, icon and buttons
    // can be compared afterwards.
    QCOMPARE(montage.load(), goesOn);
    QCOMPARE(answerer.seen().size(), std::size_t(title.isEmpty() ? 0 : 1));
    if (!title.isEmpty()) {
        QCOMPARE(answerer.seen()[0].title, title);
        QCOMPARE(answerer.seen()[0].text, text);
        // A box that stops the start is a warning; a recommendation is information. Both offer
        // only Ok.
        QCOMPARE(answerer.seen()[0].icon, goesOn ? QMessageBox::Information : QMessageBox::Warning);
        QCOMPARE(answerer.seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // The table window and the hand-over timer exist only when the start goes on.
    QCOMPARE(montage.table() != nullptr, goesOn);
    QCOMPARE(montage.timer1()->isActive(), goesOn);
    // A screen too small ends the program before anything is read or written.
    QCOMPARE(folder.exists("set.kez"), goesOn);
}

// Settings and names are written to the folder first, so the test can show that the load carries
// them into the table state and the session.
void TestStartup::loadReadsTheFilesAndHandsOver() {
    Folder folder;
    storage::Settings settings;
    settings.speedIndex = 4;
    settings.surfaceIndex = 3;
    settings.scoreView = 2;
    QVERIFY(storage::writeSettings(folder.path(), settings).ok());
    folder.ngSet(factoryRecord());
    folder.names({"Anna", "Player 1"});
    ui::Session session = portableSession(folder);
    Mt19937Random random(1);
    FrmMontage montage(session, random, QSize(1024, 768), 0.001);
    QCOMPARE(montage.objectName(), QString("frmMontage"));
    // The start-up window keeps 640x480 whatever the screen size passed in.
    QCOMPARE(montage.size(), QSize(640, 480));
    QVERIFY(montage.load());
    // The load arms the timer for the three-second hand-over.
    QCOMPARE(montage.timer1()->interval(), 3000);
    ui::TableWindow* table = montage.table();
    QCOMPARE(table->state().speedIndex, std::int16_t{4});
    QCOMPARE(table->state().surfaceIndex, std::int16_t{3});
    // The rated name in the table state matches the second listed screen name, "Player 1".
    QCOMPARE(table->state().newGame.ratedName, std::string("Player 1"));
    QCOMPARE(session.scoreView, std::int16_t{2});
    QCOMPARE(session.screenNames, (std::vector<std::string>{"Anna", "Player 1"}));
    QVERIFY(!table->state().mayDraw);
    QVERIFY(!table->state().gameOver);
    // Loading reads the settings file but leaves its stored values unchanged.
    QCOMPARE(storage::readSettings(folder.path()), settings);

    // The table stays hidden until the timer fires. The interval is cut to 1 ms so the wait does
    // not take three seconds.
    montage.show();
    QVERIFY(!table->isVisible());
    montage.timer1()->setInterval(1);
    QTRY_VERIFY(table->isVisible());
    QVERIFY(!montage.isVisible());
    QVERIFY(!montage.timer1()->isActive());
    QVERIFY(montage.handedOver());
    // A 1024x768 screen gives the large table layout; the 800x600 case below gives the small one.
    QCOMPARE(table->layout(), ui::TableLayout::Large);
}

// The test takes ownership of the table with takeTable. Closing the start-up window early must
// still show the table and stop the timer.
void TestStartup::closingEarlyOpensTheTable() {
    Folder folder;
    ui::Session session = portableSession(folder);
    Mt19937Random random(1);
    FrmMontage montage(session, random, QSize(800, 600), 0.001);
    // An 800x600 screen raises the recommendation box, so an answerer must be present to close it.
    BoxAnswerer answerer;
    QVERIFY(montage.load());
    std::unique_ptr<ui::TableWindow> table = montage.takeTable();
    montage.show();
    QVERIFY(montage.close());
    QVERIFY(table->isVisible());
    QVERIFY(!montage.timer1()->isActive());
    QCOMPARE(table->layout(), ui::TableLayout::Small);
}

// Unlike load(), start() shows the window at once and defers the reading and table building until
// the first paint.
void TestStartup::theTitleIsOnScreenBeforeTheTableIsBuilt() {
    Folder folder;
    folder.names({"Anna"});
    ui::Session session = portableSession(folder);
    Mt19937Random random(1);
    FrmMontage montage(session, random, QSize(1024, 768), 0.001);
    QVERIFY(montage.start());
    // Shown, with nothing read and no table yet: the rest of the load waits for the first paint.
    QVERIFY(montage.isVisible());
    QVERIFY(montage.table() == nullptr);
    QVERIFY(session.screenNames.empty());
    // The deferred load runs from the event loop, so the test polls until the table appears.
    QTRY_VERIFY(montage.table() != nullptr);
    // Then the load steps as before, the three seconds counted from their end.
    QCOMPARE(session.screenNames, std::vector<std::string>{"Anna"});
    QVERIFY(folder.exists("set.kez"));
    QVERIFY(montage.timer1()->isActive());
    QCOMPARE(montage.timer1()->interval(), 3000);
    QVERIFY(!montage.table()->isVisible());
    montage.timer1()->setInterval(1);
    QTRY_VERIFY(montage.handedOver());
    QVERIFY(montage.table()->isVisible());
    QVERIFY(!montage.isVisible());
}

void TestStartup::theTitleIsReadWhenFirstPainted_data() {
    QTest::addColumn<bool>("pictureThere");
    QTest::newRow("title picture") << true;
    QTest::newRow("no title picture") << false;
}

// The title picture is copied in from the built program's folder only in the row that wants it.
void TestStartup::theTitleIsReadWhenFirstPainted() {
    QFETCH(bool, pictureThere);
    Folder folder;
    const std::filesystem::path picture = folder.file(ui::art::kTitle);
    if (pictureThere) std::filesystem::copy_file(kBuiltProgramDir / ui::art::kTitle, picture);
    ui::Session session = portableSession(folder);
    Mt19937Random random(1);
    FrmMontage montage(session, random, QSize(1024, 768), 0.001);
    // Nothing to decode and no child to show before the window is mapped.
    QVERIFY(montage.title().isNull());
    QVERIFY(montage.findChildren<QWidget*>().isEmpty());

    // Grabbing the window forces the first paint, which is what reads the title picture.
    const QImage shown = montage.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(640, 480));
    if (pictureThere) {
        // The picture itself, pixel for pixel, filling the window.
        QCOMPARE(montage.title().size(), QSize(640, 480));
        QCOMPARE(shown, QImage(QString::fromStdString(picture.string())).convertToFormat(QImage::Format_RGB32));
    } else {
        // A plain window, and the start goes on.
        QVERIFY(montage.title().isNull());
        // Without a picture, the corner pixels must both be the palette's window colour.
        const QRgb plain = montage.palette().color(QPalette::Window).rgb();
        QCOMPARE(shown.pixel(0, 0), plain);
        QCOMPARE(shown.pixel(639, 479), plain);
    }

    // Once the table has taken over, the title is not kept.
    QVERIFY(montage.start());
    montage.timer1()->setInterval(1);
    QTRY_VERIFY(montage.handedOver());
    QVERIFY(montage.title().isNull());
}

// The rated game reads, updates and writes the rating files of all four seats. The test rebuilds
// each expected file from the earlier record plus the seat's placing.
void TestStartup::wholeRatedGameToTheScoreboard() {
    Folder folder;
    folder.names({"Anna", "Zed"});
    folder.ngSet(factoryRecord());
    // Entries are indexed by seat, and entry 0 is unused. The fields run win, second, third, loss,
    // card points, so seat 1 ("Zed") starts with 2, 1, 0, 3 and 40. Seat 4 has no file written and
    // starts from an empty record.
    const std::array<storage::RatingRecord, 5> before{
        storage::RatingRecord{}, {2, 1, 0, 3, 40}, {1, 1, 1, 1, 11}, {0, 0, 4, 0, 7}, {}};
    folder.rating("Zed", before[1]);
    folder.rating("cpu2", before[2]);
    folder.rating("cpu3", before[3]);
    ui::Session session = portableSession(folder);
    // The fixed seed makes the dealing, and so the whole game, repeat exactly between runs.
    Mt19937Random random(99);
    FrmMontage montage(session, random, QSize(1024, 768), 0.001);
    QVERIFY(montage.load());
    montage.show();
    montage.timer1()->setInterval(1);
    ui::TableWindow* table = montage.table();
    QTRY_VERIFY(table->isVisible());

    BoxAnswerer answerer;
    int scoreboards = 0;
    bool resetEnabled = true;
    QStringList ranked;
    // The hook answers both dialogs. It picks item 1 ("Zed") in the new-game list and starts the
    // game. On a scoreboard it records whether reset is enabled and the names in column 1, then
    // closes it.
    answerer.onDialog = [&](QWidget* w) {
        if (auto* dlg = qobject_cast<ui::FrmNewGame*>(w)) {
            auto* list = dlg->findChild<QListWidget*>("lstSN");
            list->item(1)->setSelected(true);
            dlg->findChild<QPushButton*>("cmdStart")->click();
        } else if (auto* score = qobject_cast<ui::FrmScore*>(w)) {
            ++scoreboards;
            resetEnabled = score->findChild<QPushButton*>("cmdReset")->isEnabled();
            auto* grid = score->findChild<QTableWidget*>("grd");
            for (int r = 0; r < grid->rowCount(); ++r) ranked << grid->item(r, 1)->text();
            score->reject();
        }
    };
    table->menuItem("mnuNew")->trigger();
    QVERIFY(table->ratedGameInProgress());
    QCOMPARE(table->state().playerName[1], std::string("Zed"));
    playToTheEnd(*table);
    // The game's end opens the scoreboard once by itself, with reset disabled and five rows. No
    // message box appears anywhere in the game.
    QTRY_COMPARE(scoreboards, 1);
    QVERIFY(!resetEnabled);
    QCOMPARE(ranked.size(), 5);
    QVERIFY(answerer.seen().empty());

    // Each seat's file holds its old record with exactly its placing of this game added.
    const GameState& s = table->state();
    for (int seat = 1; seat <= 4; ++seat) {
        // Seat 1's file belongs to the chosen name; the computer seats use "cpu" followed by the
        // seat number.
        const std::string owner = seat == 1 ? "Zed" : "cpu" + std::to_string(seat);
        storage::RatingRecord expected = before[seat];
        const RatingRecord& now = s.seatTally[seat];
        // For example, if Zed places second, the expected record becomes 2, 2, 0, 3, followed by
        // the new card points.
        switch (s.placing[seat]) {
            case 1: ++expected.winCount; break;
            case 2: ++expected.secCount; break;
            case 3: ++expected.thirdCount; break;
            case 4: ++expected.loseCount; break;
            default: QFAIL("a seat without a placing");
        }
        // The last-placed seat gains no card points, while every other seat gains some. After that
        // check, the expected points are taken from the tally.
        if (s.placing[seat] == 4) QCOMPARE(now.cardPoint, before[seat].cardPoint);
        else QVERIFY(now.cardPoint > before[seat].cardPoint);
        expected.cardPoint = now.cardPoint;
        // The file must hold exactly the encoded bytes of the expected record.
        const storage::Encoded e = storage::encodeRating(expected);
        QCOMPARE(folder.bytes(owner + ".up"),
                 QByteArray(reinterpret_cast<const char*>(e.bytes.data()), static_cast<int>(e.bytes.size())));
    }
    // Opened from the menu after the game, the scoreboard offers the reset.
    table->menuItem("mnuSB")->trigger();
    // Opened from the menu once no rated game is running, the scoreboard enables reset.
    QTRY_COMPARE(scoreboards, 2);
    QVERIFY(resetEnabled);
    QVERIFY(!table->ratedGameInProgress());
}

// Starting a rated game for "Anna" and cancelling it must add one loss to her file, with her other
// counts and her points left as they were.
void TestStartup::leavingARatedGameStoresThePenalty() {
    Folder folder;
    folder.names({"Anna"});
    folder.ngSet(factoryRecord());
    folder.rating("Anna", {1, 0, 0, 0, 5});
    TableFixture fx(folder);
    ui::TableWindow& table = *fx.table;
    table.show();
    // The answerer replies Yes to the cancel question.
    BoxAnswerer answerer({QMessageBox::Yes});
    answerer.onDialog = [&](QWidget* w) {
        if (auto* dlg = qobject_cast<ui::FrmNewGame*>(w)) {
            dlg->findChild<QListWidget*>("lstSN")->item(0)->setSelected(true);
            dlg->findChild<QPushButton*>("cmdStart")->click();
        }
    };
    table.menuItem("mnuNew")->trigger();
    QVERIFY(table.ratedGameInProgress());
    // Cancel is triggered only once the computer seats have settled and seat 1 may act.
    QTRY_VERIFY_WITH_TIMEOUT(humanMayAct(table), 20000);
    table.menuItem("mnuCancel")->trigger();
    QCOMPARE(answerer.seen().size(), std::size_t{1});
    QCOMPARE(answerer.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    const storage::RatingRecord anna = storage::readRatingFile(folder.path(), "Anna");
    // The stored record goes from 1, 0, 0, 0, 5 to 1, 0, 0, 1, 5: one loss more and no points.
    QCOMPARE(anna, (storage::RatingRecord{1, 0, 0, 1, 5}));
    QVERIFY(!table.ratedGameInProgress());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
