// Cards that move: whole demo games end on the same table with motion as without it, at every
// animation choice and at several speeds; a click or a key during a move is handled once; a new
// game or the end of the program mid-move leaves nothing moving or held back; the choice is
// kept, and the desktop's wish for less motion turns it off by default.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>

#include <algorithm>
#include <map>

#include "engine/pauses.h"
#include "engine/rules.h"
#include "ui/assist/assist.h"
#include "ui/assist/demo_driver.h"
#include "ui/program/demo_soak.h"
#include "ui/table/card_motion.h"
#include "ui/table/table_access.h"
#include "ui/table/motion_settings.h"
#include "ui/table/table_elements.h"
#include "ui_fixtures.h"

using kez::test::answerNextBox;
using kez::test::TableFixture;
using kez::ui::Animation;
using kez::ui::CardMotion;
using kez::ui::PictureBox;

Q_DECLARE_METATYPE(Animation)

namespace {

// Everything the table shows at rest: each element's place, visibility and picture or
// caption, the pixels of the whole table area, and where the game left the cards.
struct Rest {
    QStringList elements;
    QImage pixels;
    std::array<int, 5> placing{};
    std::array<int, kez::kCardCount + 1> cards{};
};

Rest restOf(TableFixture& f) {
    Rest rest;
    QWidget* canvas = f.table->canvas();
    for (QWidget* w : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // What moves lies over the table only while it moves.
        if (qobject_cast<CardMotion*>(w) != nullptr) {
            rest.elements << QStringLiteral("moving %1").arg(w->isVisibleTo(canvas));
            continue;
        }
        QString shown;
        if (auto* box = qobject_cast<PictureBox*>(w)) shown = box->file() + (box->heldBack() ? " held" : "");
        else if (auto* label = qobject_cast<QLabel*>(w)) shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) shown = button->text();
        const QRect g = w->geometry();
        rest.elements << QStringLiteral("%1 %2 %3 %4,%5 %6x%7 %8")
                             .arg(w->objectName())
                             .arg(w->property("index").toInt())
                             .arg(w->isVisibleTo(canvas))
                             .arg(g.x())
                             .arg(g.y())
                             .arg(g.width())
                             .arg(g.height())
                             .arg(shown);
    }
    rest.pixels = canvas->grab().toImage();
    const kez::GameState& s = f.state();
    for (int seat = 1; seat <= 4; ++seat) rest.placing[seat] = s.placing[seat];
    for (int c = 1; c <= kez::kCardCount; ++c) rest.cards[c] = s.cardLoc[c];
    return rest;
}

// A table with every picture of the built program, so the cards have faces to move.
struct PicturedTable : TableFixture {
    PicturedTable(double timeScale, std::uint64_t seed) : TableFixture(timeScale, seed) {
        for (const auto& entry : std::filesystem::directory_iterator(kez::test::kBuiltProgramDir))
            if (entry.path().extension() == ".jpg")
                std::filesystem::copy_file(entry.path(), session.programFolder / entry.path().filename());
    }
};

void choose(TableFixture& f, Animation animation) {
    f.table->menuItem("mnuAnimation", static_cast<int>(animation) + 1)->trigger();
    QCOMPARE(f.table->port().animation(), animation);
}

// One demo game from the same deal, played to its end and left at rest; `rest` stays empty when
// it did not end.
void demoGame(Animation animation, int speed, Rest& rest, int& launched) {
    PicturedTable f(0.02, 41);
    choose(f, animation);
    f.table->clickSpeed(speed);
    kez::ui::DemoDriver& demo = f.table->assist().demo();
    int ended = 0;
    QVERIFY(demo.startSeries(1, [&](int) { ++ended; }));
    QTRY_VERIFY_WITH_TIMEOUT(!demo.active(), 120000);
    CardMotion& motion = f.table->port().motion();
    QTRY_VERIFY(!motion.moving());
    launched = motion.launchedCount();
    QCOMPARE(ended, 1);
    QVERIFY(f.state().gameOver);
    rest = restOf(f);
}

// The table's cards at the start of a game the person opens, with a card that fits.
int fittingSlot(TableFixture& f) {
    const kez::GameState& s = f.state();
    for (int slot = 1; slot <= s.countCards(kez::Hand1); ++slot)
        if (kez::checkPut(s, s.nthCardAt(kez::Hand1, slot)) == kez::Refusal::None) return slot;
    return 0;
}

bool anyHeldBack(TableFixture& f) {
    const auto boxes = f.table->canvas()->findChildren<PictureBox*>();
    return std::any_of(boxes.cbegin(), boxes.cend(), [](const PictureBox* b) { return b->heldBack(); });
}

QString writeScript(const QString& folder, const QString& answer) {
    const QString path = folder + QStringLiteral("/gsettings");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    // Answers only the question of the animations, as the real program would.
    file.write(QStringLiteral("#!/bin/sh\n[ \"$1 $2 $3\" = \"get org.gnome.desktop.interface enable-animations\" ] "
                              "|| exit 1\necho %1\n")
                   .arg(answer)
                   .toUtf8());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

class TestCardMotion : public QObject {
    Q_OBJECT
private slots:
    void demoGamesEndAsWithoutMotion_data();
    void demoGamesEndAsWithoutMotion();
    void aHandCardDuringTheDealIsRaisedOnce_data();
    void aHandCardDuringTheDealIsRaisedOnce();
    void nextTurnDuringAMoveIsHandledOnce();
    void leavingMidMoveLeavesNothingBehind_data();
    void leavingMidMoveLeavesNothingBehind();
    void movesFitInsideThePauses();
    void theDesktopsWishForLessMotionTurnsItOff_data();
    void theDesktopsWishForLessMotionTurnsItOff();
    void theChoiceIsKept();

private:
    std::map<int, Rest> withoutMotion_;  // by speed
};

void TestCardMotion::demoGamesEndAsWithoutMotion_data() {
    QTest::addColumn<Animation>("animation");
    QTest::addColumn<int>("speed");
    QTest::newRow("fast, normal speed") << Animation::Fast << 2;
    QTest::newRow("slow, normal speed") << Animation::Slow << 2;
    QTest::newRow("normal, faster") << Animation::Normal << 3;
    QTest::newRow("slow, fastest") << Animation::Slow << 4;
}

void TestCardMotion::demoGamesEndAsWithoutMotion() {
    QFETCH(Animation, animation);
    QFETCH(int, speed);
    if (withoutMotion_.count(speed) == 0) {
        int none = -1;
        demoGame(Animation::Off, speed, withoutMotion_[speed], none);
        QCOMPARE(none, 0);
    }
    const Rest& expected = withoutMotion_[speed];
    QVERIFY(!expected.elements.isEmpty());
    int launched = 0;
    Rest moved;
    demoGame(animation, speed, moved, launched);
    QVERIFY(!moved.elements.isEmpty());
    // Cards did move, and the table came to rest exactly where it does without.
    QVERIFY(launched > 0);
    QCOMPARE(moved.placing, expected.placing);
    QCOMPARE(moved.cards, expected.cards);
    QCOMPARE(moved.elements, expected.elements);
    QVERIFY(moved.pixels == expected.pixels);
}

void TestCardMotion::aHandCardDuringTheDealIsRaisedOnce_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click") << false;
    QTest::newRow("key") << true;
}

void TestCardMotion::aHandCardDuringTheDealIsRaisedOnce() {
    QFETCH(bool, byKey);
    PicturedTable f(1.0, 7);
    choose(f, Animation::Slow);
    f.start(2, 0);  // the person opens
    CardMotion& motion = f.table->port().motion();
    QVERIFY(motion.moving());
    QVERIFY(anyHeldBack(f));
    if (byKey) QTest::keyClick(f.table.get(), Qt::Key_Right);
    else f.click(f.element("imgCard1", 1));
    QCOMPARE(int(f.state().raisedSlot), 1);
    // The press finished the deal at once: every card at rest and shown.
    QVERIFY(!motion.moving());
    QVERIFY(!anyHeldBack(f));
    QVERIFY(!motion.isVisible());
    QTest::qWait(100);
    QCOMPARE(int(f.state().raisedSlot), 1);
}

void TestCardMotion::nextTurnDuringAMoveIsHandledOnce() {
    // The same card laid and the same button pressed, with motion and without: the press
    // mid-move must leave the game where it leaves it at rest, and the screen reader must
    // have heard the same by then, nothing held back until a card lands.
    struct After {
        int whoseTurn, direction, phase;
        std::array<int, kez::kCardCount + 1> cards;
        std::size_t laidThisTurn;
        QStringList heard;
        QString pile;
    };
    std::vector<After> runs;
    for (Animation animation : {Animation::Off, Animation::Slow}) {
        PicturedTable f(1.0, 7);
        choose(f, animation);
        f.start(2, 0);
        CardMotion& motion = f.table->port().motion();
        motion.finish();
        QSignalSpy said(&f.table->access(), &kez::ui::TableAccess::announced);
        const int slot = fittingSlot(f);
        QVERIFY2(slot != 0, "the deal gave no card that fits");
        f.click(f.element("imgCard1", slot));
        f.click(f.button("cmdPut"));
        // The screen reader hears of the laid card at the next turn of the event loop, while
        // the card is still on its way.
        QCoreApplication::processEvents();
        QVERIFY(!said.isEmpty());
        QVERIFY(f.button("cmdAction")->isVisible());
        QCOMPARE(motion.moving(), animation != Animation::Off);
        f.click(f.button("cmdAction"));
        QCoreApplication::processEvents();
        const kez::GameState& s = f.state();
        After after{s.whoseTurn, s.direction, static_cast<int>(s.phase), {}, s.putThisTurn.size(), {},
                    f.element("imgShowCase")->accessibleName()};
        for (int c = 1; c <= kez::kCardCount; ++c) after.cards[c] = s.cardLoc[c];
        for (const QList<QVariant>& words : said) after.heard << words.at(0).toString();
        QVERIFY(after.whoseTurn != 1);
        runs.push_back(after);
    }
    QCOMPARE(runs[1].whoseTurn, runs[0].whoseTurn);
    QCOMPARE(runs[1].direction, runs[0].direction);
    QCOMPARE(runs[1].phase, runs[0].phase);
    QCOMPARE(runs[1].laidThisTurn, runs[0].laidThisTurn);
    QCOMPARE(runs[1].cards, runs[0].cards);
    QVERIFY(!runs[0].heard.isEmpty());
    QCOMPARE(runs[1].heard, runs[0].heard);
    QCOMPARE(runs[1].pile, runs[0].pile);
}

void TestCardMotion::leavingMidMoveLeavesNothingBehind_data() {
    QTest::addColumn<bool>("exit");
    QTest::newRow("a new game") << false;
    QTest::newRow("the end of the program") << true;
}

void TestCardMotion::leavingMidMoveLeavesNothingBehind() {
    QFETCH(bool, exit);
    PicturedTable f(1.0, 7);
    choose(f, Animation::Normal);
    f.start(2, 0);
    CardMotion& motion = f.table->port().motion();
    QVERIFY(motion.moving());
    if (exit) {
        answerNextBox(QMessageBox::Ok);
        f.table->menuItem("mnuExit")->trigger();
        QVERIFY(!f.table->isVisible());
    } else {
        f.table->resetTable();
    }
    QVERIFY(!motion.moving());
    QVERIFY(!motion.isVisible());
    QVERIFY(!anyHeldBack(f));
    QCOMPARE(kez::ui::measureFootprint(*f.table).timers, 0);
}

void TestCardMotion::movesFitInsideThePauses() {
    const double shortestPause = std::min(kez::pauses::kBetweenMultiCards, kez::pauses::kTakePenaltyLead);
    for (int a = 0; a < kez::ui::kAnimationChoices; ++a) {
        const auto animation = static_cast<Animation>(a);
        for (float factor : kez::pauses::kSpeedFactors) {
            const int ms = kez::ui::moveMilliseconds(animation, factor);
            const double pauseMs = 1000.0 * (factor == 0.0f ? kez::pauses::kFastestPause : shortestPause / factor);
            const QString what = QStringLiteral("choice %1 at factor %2: %3 ms").arg(a).arg(factor).arg(ms);
            QVERIFY2(ms < pauseMs, qPrintable(what));
            QCOMPARE(ms == 0, animation == Animation::Off);
        }
        QCOMPARE(kez::ui::moveMilliseconds(animation, kez::pauses::kNoWaitFactor), 0);
    }
    // At the slowest speed each choice has its own length, from 150 to 250 ms.
    QCOMPARE(kez::ui::moveMilliseconds(Animation::Fast, 1.0f), 150);
    QCOMPARE(kez::ui::moveMilliseconds(Animation::Normal, 1.0f), 200);
    QCOMPARE(kez::ui::moveMilliseconds(Animation::Slow, 1.0f), 250);
}

void TestCardMotion::theDesktopsWishForLessMotionTurnsItOff_data() {
    QTest::addColumn<QString>("gnome");  // what gsettings answers; empty: no GNOME
    QTest::addColumn<QString>("kdeglobals");
    QTest::addColumn<int>("windows");  // -1 unknown, 0 off, 1 on
    QTest::addColumn<QString>("saved");
    QTest::addColumn<Animation>("expected");
    QTest::newRow("nothing asks") << "" << "" << -1 << "" << Animation::Normal;
    QTest::newRow("GNOME animates") << "true" << "" << -1 << "" << Animation::Normal;
    QTest::newRow("GNOME does not") << "false" << "" << -1 << "" << Animation::Off;
    QTest::newRow("KDE at speed 0") << "" << "[General]\nfoo=1\n[KDE]\nAnimationDurationFactor=0\n" << -1 << ""
                                    << Animation::Off;
    QTest::newRow("KDE slowed") << "" << "[KDE]\nAnimationDurationFactor=0.5\n" << -1 << "" << Animation::Normal;
    QTest::newRow("the factor of another group") << "" << "[General]\nAnimationDurationFactor=0\n[KDE]\n" << -1 << ""
                                                 << Animation::Normal;
    QTest::newRow("Windows off") << "" << "" << 0 << "" << Animation::Off;
    QTest::newRow("Windows on") << "true" << "" << 1 << "" << Animation::Normal;
    QTest::newRow("a choice made wins") << "false" << "" << 0 << "slow" << Animation::Slow;
}

void TestCardMotion::theDesktopsWishForLessMotionTurnsItOff() {
    QFETCH(QString, gnome);
    QFETCH(QString, kdeglobals);
    QFETCH(int, windows);
    QFETCH(QString, saved);
    QFETCH(Animation, expected);
    QTemporaryDir config, bin, data;
    kez::ui::DesktopMotion desktop;
    if (!gnome.isEmpty()) desktop.gsettingsProgram = writeScript(bin.path(), gnome);
    if (!kdeglobals.isEmpty()) {
        QFile file(config.path() + "/kdeglobals");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kdeglobals.toUtf8());
    }
    desktop.configFolder = config.path();
    if (windows >= 0) desktop.clientAreaAnimation = windows == 1;
    const std::filesystem::path folder = data.path().toStdString();
    if (!saved.isEmpty()) {
        QFile file(data.path() + "/options.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[table]\nanimation=%1\n").arg(saved).toUtf8());
    }
    QCOMPARE(kez::ui::savedAnimation(folder, desktop), expected);
}

void TestCardMotion::theChoiceIsKept() {
    TableFixture f;
    QMenu* settings = f.table->settingsMenu();
    QCOMPARE(settings->objectName(), QString("mnuSettings"));
    QCOMPARE(f.table->menuBar()->actions().constLast()->menu(), settings);
    QCOMPARE(f.table->settingsMenu(), settings);  // made once
    choose(f, Animation::Fast);
    for (int k = 1; k <= kez::ui::kAnimationChoices; ++k)
        QCOMPARE(f.table->menuItem("mnuAnimation", k)->isChecked(), k == 2);
    // Another window over the same data folder starts with it, whatever the desktop says.
    kez::ui::TableWindow again(f.session, f.random, f.loaded, 0.01);
    QCOMPARE(again.port().animation(), Animation::Fast);
    QVERIFY(again.menuItem("mnuAnimation", 2)->isChecked());
    QVERIFY(!again.menuItem("mnuAnimation", 3)->isChecked());
    again.menuItem("mnuAnimation", 1)->trigger();
    QCOMPARE(kez::ui::savedAnimation(f.session.dataFolder, {}), Animation::Off);
}

QTEST_MAIN(TestCardMotion)
#include "tst_card_motion.moc"
