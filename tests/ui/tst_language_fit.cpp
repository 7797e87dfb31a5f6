// Every window in each shipped language at the two screen sizes the game supports: no text
// is cut off, and no window is larger than the screen. German runs longer than English, so a
// caption that fits in English may not; English is checked too, so the measure itself is
// shown to accept what the game has always shown. With KEZ_SCREENSHOT_DIR set, each window is
// also saved there as a picture, for a person to look at.
#include <QDir>
#include <QScreen>
#include <QtTest>

#include "engine/human.h"
#include "engine/placings.h"
#include "engine/turns.h"
#include "text_fit.h"
#include "ui/dialogs/frm_manage_sn.h"
#include "ui/program/frm_montage.h"
#include "ui/dialogs/frm_new_game.h"
#include "ui/dialogs/frm_score.h"
#include "ui/help/help_viewer.h"
#include "ui/history/statistics_window.h"
#include "ui/replay/past_games_window.h"
#include "ui/replay/replay_window.h"
#include "stored_games.h"
#include "ui/table/table_keeper.h"
#include "ui/base/language.h"
#include "ui/dialogs/small_windows.h"
#include "ui_fixtures.h"

using namespace kez;
using namespace kez::ui;
using namespace kez::test;

namespace {

// The screen sizes by name, as the rows of each test give them.
QSize screenOf(const QString& name) {
    const QStringList parts = name.split(QLatin1Char('x'));
    return {parts[0].toInt(), parts[1].toInt()};
}

// Saves a picture of `w` when a folder for screenshots is given.
void keepPicture(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("KEZ_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Collects what is cut off in `w` under `where`, once per distinct text.
void collect(QWidget* w, const QString& where, QStringList& found) {
    for (const QString& problem : cutOffTexts(w)) {
        const QString line = where + QStringLiteral(": ") + problem;
        if (!found.contains(line)) found << line;
    }
}

void checkFitsScreen(QWidget* w, QSize screen, const QString& where, QStringList& found) {
    const QSize size = w->frameGeometry().size().expandedTo(w->size());
    if (size.width() > screen.width() || size.height() > screen.height())
        found << QStringLiteral("%1: %2x%3 is larger than the screen").arg(where).arg(size.width()).arg(size.height());
}

// One step of the human's seat by the game's own state, whatever the captions read.
bool stepHuman(TableFixture& f) {
    GameState& s = f.state();
    if (s.gameOver || !f.table->canvas()->isEnabled()) return false;
    const bool action = f.button("cmdAction")->isVisible();
    if (action && s.phase == kez::TurnPhase::WaitingGo) {
        f.click(f.button("cmdAction"));
        return true;
    }
    if (s.whoseTurn != 1) return false;
    if (action && s.phase == kez::TurnPhase::CardsTaken) {
        f.click(f.button("cmdAction"));
        return true;
    }
    for (int slot = 1; slot <= s.countCards(Hand1); ++slot) {
        if (checkPut(s, s.nthCardAt(Hand1, slot)) != Refusal::None) continue;
        f.click(f.element("imgCard1", slot));
        f.click(f.button("cmdPut"));
        return true;
    }
    if (action && s.phase == kez::TurnPhase::CardsLaid) {
        f.click(f.button("cmdAction"));
        return true;
    }
    if (s.mayDraw) {
        f.click(f.element("imgDeck"));
        return true;
    }
    return false;
}

}  // namespace

class LanguageFit : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { useLanguage(QStringLiteral("en"), KEZ_PROGRAM_DIR); }

    void table_data();
    void table();
    void dialogs_data();
    void dialogs();
};

void LanguageFit::table_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("ratedMode");
    for (const char* language : {"en", "de"})
        for (const char* screen : {"1024x768", "800x600"})
            for (int rated : {0, 1})
                QTest::addRow("%s %s %s", language, screen, rated ? "rated" : "unrated")
                    << QString::fromLatin1(language) << QString::fromLatin1(screen) << rated;
}

// A whole game, checked after every step of the human's, with the longest banner each effect
// can show and every placing on the table.
void LanguageFit::table() {
    QFETCH(QString, language);
    QFETCH(QString, screen);
    QFETCH(int, ratedMode);
    QCOMPARE(useLanguage(language, KEZ_PROGRAM_DIR), language);
    const QSize size = screenOf(screen);
    TableFixture f(0.0005, 31);
    f.table->layoutTable(size.width(), size.height());
    f.start(static_cast<std::int16_t>(ratedMode), 0);
    const QString where = QStringLiteral("table %1 %2").arg(language, screen);
    QStringList found;
    // The table's size is the layout's own for each screen; only what it shows is measured.
    collect(f.table.get(), where, found);
    keepPicture(f.table.get(), QStringLiteral("%1-%2-table-start%3").arg(language, screen, ratedMode ? "-rated" : ""));

    // The scoreboard opens on its own at the end of the game; it is measured there, filled in.
    BoxAnswerer answerer;
    answerer.onDialog = [&](QWidget* dialog) {
        collect(dialog, where + QStringLiteral(" ") + dialog->objectName(), found);
        keepPicture(dialog, QStringLiteral("%1-%2-%3-after-game").arg(language, screen, dialog->objectName()));
        dialog->close();
    };
    QElapsedTimer clock;
    clock.start();
    while (!f.state().gameOver && clock.elapsed() < 60000) {
        if (!stepHuman(f)) QTest::qWait(1);
        collect(f.table.get(), where, found);
    }
    QVERIFY(f.state().gameOver);
    keepPicture(f.table.get(), QStringLiteral("%1-%2-table-end%3").arg(language, screen, ratedMode ? "-rated" : ""));

    // The banners at their widest: two-digit penalties, every Skip and Reverse at once.
    GameState& s = f.state();
    s.drawPenalty = 88;
    s.skipCount = 4;
    s.reverseCount = 4;
    for (Effect effect : {Effect::Draw, Effect::Skip, Effect::Reverse}) {
        announceEffect(f.table->game(), effect);
        collect(f.table.get(), where, found);
    }
    keepPicture(f.table.get(), QStringLiteral("%1-%2-table-banner").arg(language, screen));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void LanguageFit::dialogs_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("screen");
    for (const char* language : {"en", "de"})
        for (const char* screen : {"1024x768", "800x600"})
            QTest::addRow("%s %s", language, screen) << QString::fromLatin1(language) << QString::fromLatin1(screen);
}

// Each dialog in each of its presentations, checked as it opens.
void LanguageFit::dialogs() {
    QFETCH(QString, language);
    QFETCH(QString, screen);
    QCOMPARE(useLanguage(language, KEZ_PROGRAM_DIR), language);
    const QSize size = screenOf(screen);
    TableFixture f(0.0005, 31);
    f.table->layoutTable(size.width(), size.height());
    QStringList found;
    const auto check = [&](QWidget* w, const QString& name) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString where = QStringLiteral("%1 %2 %3").arg(name, language, screen);
        checkFitsScreen(w, size, where, found);
        collect(w, where, found);
        keepPicture(w, QStringLiteral("%1-%2-%3").arg(language, screen, name));
        w->hide();
    };

    // The title window, before anything is loaded.
    FrmMontage montage(f.table->session(), f.random, size);
    check(&montage, QStringLiteral("frmMontage"));
    f.table->session().screenNames = {"Annemarie-Luise", "Bob"};
    for (int rated : {2, 1}) {
        f.state().newGame.ratedMode = static_cast<std::int16_t>(rated);
        FrmNewGame newGame(*f.table);
        check(&newGame, rated == 1 ? QStringLiteral("frmNewGame-rated") : QStringLiteral("frmNewGame"));
    }
    FrmManageSN manager(*f.table, nullptr);
    check(&manager, QStringLiteral("frmManageSN"));
    FrmScore score(*f.table);
    check(&score, QStringLiteral("frmScore"));
    for (int shown : {0, 1}) {
        StatisticsWindow statistics(f.table->keeper().history(), f.table->session().screenNames, "", f.table.get());
        statistics.choose(shown);
        check(&statistics, shown ? QStringLiteral("frmStatistics-rated") : QStringLiteral("frmStatistics"));
    }
    {
        // A stored game, long names and all, for the list and the replay.
        const history::GameId id = storeSelfPlayGame(f.table->keeper().history(), {4, 1700000000, "Annemarie-Luise"});
        PastGamesWindow pastGames(f.table->keeper().history(), f.table->session().programFolder, 2.0f, f.table.get());
        check(&pastGames, QStringLiteral("frmPastGames"));
        history::StoredGame game;
        QVERIFY(f.table->keeper().history().forEachFinished([&](const history::StoredGame& g) {
            game = g;
            return g.id != id;
        }).ok());
        ReplayWindow replay(f.table->keeper().history(), game, f.table->session().programFolder, 2.0f, f.table.get());
        replay.resize(replay.size().boundedTo(size - QSize(20, 40)));
        check(&replay, QStringLiteral("frmReplay"));
    }
    FrmAbout about(f.table->session().programFolder, f.table.get());
    check(&about, QStringLiteral("frmAbout"));
    FrmDebug debug(f.state(), nullptr);
    check(&debug, QStringLiteral("frmDebug"));
    FrmShuffle shuffle(f.table->session().programFolder, f.table.get());
    check(&shuffle, QStringLiteral("frmShuffle"));
    for (Refusal refusal : {Refusal::NeedDrawCard, Refusal::NoMatch, Refusal::NotSameSymbol}) {
        FrmWarn warn(f.table.get());
        warn.showMsg(translated(refusalText(refusal)));
        check(&warn, QStringLiteral("frmWarn-%1").arg(static_cast<int>(refusal)));
    }
    HelpViewer help;
    QVERIFY(help.openManual(kBuiltProgramDir / "kez_manual.chm"));
    help.resize(size * 0.9);
    check(&help, QStringLiteral("help"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_MAIN(LanguageFit)
#include "tst_language_fit.moc"
