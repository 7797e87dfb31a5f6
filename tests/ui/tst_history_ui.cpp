// The history of games at the table: games played through the window are kept and counted in
// the statistics window, an unrated game closed halfway comes back as it stood, and a history
// file that cannot be used is told once while play goes on.
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include "history/game_keeper.h"
#include "history/history.h"
#include "tests/history/damaged_file.h"
#include "record/game_record.h"
#include "record/replay.h"
#include "storage/ratings.h"
#include "ui/base/language.h"
#include "ui/history/statistics_charts.h"
#include "ui/history/statistics_window.h"
#include "ui_fixtures.h"

using namespace kez;
using namespace kez::test;

namespace {

std::filesystem::path historyFile(const ui::Session& session) { return session.dataFolder / "history.sqlite3"; }

// The file as another copy of the program sees it.
history::History reader(const ui::Session& session) {
    history::Options options;
    options.readOnly = true;
    return history::History(historyFile(session), options);
}

// What a table shows of a game, as the rules left it.
struct Position {
    CardLocations cards;
    std::int16_t whoseTurn, direction, drawPenalty, skipCount, reverseCount;
    std::array<bool, kSeatCount + 1> stillPlaying;
    std::array<std::int16_t, kSeatCount + 1> placing;
    std::vector<Card> putThisTurn;
    TurnPhase phase;
    bool putVisible, mayDraw, maySelect;
    std::array<std::string, kSeatCount + 1> names;
    friend bool operator==(const Position&, const Position&) = default;
};

Position positionOf(const GameState& s) {
    return {s.cardLoc,      s.whoseTurn,    s.direction,     s.drawPenalty,   s.skipCount,
            s.reverseCount, s.stillPlaying, s.placing,       s.putThisTurn,   s.phase,
            s.putVisible,   s.mayDraw,      s.maySelect,     s.playerName};
}

// What the widgets show of it.
QStringList shownOf(ui::TableWindow& table) {
    QStringList out;
    int cards = 0;
    for (int slot = 1; slot <= kHumanHandLimit; ++slot) cards += table.element("imgCard1", slot)->isVisible() ? 1 : 0;
    out << QStringLiteral("hand %1").arg(cards);
    for (int seat = 2; seat <= kSeatCount; ++seat) {
        int shown = 0;
        for (int slot = 1; slot <= kComputerHandLimit; ++slot)
            if (QWidget* w = table.element(QStringLiteral("imgCard%1").arg(seat), slot)) shown += w->isVisible() ? 1 : 0;
        out << QStringLiteral("seat %1: %2").arg(seat).arg(shown);
    }
    out << QStringLiteral("deck ") + static_cast<QLabel*>(table.element("lblDeckCount"))->text();
    out << QStringLiteral("reference ") + QString::number(table.element("imgShowCase")->isVisible());
    out << QStringLiteral("action ") +
               (table.element("cmdAction")->isVisible() ? static_cast<QPushButton*>(table.element("cmdAction"))->text()
                                                         : QString());
    out << QStringLiteral("put ") + QString::number(table.element("cmdPut")->isVisible());
    for (int seat = 1; seat <= kSeatCount; ++seat)
        out << QStringLiteral("name %1 %2 arrow %3")
                   .arg(seat)
                   .arg(static_cast<QLabel*>(table.element("lblName", seat))->text())
                   .arg(table.element("imgArrow", seat)->isVisible());
    return out;
}

// Plays the person's seat until `turns` of its decisions are made and the turn is back with
// it, waiting for the computer seats as a person would.
bool playDecisions(TableFixture& f, int turns) {
    QElapsedTimer clock;
    clock.start();
    int made = 0;
    while (made < turns && !f.state().gameOver && clock.elapsed() < 30000) {
        if (f.playOnce()) ++made;
        else QTest::qWait(1);
    }
    // The turn is back with the person, and every step after it has run.
    while (!f.state().gameOver && clock.elapsed() < 30000 &&
           (f.state().whoseTurn != 1 || f.state().phase == kez::TurnPhase::WaitingGo || !f.table->canvas()->isEnabled()))
        QTest::qWait(1);
    QTest::qWait(50);
    return made == turns && !f.state().gameOver;
}

int noticeCount(QWidget* table) {
    int n = 0;
    for (QMessageBox* box : table->findChildren<QMessageBox*>(QStringLiteral("historyNotice"))) n += box->isVisible();
    return n;
}

// Saves a picture of each page of `w` when a folder for screenshots is given.
void keepPictures(QWidget& w, const QString& name) {
    const QString folder = qEnvironmentVariable("KEZ_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    auto* tabs = child<QTabWidget>(w, "tabStatistics");
    for (int k = 0; k < tabs->count(); ++k) {
        if (!tabs->isTabVisible(k)) continue;
        tabs->setCurrentIndex(k);
        QTest::qWait(20);
        w.grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name).arg(k)));
    }
    tabs->setCurrentIndex(0);
}

QString figure(ui::StatisticsWindow& w, const char* name) { return child<QLabel>(w, name)->text(); }

}  // namespace

class TestHistoryUi : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::useLanguage(QStringLiteral("en"), KEZ_PROGRAM_DIR); }
    void gamesPlayedAtTheTableAreKeptAndCounted();
    void anUnratedGameClosedHalfwayResumesWhereItStood();
    void aRatedGameIsNeverOfferedToResume();
    void aNewGameDiscardsTheUnfinishedOne();
    void aGameAnotherCopyPlaysIsNotOffered();
    void anUnusableHistoryIsToldOnceAndPlayGoesOn_data();
    void anUnusableHistoryIsToldOnceAndPlayGoesOn();
    void theStatisticsWindowReadsAsText();
    void theChartsDrawTheNumbersToScale();
    void theStatisticsWindowInGerman();
    void aDamagedHistoryIsToldOnceAndLeftAsItIs_data();
    void aDamagedHistoryIsToldOnceAndLeftAsItIs();
};

void TestHistoryUi::gamesPlayedAtTheTableAreKeptAndCounted() {
    TableFixture f;
    BoxAnswerer answerer;
    answerer.onDialog = [](QWidget* dialog) { dialog->close(); };  // the scoreboard after the rated game

    f.start(2, 0);
    QVERIFY(f.playToEnd());
    const auto unratedPlacing = f.state().placing;
    f.start(1, 0, 1, "Ann");
    QVERIFY(f.playToEnd());
    const auto ratedPlacing = f.state().placing;
    QTest::qWait(20);
    const storage::RatingRecord annRecord = storage::readRatingFile(f.session.dataFolder, "Ann");

    history::History h = reader(f.session);
    QCOMPARE(h.gameCount(history::GameStatus::Finished), 2);
    QCOMPARE(h.gameCount(history::GameStatus::Playing), 0);
    std::vector<history::StoredGame> games;
    QVERIFY(h.forEachFinished([&](const history::StoredGame& g) {
        games.push_back(g);
        return true;
    }).ok());
    QCOMPARE(games.size(), std::size_t(2));
    QVERIFY(!games[0].start.rated);
    QVERIFY(games[1].start.rated);
    QCOMPARE(games[1].start.names[1], std::string("Ann"));
    QCOMPARE(games[0].start.names[2], std::string("Marco"));
    QVERIFY(!games[0].start.ratingBefore.has_value());
    QCOMPARE(*games[1].start.ratingBefore, 0.0);
    // The rating after is the one the rating file now gives.
    QCOMPARE(*games[1].end.ratingAfter, double(storage::ratingScore(annRecord)));
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        QCOMPARE(games[0].end.placing[seat], unratedPlacing[seat]);
        QCOMPARE(games[1].end.placing[seat], ratedPlacing[seat]);
    }
    QCOMPARE(games[1].end.cardPoints[1], annRecord.cardPoint);
    // Each record replays to the placings and card points it was stored with.
    for (const history::StoredGame& g : games) {
        const record::DecodedRecord decoded = record::decodeRecord(g.end.record);
        QVERIFY(decoded.ok());
        const record::ReplayResult replay = record::replayRecord(decoded.record);
        QVERIFY2(replay.faithful, replay.problem.c_str());
        QVERIFY(replay.ended);
        for (int seat = 1; seat <= kSeatCount; ++seat) {
            QCOMPARE(replay.results.placing[seat], g.end.placing[seat]);
            QCOMPARE(replay.results.cardPoints[seat], g.end.cardPoints[seat]);
        }
    }

    // The statistics window counts each in its own kind of play.
    ui::StatisticsWindow w(f.table->keeper().history(), {"Bob", "Ann"}, "Ann");
    QCOMPARE(child<QComboBox>(w, "cmbShow")->currentIndex(), 2);
    QCOMPARE(figure(w, "valGames"), QString("1"));
    QCOMPARE(figure(w, "valWins"), ratedPlacing[1] == 1 ? QString("1") : QString("0"));
    QCOMPARE(w.shown().ratingOverTime.size(), std::size_t(1));
    QCOMPARE(child<QTableView>(w, "tblRating")->model()->rowCount(), 1);
    QVERIFY(!child<QLabel>(w, "valVsStrong")->isVisibleTo(&w));
    w.choose(0);
    QCOMPARE(figure(w, "valGames"), QString("1"));
    QCOMPARE(w.shown().placings[static_cast<std::size_t>(unratedPlacing[1])], 1);
    // Every computer played Normal.
    QCOMPARE(w.shown().gamesAgainstNormal, 1);
    QCOMPARE(w.shown().gamesAgainstStrong, 0);
    QVERIFY(child<QLabel>(w, "valVsNormal")->isVisibleTo(&w));
    w.choose(1);  // Bob has played nothing
    QCOMPARE(figure(w, "valGames"), QString("0"));
    QCOMPARE(w.shown().ratingOverTime.size(), std::size_t(0));

    const history::GameKeeper& keeper = f.table->keeper();
    qInfo("history stores: %d, mean %.2f ms, longest %.2f ms", keeper.storeCount(), keeper.meanStoreMs(),
          keeper.longestStoreMs());
}

void TestHistoryUi::anUnratedGameClosedHalfwayResumesWhereItStood() {
    TableFixture f;
    f.start(2, 1, 1);  // seat 2 first: "Go"
    QVERIFY(playDecisions(f, 6));
    const Position before = positionOf(f.state());
    const QStringList shownBefore = shownOf(*f.table);
    QVERIFY(f.state().deckCount() < kCardCount);

    // The file already holds the game as it stands, without the window having to close.
    {
        history::History h = reader(f.session);
        const auto stored = h.loadUnfinished().value;
        QVERIFY(stored.has_value());
        const record::DecodedRecord decoded = record::decodeRecord(stored->end.record);
        QVERIFY(decoded.ok());
        const record::ReplayResult replay = record::replayRecord(decoded.record);
        QVERIFY2(replay.faithful, replay.problem.c_str());
        QVERIFY(positionOf(replay.state) == before);
    }

    // The program ends (as if it died: nothing asks) and starts again.
    f.table.reset();
    GameState loaded;
    ui::readDataFiles(f.session, loaded);
    f.table = std::make_unique<ui::TableWindow>(f.session, f.random, loaded, 0.002);
    f.table->layoutTable(1024, 768);
    f.table->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.table.get()));
    QAction* resume = f.table->menuItem("mnuResume");
    QVERIFY(resume->isEnabled());
    QVERIFY(f.table->newGameAllowed());  // an empty table until asked
    QVERIFY(!f.table->element("imgShowCase")->isVisible());
    resume->trigger();
    QVERIFY(positionOf(f.state()) == before);
    QCOMPARE(shownOf(*f.table), shownBefore);
    QVERIFY(!resume->isEnabled());
    QVERIFY(f.table->menuItem("mnuCancel")->isEnabled());
    QVERIFY(!f.table->newGameAllowed());

    // Play goes on to the end, and the game is kept once, finished, with its whole record.
    QVERIFY(f.playToEnd());
    QTest::qWait(20);
    history::History h = reader(f.session);
    QCOMPARE(h.gameCount(history::GameStatus::Finished), 1);
    QCOMPARE(h.gameCount(history::GameStatus::Playing), 0);
    std::optional<history::StoredGame> finished;
    QVERIFY(h.forEachFinished([&](const history::StoredGame& g) {
        finished = g;
        return true;
    }).ok());
    const record::DecodedRecord decoded = record::decodeRecord(finished->end.record);
    QVERIFY(decoded.ok());
    const record::ReplayResult replay = record::replayRecord(decoded.record);
    QVERIFY2(replay.faithful, replay.problem.c_str());
    QVERIFY(replay.ended);
    QVERIFY(replay.state.cardLoc == f.state().cardLoc);
    for (int seat = 1; seat <= kSeatCount; ++seat) QCOMPARE(finished->end.placing[seat], f.state().placing[seat]);
    QVERIFY(!resume->isEnabled());
}

void TestHistoryUi::aRatedGameIsNeverOfferedToResume() {
    TableFixture f;
    f.start(1, 0, 1, "Ann");
    QVERIFY(playDecisions(f, 3));
    QTest::qWait(20);
    {
        history::History h = reader(f.session);
        QCOMPARE(h.gameCount(history::GameStatus::Playing), 1);  // kept while it plays
        QVERIFY(!h.loadUnfinished().value.has_value());
    }
    f.table.reset();
    GameState loaded;
    ui::readDataFiles(f.session, loaded);
    ui::TableWindow again(f.session, f.random, loaded, 0.002);
    QVERIFY(!again.menuItem("mnuResume")->isEnabled());
    QVERIFY(!again.resumeGame());
    QVERIFY(again.newGameAllowed());
    QVERIFY(!again.element("imgShowCase")->isVisible());
}

void TestHistoryUi::aNewGameDiscardsTheUnfinishedOne() {
    TableFixture f;
    f.start(2, 0, 1);
    QVERIFY(playDecisions(f, 2));
    const auto first = reader(f.session).loadUnfinished().value;
    QVERIFY(first.has_value());
    f.table.reset();
    GameState loaded;
    ui::readDataFiles(f.session, loaded);
    f.table = std::make_unique<ui::TableWindow>(f.session, f.random, loaded, 0.002);
    QVERIFY(f.table->menuItem("mnuResume")->isEnabled());
    f.start(2, 0, 1);
    QVERIFY(!f.table->menuItem("mnuResume")->isEnabled());
    history::History h = reader(f.session);
    QCOMPARE(h.gameCount(history::GameStatus::Left), 1);
    const auto now = h.loadUnfinished().value;
    QVERIFY(now.has_value());
    QVERIFY(now->id != first->id);  // only the new game is still playing
}

void TestHistoryUi::aGameAnotherCopyPlaysIsNotOffered() {
    TableFixture f;
    f.start(2, 0, 1);
    QVERIFY(playDecisions(f, 2));
    GameState loaded;
    ui::readDataFiles(f.session, loaded);
    {
        // A second copy at the same time: the game is not its to resume.
        ui::TableWindow second(f.session, f.random, loaded, 0.002);
        QVERIFY(!second.menuItem("mnuResume")->isEnabled());
        QVERIFY(!second.resumeGame());
    }
    const auto id = reader(f.session).loadUnfinished().value->id;
    f.table.reset();
    // A copy that died leaves its lock behind, naming a process that no longer runs on this
    // machine, under the machine's name as a lock gives it (on Windows that is COMPUTERNAME, which
    // need not be QSysInfo's host name).
    const QString lock = QString::fromStdString(
        (f.session.dataFolder / ("history-game-" + std::to_string(id) + ".lock")).string());
    QString host;
    {
        QLockFile own(lock);
        QVERIFY(own.tryLock(0));
        qint64 pid = 0;
        QString app;
        QVERIFY(own.getLockInfo(&pid, &host, &app));
    }
    {
        QFile out(lock);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("2147483000\nkez\n" + host.toUtf8() + "\n");
    }
    ui::TableWindow next(f.session, f.random, loaded, 0.002);
    QVERIFY(next.menuItem("mnuResume")->isEnabled());
    QVERIFY(next.resumeGame());
    QVERIFY(QFile::exists(lock));  // held again, by this copy
}

void TestHistoryUi::anUnusableHistoryIsToldOnceAndPlayGoesOn_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("told");
    QTest::addRow("damaged") << QByteArray(4096, 'x') << false << QString("history-unusable-1.sqlite3");
    // The first bytes of an SQLite file, cut off: its header counts pages that are not there.
    QByteArray header("SQLite format 3\0", 16);
    header += QByteArray(84, '\1');
    QTest::addRow("truncated") << header << false << QString("history-unusable-1.sqlite3");
    // Nothing can be made where the file belongs: the history cannot be saved at all.
    QTest::addRow("cannot save") << QByteArray() << true << QString("cannot be saved");
}

void TestHistoryUi::anUnusableHistoryIsToldOnceAndPlayGoesOn() {
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    QFETCH(QString, told);
    TableFixture f;
    f.table.reset();
    const std::filesystem::path file = historyFile(f.session);
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end);
    if (folder) {
        std::filesystem::create_directories(file / "x");
    } else {
        QFile out(QString::fromStdString(file.string()));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    f.table = std::make_unique<ui::TableWindow>(f.session, f.random, f.loaded, 0.002);
    f.table->show();
    QTest::qWait(20);
    QCOMPARE(noticeCount(f.table.get()), 1);
    auto* notice = f.table->findChild<QMessageBox*>("historyNotice");
    QVERIFY2(notice->text().contains(told), qPrintable(notice->text()));
    QVERIFY(notice->text().contains("history.sqlite3"));
    // A game plays to its end beside the notice, which says nothing more.
    f.start(2, 0);
    QVERIFY(f.playToEnd());
    QTest::qWait(20);
    QCOMPARE(noticeCount(f.table.get()), 1);
    // The specified records were written as ever.
    QVERIFY(std::filesystem::is_regular_file(f.session.dataFolder / "set.kez"));
    QVERIFY(std::filesystem::is_regular_file(f.session.dataFolder / "NGSet.kez"));
    if (folder) {
        QVERIFY(std::filesystem::is_directory(file / "x"));
        return;
    }
    // The old file is kept aside as it was, and the new one holds the game.
    QCOMPARE(fileBytes(f.session.dataFolder / "history-unusable-1.sqlite3"), content);
    QCOMPARE(reader(f.session).gameCount(history::GameStatus::Finished), 1);
}

// A small history: Ann's rated games (won, lost, won, won) and four unrated ones, two of them
// against Strong computers.
void fillHistory(history::History& h) {
    const auto game = [&](bool rated, int placing, std::uint8_t strong, double before, double after, int points,
                          std::int64_t day) {
        history::GameStart start;
        start.startedAt = 1700000000 + day * 86400;
        start.rated = rated;
        start.strongSeats = strong;
        start.names = {"", rated ? "Ann" : "Me", "Marco", "Talia", "Omar"};
        if (rated) start.ratingBefore = before;
        history::GameEnd end;
        end.durationMs = 60000;
        int next = 1;
        for (int seat = 1; seat <= kSeatCount; ++seat) {
            if (seat == 1) end.placing[seat] = static_cast<std::int16_t>(placing);
            else {
                if (next == placing) ++next;
                end.placing[seat] = static_cast<std::int16_t>(next++);
            }
        }
        end.cardPoints[1] = points;
        if (rated) end.ratingAfter = after;
        QVERIFY(h.storeGame(start, end).has_value());
    };
    game(true, 1, 0, 0, 120, 30, 0);
    game(true, 4, 0, 120, 80, 0, 1);
    game(true, 1, 0, 80, 110, 40, 2);
    game(true, 1, 0, 110, 150, 50, 3);
    game(false, 1, 0, 0, 0, 20, 0);
    game(false, 2, 0, 0, 0, 10, 1);
    game(false, 1, 0b11100, 0, 0, 30, 2);
    game(false, 3, 0b11100, 0, 0, 0, 3);
}

// The small history in a file of its own.
struct FilledHistory {
    QTemporaryDir dir;
    history::History history{std::filesystem::path(dir.path().toStdString()) / "history.sqlite3"};
    FilledHistory() { fillHistory(history); }
};

void TestHistoryUi::theStatisticsWindowReadsAsText() {
    FilledHistory filled;
    ui::StatisticsWindow w(filled.history, {"Ann"}, "Ann");
    w.resize(800, 560);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QCOMPARE(figure(w, "valGames"), QString("4"));
    QCOMPARE(figure(w, "valWins"), QString("3"));
    QCOMPARE(figure(w, "valWinShare"), QString("75.0 %"));
    QCOMPARE(figure(w, "valAverageCardPoints"), QString("30.0"));
    QCOMPARE(figure(w, "valCurrentStreak"), QString("2"));
    QCOMPARE(figure(w, "valBestStreak"), QString("2"));
    const QString summary = child<QLabel>(w, "lblSummary")->accessibleDescription();
    QCOMPARE(summary, w.summary());
    QCOMPARE(summary, QString("Rated play of Ann: 4 games played. 3 wins, a win share of 75.0 %. Placings: winner 3, "
                              "2nd 0, 3rd 0, loser 1. Average card points: 30.0. Current winning streak 2, best 2. "
                              "Rating now 150, lowest 80, highest 150."));
    // The charts have their numbers beside them, as a table and as a description.
    auto* placings = child<QTableWidget>(w, "tblPlacings");
    QCOMPARE(placings->item(0, 0)->text(), QString("Winner"));
    QCOMPARE(placings->item(0, 1)->text(), QString("3"));
    QCOMPARE(placings->item(3, 1)->text(), QString("1"));
    QCOMPARE(child<QWidget>(w, "chartPlacings")->accessibleDescription(),
             QString("Placings: winner 3, 2nd 0, 3rd 0, loser 1."));
    QAbstractItemModel* rating = child<QTableView>(w, "tblRating")->model();
    QCOMPARE(rating->rowCount(), 4);
    QCOMPARE(rating->index(1, 2).data().toString(), QString("80"));
    QCOMPARE(child<QWidget>(w, "chartRating")->accessibleDescription(),
             QString("The rating after each of 4 rated games, from 120 to 150."));
    auto* tabs = child<QTabWidget>(w, "tabStatistics");
    QVERIFY(tabs->isTabVisible(2));
    keepPictures(w, "statistics-rated");

    w.choose(0);
    QCOMPARE(figure(w, "valGames"), QString("4"));
    QCOMPARE(figure(w, "valWinShare"), QString("50.0 %"));
    QCOMPARE(figure(w, "valVsNormal"), QString("50.0 % of 2 games"));
    QCOMPARE(figure(w, "valVsStrong"), QString("50.0 % of 2 games"));
    QCOMPARE(figure(w, "valCurrentStreak"), QString("0"));
    QCOMPARE(figure(w, "valBestStreak"), QString("1"));
    QVERIFY(!tabs->isTabVisible(2));
    keepPictures(w, "statistics-unrated");
    QVERIFY(child<QLabel>(w, "lblSummary")->accessibleDescription().endsWith(
        "Against Normal computers: 50.0 % of 2 games won. Against Strong computers: 50.0 % of 2 games won."));

    // Every element is named for a screen reader, and the keyboard reaches the list, the pages
    // and the button.
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (c->objectName().startsWith("qt_") || !c->isVisibleTo(&w) || c->parentWidget()->objectName().startsWith("qt_"))
            continue;
        QVERIFY2(!c->objectName().isEmpty() && !c->accessibleName().isEmpty(), c->metaObject()->className());
    }
    for (const char* id : {"cmbShow", "tabStatistics", "cmdClose", "tblPlacings", "tblRating", "lblSummary", "valGames",
                           "pageSummary"})
        QVERIFY2(!w.findChild<QWidget*>(id)->accessibleName().isEmpty(), id);
    for (const char* id : {"chartPlacings", "chartRating"})
        QVERIFY2(!w.findChild<QWidget*>(id)->accessibleName().isEmpty(), id);
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QLabel>(w, "lblSummary"))->text(QAccessible::Description),
             w.summary());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QComboBox>(w, "cmbShow")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(child<QComboBox>(w, "cmbShow")->currentIndex(), 1);
    QCOMPARE(figure(w, "valGames"), QString("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TestHistoryUi::theStatisticsWindowInGerman() {
    QCOMPARE(ui::useLanguage(QStringLiteral("de"), KEZ_PROGRAM_DIR), QStringLiteral("de"));
    FilledHistory filled;
    ui::StatisticsWindow w(filled.history, {"Ann"}, "Ann");
    QCOMPARE(w.windowTitle(), QString("Statistik"));
    QCOMPARE(figure(w, "valWinShare"), QString("75,0 %"));
    QCOMPARE(child<QLabel>(w, "capGames")->text(), QString("Spiele:"));
    QCOMPARE(child<QTableWidget>(w, "tblPlacings")->item(0, 0)->text(), QString("Sieger"));
    QCOMPARE(child<QTableWidget>(w, "tblPlacings")->item(3, 0)->text(), QString("Letzter"));
    QVERIFY2(w.summary().startsWith("Gewertete Spiele von Ann: 4 Spiele gespielt."), qPrintable(w.summary()));
    w.choose(0);
    QCOMPARE(figure(w, "valVsStrong"), QString("50,0 % von 2 Spielen"));
    // The table's menu has both items in German.
    TableFixture f;
    QCOMPARE(f.table->menuItem("mnuResume")->text(), QString("Spiel &fortsetzen"));
    QCOMPARE(f.table->menuItem("mnuStatistics")->text(), QString("Stat&istik..."));
}

// The painted charts draw what the tables say: bars in proportion on a scale of round numbers,
// the rating line in time order with the lowest rating lowest, and nothing for unrated play.
void TestHistoryUi::theChartsDrawTheNumbersToScale() {
    FilledHistory filled;
    ui::StatisticsWindow w(filled.history, {"Ann"}, "Ann");
    w.resize(800, 560);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* tabs = child<QTabWidget>(w, "tabStatistics");

    tabs->setCurrentIndex(1);
    auto* placings = child<ui::PlacingsChart>(w, "chartPlacings");
    QVERIFY(placings->isVisible());
    QCOMPARE(placings->counts(), (std::array<int, 4>{3, 0, 0, 1}));
    QCOMPARE(placings->top(), 3);
    QCOMPARE(QAccessible::queryAccessibleInterface(placings)->role(), QAccessible::Chart);
    const QRectF winner = placings->barRect(0), loser = placings->barRect(3);
    QVERIFY(winner.height() > 20);
    QVERIFY(qAbs(winner.height() - 3 * loser.height()) < 1.0);
    QCOMPARE(placings->barRect(1).height(), 0.0);
    QCOMPARE(winner.bottom(), loser.bottom());
    QVERIFY(winner.right() < placings->barRect(1).left() && loser.right() <= placings->width());

    tabs->setCurrentIndex(2);
    auto* rating = child<ui::RatingChart>(w, "chartRating");
    QVERIFY(rating->isVisible());
    const QVector<QPointF>& points = rating->points();
    QCOMPARE(points.size(), 4);
    QCOMPARE(points[1].y(), 80.0);
    const auto [low, high] = rating->range();
    QVERIFY(low < 80 && high > 150);
    for (int k = 1; k < points.size(); ++k) QVERIFY(rating->pointAt(k).x() > rating->pointAt(k - 1).x());
    for (int k = 0; k < points.size(); ++k) {
        QVERIFY(rating->rect().contains(rating->pointAt(k).toPoint()));
        if (k != 1) QVERIFY(rating->pointAt(k).y() < rating->pointAt(1).y());
    }
    QVERIFY(rating->pointAt(3).y() < rating->pointAt(0).y());

    w.choose(0);
    QVERIFY(rating->points().isEmpty());
    QCOMPARE(placings->counts(), (std::array<int, 4>{2, 1, 1, 0}));
}

// The small history with its pages after the first overwritten, opened as the table opens it:
// the statistics window tells the damage once, in the language in use, whichever figures are
// asked for, and leaves the file byte for byte as it was.
void TestHistoryUi::aDamagedHistoryIsToldOnceAndLeftAsItIs_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("told");
    QTest::addRow("English") << "en" << "is damaged and cannot be read";
    QTest::addRow("German") << "de" << "ist beschädigt und kann nicht gelesen werden";
}

void TestHistoryUi::aDamagedHistoryIsToldOnceAndLeftAsItIs() {
    QFETCH(QString, language);
    QFETCH(QString, told);
    QCOMPARE(ui::useLanguage(language, KEZ_PROGRAM_DIR), language);
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "history.sqlite3";
    {
        history::History h(file);
        fillHistory(h);
    }
    const std::vector<char> damaged = test::overwritePagesAfterTheFirst(file);
    QVERIFY(test::integrityCheck(file) != "ok");
    history::History h(file);
    QVERIFY(h.takeNotices().empty());
    {
        ui::StatisticsWindow w(h, {"Ann"}, "Ann");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(noticeCount(&w), 1);
        const QString text = w.findChild<QMessageBox*>("historyNotice")->text();
        QVERIFY2(text.contains(told), qPrintable(text));
        QVERIFY2(text.contains("history.sqlite3"), qPrintable(text));
        QVERIFY2(text.contains("malformed"), qPrintable(text));  // SQLite's reason
        w.choose(0);
        w.choose(1);
        QCOMPARE(noticeCount(&w), 1);
        QCOMPARE(w.shown().games, 0);
    }
    QVERIFY(h.takeNotices().empty());
    QVERIFY(test::fileBytesOf(file) == damaged);
    QVERIFY(!std::filesystem::exists(file.parent_path() / "history-unusable-1.sqlite3"));
}

QTEST_MAIN(TestHistoryUi)
#include "tst_history_ui.moc"
