// Past games and their replay: the list shows the stored games newest first and filters by
// screen name; a game opens in the replay window, whose buttons, keys, slider and move list
// reach exactly the states the record's replay goes through; Play steps on by itself; the
// review runs beside it, can be cancelled without leaving anything behind, and is kept so
// that the game opens reviewed the next time.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>

#include "a11y_checks.h"
#include "engine/rules.h"
#include "history/history.h"
#include "record/replay.h"
#include "review/kept_review.h"
#include "tests/history/damaged_file.h"
#include "stored_games.h"
#include "ui/base/language.h"
#include "ui/base/move_words.h"
#include "ui/replay/chance_chart.h"
#include "ui/replay/past_games_window.h"
#include "ui/replay/replay_view.h"
#include "ui/replay/replay_window.h"
#include "ui_fixtures.h"

using namespace kez;
using namespace kez::test;

namespace {

// A temporary folder with the history database inside it. Members are built in declaration order,
// so dir already exists when history's initializer builds its path from dir.path(). They are
// destroyed in reverse, so the history is closed before the folder and its file are removed.
struct HistoryFixture {
    QTemporaryDir dir;
    history::History history{std::filesystem::path(dir.path().toStdString()) / "history.sqlite3"};
};

// The states the record library's own replay meets, before each action and at the end.
std::vector<GameState> statesOf(const history::StoredGame& game) {
    // The record stored with the game's end is decoded, then replayed. The callback ignores the
    // action index and keeps the state it is handed before each action.
    const record::DecodedRecord decoded = record::decodeRecord(game.end.record);
    std::vector<GameState> states;
    const record::ReplayResult result =
        record::replayRecord(decoded.record, [&](std::size_t, const GameState& s) { states.push_back(s); });
    // The final state is appended after the loop of the replay, so there is one more state than
    // actions. Index k then holds the state after the first k actions, which is what the replay
    // window's step k must show: step 0 is the deal, the last index the end.
    states.push_back(result.state);
    return states;
}

// Compares only what the table shows of play: card locations, whose turn, placings, the draw
// penalty, the direction and game over. Other fields of GameState, such as playerName, are not
// compared.
bool sameTable(const GameState& a, const GameState& b) {
    return a.cardLoc == b.cardLoc && a.whoseTurn == b.whoseTurn && a.placing == b.placing &&
           a.drawPenalty == b.drawPenalty && a.direction == b.direction && a.gameOver == b.gameOver;
}

// Either a failed read or an id with no game behind it ends the whole test run through qFatal, not
// just the current test, so callers always get a real StoredGame back.
history::StoredGame loadGame(history::History& h, history::GameId id) {
    const history::ReadResult<std::optional<history::StoredGame>> read = h.loadGame(id);
    if (!read.ok() || !read.value) qFatal("game %lld cannot be read", static_cast<long long>(id));
    return *read.value;
}

// Writes a PNG of the widget only when the environment variable KEZ_SCREENSHOT_DIR is set;
// otherwise it returns at once and ordinary runs write no files. mkpath creates the folder and any
// missing parents, and ".png" is added to the given name.
void keepPicture(QWidget& w, const QString& name) {
    const QString folder = qEnvironmentVariable("KEZ_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace

// Tests of the past-games list and the replay window. Each test builds its own history in a
// temporary folder, except the caption test rows, which share one lazily stored game through
// sharedGame().
class TestReplayUi : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and switches back to English, so a test that loaded German
    // leaves no German texts for the following tests, whose comparisons expect English.
    void cleanup() { ui::useLanguage(QStringLiteral("en"), KEZ_PROGRAM_DIR); }
    // Runs once after all tests and frees the shared history fixture, which also removes its
    // temporary folder.
    void cleanupTestCase() { shared_.reset(); }
    void theGameMenuOpensPastGames();
    void pastGamesAreNewestFirstAndFilteredByName();
    void pastGamesSortByColumn();
    void enterOpensTheChosenGame();
    void steppingReachesTheStatesOfTheRecord();
    // Qt Test runs each _data function first and then calls the matching test once per row, with
    // QFETCH reading that row's columns.
    void keysStepWhereverTheFocusIs_data();
    void keysStepWhereverTheFocusIs();
    void choosingAMoveJumpsThere();
    void movesTellTheBannersOfTheirCards();
    void playStepsOnAtTheGameSpeed();
    void namesOnOneLineNeverOverlap_data();
    void namesOnOneLineNeverOverlap();
    void captionsKeepClearOfTheCards_data();
    void captionsKeepClearOfTheCards();
    void theWindowsFitSmallScreensAndAreNamed();
    void germanTexts();
    void aReviewIsKeptAndOpensWithoutRunningAgain();
    void aCancelledReviewLeavesNothingStored();
    void aDamagedHistoryIsToldOnceAndLeftAsItIs();

private:
    // One stored game for the tests that only need a replay window to stand in, played once.
    const history::StoredGame& sharedGame() {
        // The first call creates the fixture and stores one self-played game; later calls return
        // the same copy. The returned reference stays valid for the lifetime of the test object,
        // since it points at the sharedGame_ member.
        if (!shared_) {
            shared_ = std::make_unique<HistoryFixture>();
            // Only the first field of the game's settings is given, so the other fields take their
            // default values.
            sharedGame_ = loadGame(shared_->history, storeSelfPlayGame(shared_->history, {14}));
        }
        return sharedGame_;
    }
    // The history that sharedGame_ came from. Callers read shared_ only after calling
    // sharedGame(), which is what creates it.
    std::unique_ptr<HistoryFixture> shared_;
    history::StoredGame sharedGame_;
};

// The Game menu entry must exist, carry the expected text, be enabled and open the past-games
// dialog.
void TestReplayUi::theGameMenuOpensPastGames() {
    TableFixture f;
    QAction* item = f.table->menuItem("mnuPastGames");
    QVERIFY(item != nullptr);
    // Qt marks the mnemonic letter with "&", so the compared text keeps the ampersand before P.
    QCOMPARE(item->text(), QString("&Past Games..."));
    QVERIFY(f.table->menuItem("mnuPastGames")->isEnabled());
    // BoxAnswerer's onDialog hook is handed the dialog that opens; it records the dialog's object
    // name and closes it.
    BoxAnswerer answerer;
    QString opened;
    answerer.onDialog = [&](QWidget* dialog) {
        opened = dialog->objectName();
        dialog->close();
    };
    item->trigger();
    QCOMPARE(opened, QString("frmPastGames"));
}

// Times 1700000000, 1700900000 and 1700500000 are stored out of order; newest first gives newest
// (…900000), middle (…500000), oldest (…000000).
void TestReplayUi::pastGamesAreNewestFirstAndFilteredByName() {
    HistoryFixture f;
    const auto oldest = storeSelfPlayGame(f.history, {1, 1700000000, "Ann"});
    const auto newest = storeSelfPlayGame(f.history, {2, 1700900000, "Ann", true});
    const auto middle = storeSelfPlayGame(f.history, {3, 1700500000, "Bob"});
    // The last argument is the speed value; playStepsOnAtTheGameSpeed shows that 2.0f gives a 750
    // ms replay step.
    ui::PastGamesWindow w(f.history, KEZ_PROGRAM_DIR, 2.0f);
    QCOMPARE(w.shownGames(), (std::vector<history::GameId>{newest, middle, oldest}));
    auto* table = child<QTableView>(w, "tblGames");
    const auto text = [&](int row, int column) { return table->model()->index(row, column).data().toString(); };
    // Row 0 is the newest game, stored with the fourth field true, and reads Rated; row 1 is Bob's
    // game, stored without it, and reads Unrated.
    QCOMPARE(text(0, ui::PastGamesWindow::PlayColumn), QString("Rated"));
    QCOMPARE(text(1, ui::PastGamesWindow::PlayColumn), QString("Unrated"));
    QCOMPARE(text(1, ui::PastGamesWindow::PlayerColumn), QString("Bob"));
    QCOMPARE(text(0, ui::PastGamesWindow::ComputersColumn), QString("Normal"));
    const history::StoredGame stored = loadGame(f.history, newest);
    // The points and placing columns show index 1 of the stored arrays, seat 1's values; seats are
    // indexed from 1, as in the caption test.
    QCOMPARE(text(0, ui::PastGamesWindow::PointsColumn), QString::number(stored.end.cardPoints[1]));
    QCOMPARE(text(0, ui::PastGamesWindow::PlacingColumn), ui::placingWords(stored.end.placing[1]));
    QCOMPARE(child<QLabel>(w, "lblCount")->text(), QString("3 games shown"));

    // Typing in the filter keeps the games of the screen names that hold the text.
    QTest::keyClicks(child<QLineEdit>(w, "txtFilter"), "an");
    QCOMPARE(w.shownGames(), (std::vector<history::GameId>{newest, oldest}));
    QCOMPARE(child<QLabel>(w, "lblCount")->text(), QString("2 games shown"));
    // Upper case "BOB" still finds "Bob", so the match ignores case in both directions.
    w.setFilter("BOB");
    QCOMPARE(w.shownGames(), (std::vector<history::GameId>{middle}));
    // No name holds "Zoe": the list is empty and Open is disabled, since there is no game to
    // choose.
    w.setFilter("Zoe");
    QVERIFY(w.shownGames().empty());
    QVERIFY(!child<QPushButton>(w, "cmdOpen")->isEnabled());
    // An empty filter shows all three games again.
    w.setFilter("");
    QCOMPARE(w.shownGames().size(), std::size_t(3));
}

// Times a < b < c = d, with d stored after c.
void TestReplayUi::pastGamesSortByColumn() {
    HistoryFixture f;
    const auto a = storeSelfPlayGame(f.history, {1, 1700000000, "Cleo"});
    const auto b = storeSelfPlayGame(f.history, {2, 1700100000, "ann"});
    const auto c = storeSelfPlayGame(f.history, {3, 1700200000, "Bob"});
    // Two games in the same second stay newest first by the order they were stored.
    const auto d = storeSelfPlayGame(f.history, {4, 1700200000, "Dan"});
    ui::PastGamesWindow w(f.history, KEZ_PROGRAM_DIR, 2.0f);
    // c and d share a second; d was stored later and comes first, so ties keep the newest-first
    // order by storing.
    QCOMPARE(w.shownGames(), (std::vector<history::GameId>{d, c, b, a}));
    auto* table = child<QTableView>(w, "tblGames");
    // Player names sort as ann, Bob, Cleo, Dan, which gives b, c, a, d. By code points, lower case
    // 'a' (97) would follow upper case 'D' (68), so the order shows that case is ignored.
    table->sortByColumn(ui::PastGamesWindow::PlayerColumn, Qt::AscendingOrder);
    QCOMPARE(w.shownGames(), (std::vector<history::GameId>{b, c, a, d}));  // letters, not cases
    // In ascending date order, the tie between c and d is reversed from the newest-first list,
    // putting c before d.
    table->sortByColumn(ui::PastGamesWindow::DateColumn, Qt::AscendingOrder);
    QCOMPARE(w.shownGames(), (std::vector<history::GameId>{a, b, c, d}));
    // Card points sort as numbers.
    table->sortByColumn(ui::PastGamesWindow::PointsColumn, Qt::DescendingOrder);
    // Starting at the largest int lets the first game pass; each later game must have no more
    // points than the one before. Sorted as text, "9" would come before "30" in descending order,
    // which this loop would reject.
    int previous = std::numeric_limits<int>::max();
    for (history::GameId id : w.shownGames()) {
        // Points are read from the stored game, not from the table's text.
        const int points = loadGame(f.history, id).end.cardPoints[1];
        QVERIFY(points <= previous);
        previous = points;
    }
}

// Three games, with third the newest and so the first row.
void TestReplayUi::enterOpensTheChosenGame() {
    HistoryFixture f;
    storeSelfPlayGame(f.history, {1, 1700000000, "Ann"});
    const auto second = storeSelfPlayGame(f.history, {2, 1700100000, "Bob"});
    const auto third = storeSelfPlayGame(f.history, {3, 1700200000, "Cleo"});
    ui::PastGamesWindow w(f.history, KEZ_PROGRAM_DIR, 2.0f);
    std::vector<history::GameId> opened;
    // openReplay is the hook the window calls with the game to open; here it only records ids, so
    // no replay window is created.
    w.openReplay = [&](const history::StoredGame& g) { opened.push_back(g.id); };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* table = child<QTableView>(w, "tblGames");
    // The table must hold the focus once the window is shown, so keys reach it without a click.
    QCOMPARE(QApplication::focusWidget(), table);
    // Return opens the row chosen from the start (third); Down moves to the second row (second),
    // and keypad Enter opens that one too.
    QTest::keyClick(table, Qt::Key_Return);  // the newest, chosen from the start
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Enter);
    QCOMPARE(opened, (std::vector<history::GameId>{third, second}));
    // A double click opens the game clicked.
    const QModelIndex last = table->model()->index(2, ui::PastGamesWindow::PlayerColumn);
    const QPoint at = table->visualRect(last).center();
    // The single click selects the row; the count then checks that only the double click opened a
    // game, exactly one more.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(opened.size(), std::size_t(3));
    // The last opened id must be the game shown in row 2.
    QCOMPARE(opened.back(), loadGame(f.history, w.shownGames()[2]).id);
}

// Step by step through a rated game, checking every view of the window against the record
// library's own states.
void TestReplayUi::steppingReachesTheStatesOfTheRecord() {
    HistoryFixture f;
    // A rated game replays like any other, and the replay never writes to the history.
    const auto id = storeSelfPlayGame(f.history, {5, 1700000000, "Ann", true});
    const history::StoredGame game = loadGame(f.history, id);
    // The expected states come from the record library, independent of the window.
    const std::vector<GameState> states = statesOf(game);
    // More than 20 states give the buttons, the slider and the half-way jump distinct steps to
    // reach.
    QVERIFY(states.size() > 20);
    // The file's bytes are taken before the window opens and compared after it closes, so any
    // write by opening, stepping or closing would show.
    const auto fileBefore = fileBytes(f.history.file());
    QElapsedTimer opening;
    opening.start();
    ui::ReplayWindow w(f.history, game, KEZ_PROGRAM_DIR, 2.0f);
    // The opening time is only logged; nothing checks it.
    qInfo("replay window opened with %d steps in %.1f ms", w.track().stepCount(),
          static_cast<double>(opening.nsecsElapsed()) / 1e6);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The index of the final state: with 60 states, the steps run from 0 to 59.
    const int last = static_cast<int>(states.size()) - 1;
    QCOMPARE(w.track().lastStep(), last);
    QVERIFY(w.track().problem().isEmpty());
    // A step counts as shown only when all views agree: the window's step, the track's state
    // against the record's state at that index, the slider's value, the move list's current row,
    // and the view's accessible description against describe() of the expected state.
    const auto shows = [&](int step) {
        return w.step() == step && sameTable(w.track().state(step), states[static_cast<std::size_t>(step)]) &&
               child<QSlider>(w, "sldStep")->value() == step && child<QListWidget>(w, "lstMoves")->currentRow() == step &&
               child<QWidget>(w, "viewReplay")->accessibleDescription() ==
                   ui::ReplayView::describe(states[static_cast<std::size_t>(step)]);
    };
    QVERIFY(shows(0));
    // At step 0 there is nothing to go back to, so Back is disabled.
    QVERIFY(!child<QPushButton>(w, "cmdBack")->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "cmdForward"), Qt::LeftButton);
    QVERIFY(shows(1));
    QTest::mouseClick(child<QPushButton>(w, "cmdForward"), Qt::LeftButton);
    QVERIFY(shows(2));
    QTest::mouseClick(child<QPushButton>(w, "cmdBack"), Qt::LeftButton);
    QVERIFY(shows(1));
    QTest::mouseClick(child<QPushButton>(w, "cmdLast"), Qt::LeftButton);
    QVERIFY(shows(last));
    QVERIFY(w.track().state(last).gameOver);
    // At the last step Forward is disabled.
    QVERIFY(!child<QPushButton>(w, "cmdForward")->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "cmdFirst"), Qt::LeftButton);
    QVERIFY(shows(0));
    // Moving the slider moves the window; the division rounds down, so last 59 gives step 29.
    child<QSlider>(w, "sldStep")->setValue(last / 2);
    QVERIFY(shows(last / 2));
    // Every step, there and back, shows the state the record's replay had there.
    QElapsedTimer clock;
    double longestMs = 0, totalMs = 0;
    // Each goTo plus repaint is timed. repaint draws at once rather than later, so the time
    // includes drawing the table.
    for (int step = 0; step <= last; ++step) {
        clock.start();
        w.goTo(step);
        w.repaint();  // the step as a person sees it: the table drawn, the list and slider moved
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        totalMs += ms;
        longestMs = std::max(longestMs, ms);
        // The failure message is the step number, so a failing check names the step.
        QVERIFY2(shows(step), qPrintable(QString::number(step)));
    }
    qInfo("replay steps: %d, mean %.2f ms, longest %.2f ms (step and repaint)", last + 1, totalMs / (last + 1), longestMs);
    // The backward pass checks that going back reaches the same states, not only stepping forward
    // one at a time.
    for (int step = last; step >= 0; --step) {
        w.goTo(step);
        QVERIFY2(shows(step), qPrintable(QString::number(step)));
    }
    // The deal and the end are told in the words the table says during play.
    auto* moves = child<QListWidget>(w, "lstMoves");
    // One list entry per step, the deal at row 0 included.
    QCOMPARE(moves->count(), last + 1);
    QVERIFY2(moves->item(0)->text().contains("New game. You hold"), qPrintable(moves->item(0)->text()));
    QVERIFY2(moves->item(last)->text().contains("Game over"), qPrintable(moves->item(last)->text()));
    // No entry may be blank once spaces are trimmed.
    for (int k = 0; k <= last; ++k) QVERIFY(!moves->item(k)->text().trimmed().isEmpty());
    keepPicture(w, "replay");
    w.close();
    // Compared after close, so closing the window wrote nothing either.
    QCOMPARE(fileBytes(f.history.file()), fileBefore);
}

// Each row names a widget by object name; the same keys are sent with each of them holding the
// focus.
void TestReplayUi::keysStepWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    QTest::addRow("table") << "viewReplay";
    QTest::addRow("moves") << "lstMoves";
    QTest::addRow("slider") << "sldStep";
    QTest::addRow("button") << "cmdPlay";
}

void TestReplayUi::keysStepWhereverTheFocusIs() {
    QFETCH(QString, focus);
    HistoryFixture f;
    const history::StoredGame game = loadGame(f.history, storeSelfPlayGame(f.history, {6}));
    ui::ReplayWindow w(f.history, game, KEZ_PROGRAM_DIR, 2.0f);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget* target = w.findChild<QWidget*>(focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    const int last = w.track().lastStep();
    // Right and Left step by one, End goes to the last step and Home to step 0, whichever of these
    // widgets has the focus.
    QTest::keyClick(target, Qt::Key_Right);
    QCOMPARE(w.step(), 1);
    QTest::keyClick(target, Qt::Key_Right);
    QCOMPARE(w.step(), 2);
    QTest::keyClick(target, Qt::Key_Left);
    QCOMPARE(w.step(), 1);
    QTest::keyClick(target, Qt::Key_End);
    QCOMPARE(w.step(), last);
    // Right at the last step leaves the step where it is.
    QTest::keyClick(target, Qt::Key_Right);  // nothing after the end
    QCOMPARE(w.step(), last);
    QTest::keyClick(target, Qt::Key_Home);
    QCOMPARE(w.step(), 0);
    // The table is heard with the words of the step it shows.
    QTest::keyClick(target, Qt::Key_Right);
    // The view's accessible name ends with the words of step 1 and says "Step 1 of N", where N is
    // the last step index: with steps 0 to 59 it reads "Step 1 of 59", so the deal is not counted.
    QVERIFY(accessibleName(child<QWidget>(w, "viewReplay")).endsWith(w.track().words(1)));
    QVERIFY(accessibleName(child<QWidget>(w, "viewReplay")).contains(QString("Step 1 of %1").arg(last)));
    QTest::keyClick(target, Qt::Key_Home);
    // Left at step 0 stays at 0.
    QTest::keyClick(target, Qt::Key_Left);
    QCOMPARE(w.step(), 0);
    // Step 0 shows the first state of the record's replay, the deal.
    QVERIFY(sameTable(w.track().state(w.step()), statesOf(game).front()));
}

void TestReplayUi::choosingAMoveJumpsThere() {
    HistoryFixture f;
    const history::StoredGame game = loadGame(f.history, storeSelfPlayGame(f.history, {7}));
    const std::vector<GameState> states = statesOf(game);
    ui::ReplayWindow w(f.history, game, KEZ_PROGRAM_DIR, 2.0f);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* moves = child<QListWidget>(w, "lstMoves");
    // Two thirds of the way: with 60 states the target is row 40.
    const int target = static_cast<int>(states.size()) * 2 / 3;
    // Scrolling first puts the item inside the viewport; without it, the item's rectangle could
    // lie outside the visible area and the click would miss.
    moves->scrollToItem(moves->item(target));
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {}, moves->visualItemRect(moves->item(target)).center());
    QCOMPARE(w.step(), target);
    QVERIFY(sameTable(w.track().state(target), states[static_cast<std::size_t>(target)]));
    QCOMPARE(child<QSlider>(w, "sldStep")->value(), target);
    moves->setFocus();
    // Up moves the list, and with it the window, one step back; Down twice then lands one step
    // past the target.
    QTest::keyClick(moves, Qt::Key_Up);
    QCOMPARE(w.step(), target - 1);
    QTest::keyClick(moves, Qt::Key_Down);
    QTest::keyClick(moves, Qt::Key_Down);
    QCOMPARE(w.step(), target + 1);
}

// For games 20 to 23, every move's list text must carry a Draw, Skip or Reverse banner exactly
// when one of its laid cards is that kind of card.
void TestReplayUi::movesTellTheBannersOfTheirCards() {
    HistoryFixture f;
    // Banners read "Draw " with digits and "!", "Skip " with a digit, and "Reverse " with a digit.
    const QRegularExpression draw(QStringLiteral("Draw \\d+!")), skip(QStringLiteral("Skip \\d")),
        reverse(QStringLiteral("Reverse \\d"));
    int seen = 0;
    for (int number = 20; number < 24; ++number) {
        const history::StoredGame game = loadGame(f.history, storeSelfPlayGame(f.history, {number}));
        ui::ReplayWindow w(f.history, game, KEZ_PROGRAM_DIR, 2.0f);
        const ui::ReplayTrack& track = w.track();
        auto* moves = child<QListWidget>(w, "lstMoves");
        // Row k describes event k-1. The kind of a card is judged against the state before that
        // event, track.state(k-1), because isDraw2 and the other checks take the state as well as
        // the card.
        for (int step = 1; step <= track.lastStep(); ++step) {
            const GameState& before = track.state(step - 1);
            bool drew = false, skipped = false, reversed = false;
            for (Card c : track.steps().event(static_cast<std::size_t>(step - 1)).laid) {
                // |= keeps a flag set once any laid card of the event sets it.
                drew |= isDraw2(before, c) || isDraw4(before, c);
                skipped |= isSkip(before, c);
                reversed |= isReverse(before, c);
            }
            const QString text = moves->item(step)->text();
            // Each banner must appear when its flag is set and be absent otherwise.
            QCOMPARE(text.contains(draw), drew);
            QCOMPARE(text.contains(skip), skipped);
            QCOMPARE(text.contains(reverse), reversed);
            // Each bool adds 0 or 1, so seen counts the banners met in all four games.
            seen += drew + skipped + reversed;
        }
    }
    // More than ten banners ensure the comparisons met enough cards of these kinds.
    QVERIFY(seen > 10);
}

void TestReplayUi::playStepsOnAtTheGameSpeed() {
    HistoryFixture f;
    const history::StoredGame game = loadGame(f.history, storeSelfPlayGame(f.history, {8}));
    // A computer seat's 1.5 s pause at each speed: Normal halves it, Fastest waits 0.1 s.
    QCOMPARE(ui::ReplayWindow(f.history, game, KEZ_PROGRAM_DIR, 2.0f).playInterval(), 750);
    QCOMPARE(ui::ReplayWindow(f.history, game, KEZ_PROGRAM_DIR, 1.0f).playInterval(), 1500);
    // At 100 ms a step, three steps take about 300 ms, well inside the 2000 ms wait.
    ui::ReplayWindow w(f.history, game, KEZ_PROGRAM_DIR, 0.0f);
    QCOMPARE(w.playInterval(), 100);
    w.show();
    auto* play = child<QPushButton>(w, "cmdPlay");
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(w.playing());
    // While playing, the button reads &Pause.
    QCOMPARE(play->text(), QString("&Pause"));
    QTRY_VERIFY_WITH_TIMEOUT(w.step() >= 3, 2000);
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(!w.playing());
    const int stopped = w.step();
    // 250 ms is more than two play intervals; the step must not move while paused.
    QTest::qWait(250);
    QCOMPARE(w.step(), stopped);
    // Play at the end starts again from the deal, and stops by itself at the end.
    w.goTo(w.track().lastStep() - 2);
    w.setPlaying(true);
    QTRY_VERIFY_WITH_TIMEOUT(!w.playing(), 2000);
    QCOMPARE(w.step(), w.track().lastStep());
    QCOMPARE(play->text(), QString("&Play"));
    // Starting play at the last step jumps to the deal at once, checked with no wait.
    w.setPlaying(true);
    QCOMPARE(w.step(), 0);
    // Play is stopped before the window is destroyed.
    w.setPlaying(false);
}

// A long screen name is stored so that the windows must make room for it.
void TestReplayUi::theWindowsFitSmallScreensAndAreNamed() {
    HistoryFixture f;
    const auto id = storeSelfPlayGame(f.history, {9, 1700000000, "Annemarie-Luise"});
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768)}) {
        ui::PastGamesWindow list(f.history, KEZ_PROGRAM_DIR, 2.0f);
        ui::ReplayWindow replay(f.history, loadGame(f.history, id), KEZ_PROGRAM_DIR, 2.0f);
        for (QWidget* w : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&replay)}) {
            // The minimum size must leave 20 px of width and 60 px of height spare: at most 780 x
            // 540 on an 800 x 600 screen.
            QVERIFY2(w->minimumSizeHint().width() <= screen.width() - 20 &&
                         w->minimumSizeHint().height() <= screen.height() - 60,
                     qPrintable(w->objectName()));
            // boundedTo shrinks only the sides larger than the screen minus the margins and keeps
            // the smaller ones.
            w->resize(w->size().boundedTo(screen - QSize(20, 60)));
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY(w->width() <= screen.width() && w->height() <= screen.height());
            // Every control lies inside the window, and none is squeezed to nothing.
            for (QWidget* c : w->findChildren<QWidget*>()) {
                // Only visible direct children are checked; their geometry is in the window's own
                // coordinates.
                if (!c->isVisibleTo(w) || c->parentWidget() != w) continue;
                // Geometry is relative to the window, so containment in (0, 0, size) means the
                // control lies fully inside.
                QVERIFY2(QRect(QPoint(0, 0), w->size()).contains(c->geometry()), qPrintable(c->objectName()));
                QVERIFY2(c->width() > 0 && c->height() > 0, qPrintable(c->objectName()));
            }
            // badlyNamedControls must return an empty list; the failure message joins what it
            // returned.
            QVERIFY2(badlyNamedControls(*w).isEmpty(), qPrintable(badlyNamedControls(*w).join(", ")));
            // File names take the form objectName-800x600.
            keepPicture(*w, QStringLiteral("%1-%2x%3").arg(w->objectName()).arg(screen.width()).arg(screen.height()));
        }
    }
}

// German is loaded here; cleanup switches back to English afterwards.
void TestReplayUi::germanTexts() {
    QCOMPARE(ui::useLanguage(QStringLiteral("de"), KEZ_PROGRAM_DIR), QString("de"));
    {
        TableFixture table;
        QCOMPARE(table.table->menuItem("mnuPastGames")->text(), QString("&Vergangene Spiele..."));
    }
    HistoryFixture f;
    const auto id = storeSelfPlayGame(f.history, {10, 1700000000, "Ann", true});
    ui::PastGamesWindow list(f.history, KEZ_PROGRAM_DIR, 2.0f);
    QCOMPARE(list.windowTitle(), QString("Vergangene Spiele"));
    QCOMPARE(child<QTableView>(list, "tblGames")->model()->index(0, ui::PastGamesWindow::PlayColumn).data().toString(),
             QString("Gewertet"));
    QCOMPARE(child<QPushButton>(list, "cmdOpen")->text(), QString("&Wiederholen"));
    ui::ReplayWindow replay(f.history, loadGame(f.history, id), KEZ_PROGRAM_DIR, 2.0f);
    QVERIFY(replay.windowTitle().startsWith("Wiederholung"));
    QCOMPARE(child<QPushButton>(replay, "cmdReview")->text(), QString("Mein Spiel &bewerten"));
    auto* moves = child<QListWidget>(replay, "lstMoves");
    QVERIFY2(moves->item(0)->text().contains("Neues Spiel"), qPrintable(moves->item(0)->text()));
    QVERIFY2(moves->item(moves->count() - 1)->text().contains("Spiel vorbei"), qPrintable(moves->item(moves->count() - 1)->text()));
    // The thresholds label must show the numbers 10 and 20 in the German text too.
    QVERIFY(child<QLabel>(replay, "lblThresholds")->text().contains("10"));
    QVERIFY(child<QLabel>(replay, "lblThresholds")->text().contains("20"));
}

void TestReplayUi::aReviewIsKeptAndOpensWithoutRunningAgain() {
    HistoryFixture f;
    const history::StoredGame game = loadGame(f.history, storeSelfPlayGame(f.history, {12}));
    // The window's own options, so that the window opened again finds what this one kept.
    review::ReviewOptions options;
    options.strongSeats = game.start.strongSeats;
    {
        // The window lives in a block, so it is destroyed before the kept review is looked up.
        ui::ReplayWindow w(f.history, game, KEZ_PROGRAM_DIR, 2.0f);
        QElapsedTimer clock;
        clock.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Before any review, there is none and the chart is hidden.
        QVERIFY(!w.review().has_value());
        QVERIFY(!child<ui::ChanceChart>(w, "chartChance")->isVisible());
        // reviewEnded carries one argument: true once a review has finished, false when it was
        // cancelled, as the cancel test shows.
        QSignalSpy ended(&w, &ui::ReplayWindow::reviewEnded);
        QTest::mouseClick(child<QPushButton>(w, "cmdReview"), Qt::LeftButton);
        QVERIFY(w.reviewRunning());
        QVERIFY(child<QProgressBar>(w, "prgReview")->isVisible());
        // The window goes on stepping while the review runs.
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(w.step(), 1);
        // Polls for the signal for up to 60 s.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 60000);
        qInfo("review of %zu turns took %.2f s in the window", w.review()->decisions.size(),
              static_cast<double>(clock.elapsed()) / 1000.0);
        QCOMPARE(ended.front().front().toBool(), true);
        QVERIFY(w.review().has_value());
        QVERIFY(!w.reviewRunning());
        QVERIFY(!child<QProgressBar>(w, "prgReview")->isVisible());
        const review::ReviewSummary sum = w.review()->summary();
        // The chart: a rise or fall for each turn, a dot on each marked move, the step shown.
        const auto* chart = child<ui::ChanceChart>(w, "chartChance");
        QVERIFY(chart->isVisible());
        // Two chart points per decision, one rise or fall each.
        QCOMPARE(chart->line().size(), 2 * static_cast<qsizetype>(w.review()->decisions.size()));
        // One dot for each inaccuracy and mistake in the summary.
        QCOMPARE(chart->marked().size(), static_cast<qsizetype>(sum.inaccuracies + sum.mistakes));
        QCOMPARE(chart->step(), w.step());
        // After End, the chart's step still follows the window's step.
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(chart->step(), w.step());
        // The average cost is shown with one decimal place: 3.14 reads "3.1".
        QCOMPARE(child<QLabel>(w, "lblReview")->text(),
                 QString("Decisions: %1. Inaccuracies: %2. Mistakes: %3. Average cost: %4 points per decision.")
                     .arg(sum.decisions)
                     .arg(sum.inaccuracies)
                     .arg(sum.mistakes)
                     .arg(QString::number(sum.averageCost, 'f', 1)));
        // Each marked decision is marked at its first move in the list, with its verdict in words.
        auto* moves = child<QListWidget>(w, "lstMoves");
        int marked = 0;
        for (const review::Decision& d : w.review()->decisions) {
            // firstAction is the zero-based index of the decision's first action; row 0 is the
            // deal, so action 0 is row 1.
            const QString text = moves->item(static_cast<int>(d.firstAction) + 1)->text();
            // A decision is marked only when it counts and its verdict is not Good.
            const bool expected = d.counts() && d.verdict() != review::Verdict::Good;
            QCOMPARE(text.contains("Mistake") || text.contains("Inaccuracy"), expected);
            marked += expected;
        }
        QCOMPARE(marked, sum.inaccuracies + sum.mistakes);
        keepPicture(w, "replay-reviewed");
    }
    // After the window is gone, loadKeptReview finds a review, so the window stored the one it
    // ran.
    const auto kept =
        review::loadKeptReview(f.history, game.id, record::decodeRecord(game.end.record).record, options).value;
    QVERIFY(kept.has_value());

    // Opened again, the kept review shows at once, with nothing to run.
    ui::ReplayWindow again(f.history, game, KEZ_PROGRAM_DIR, 2.0f);
    QVERIFY(again.review().has_value());
    // The second window shows the kept review unchanged, runs nothing, keeps Review disabled and
    // fills the summary label.
    QVERIFY(*again.review() == *kept);
    QVERIFY(!again.reviewRunning());
    QVERIFY(!child<QPushButton>(again, "cmdReview")->isEnabled());
    QVERIFY(!child<QLabel>(again, "lblReview")->text().isEmpty());
}

void TestReplayUi::aCancelledReviewLeavesNothingStored() {
    HistoryFixture f;
    const history::StoredGame game = loadGame(f.history, storeSelfPlayGame(f.history, {13}));
    review::ReviewOptions options;
    options.strongSeats = game.start.strongSeats;
    // The key is built from the game's id and the same options the window uses.
    const history::ReviewKey key = review::reviewKey(game.id, options);
    {
        ui::ReplayWindow w(f.history, game, KEZ_PROGRAM_DIR, 2.0f);
        w.show();
        QSignalSpy ended(&w, &ui::ReplayWindow::reviewEnded);
        // Started by the call, not by the Review button.
        w.startReview();
        QVERIFY(w.reviewRunning());
        QVERIFY(child<QPushButton>(w, "cmdCancelReview")->isVisible());
        QTest::mouseClick(child<QPushButton>(w, "cmdCancelReview"), Qt::LeftButton);
        // Up to 20 s for the cancelled review to end; its argument is false.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QCOMPARE(ended.front().front().toBool(), false);
        QVERIFY(!w.review().has_value());
        QVERIFY(child<QPushButton>(w, "cmdReview")->isEnabled());
        QVERIFY(!child<QProgressBar>(w, "prgReview")->isVisible());
        // After the cancel, nothing is stored under the key and the window is back where it
        // started.
        QVERIFY(!f.history.loadReview(key).value.has_value());
        // Closing a window whose review runs stops it and keeps nothing either.
        w.startReview();
        QVERIFY(w.reviewRunning());
    }
    // Still nothing is stored after the window was destroyed.
    QVERIFY(!f.history.loadReview(key).value.has_value());
}

// Seat 2's name and seat 3's share the top line of the replayed table; a long caption (a
// German one with its placing) once ran under the other.
void TestReplayUi::namesOnOneLineNeverOverlap_data() {
    // Columns: the line to place the name on, the text width, the rectangle to keep clear of, and
    // the expected box.
    QTest::addColumn<QRect>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("clearOf");
    QTest::addColumn<QRect>("expected");
    // The top line runs from x 100 to 399, 300 px wide at y 6; the boxes are 18 px high.
    const QRect top(100, 6, 300, 20);  // the line of seat 3's name, centred
    // Alone, centred: a 100 px box in 300 px starts at 100 + (300 - 100) / 2 = 200.
    QTest::newRow("alone, centred") << top << 100 << QRect() << QRect(200, 6, 100, 18);
    // The short name ends at 85, well before 200 minus the 6 px gap, so nothing moves.
    QTest::newRow("a short name beside it changes nothing") << top << 100 << QRect(6, 6, 80, 18) << QRect(200, 6, 100, 18);
    // The long name ends at 255; with the 6 px gap the box may start at 262, leaving 262 to 399,
    // 138 px, and centred in that space it starts at 262 + 19 = 281.
    QTest::newRow("a long name beside it moves it right") << top << 100 << QRect(6, 6, 250, 18)
                                                           << QRect(262 + (138 - 100) / 2, 6, 100, 18);
    // A 200 px name is wider than the 138 px left, so it is cut to 138 px starting at 262.
    QTest::newRow("no room left: cut to what remains") << top << 200 << QRect(6, 6, 250, 18) << QRect(262, 6, 138, 18);
    // Seat 4's name at the right end of the bottom line, seat 1's centred on the same line.
    QTest::newRow("a short name at the right end changes nothing") << top << 100 << QRect(330, 6, 69, 18)
                                                                    << QRect(200, 6, 100, 18);
    // Seat 4's name from 250 to 399 leaves 100 to 243, 144 px, once the 6 px gap is kept; centred
    // there the box starts at 122. The short case at 330 already clears the centred box's right
    // end at 299, so it stays at 200.
    QTest::newRow("a long name at the right end moves it left") << top << 100 << QRect(250, 6, 150, 18)
                                                                 << QRect(100 + (144 - 100) / 2, 6, 100, 18);
    // 200 px does not fit in 144 px, so it is cut to 144 px starting at 100.
    QTest::newRow("no room right: cut to what remains") << top << 200 << QRect(250, 6, 150, 18)
                                                         << QRect(100, 6, 144, 18);
}

void TestReplayUi::namesOnOneLineNeverOverlap() {
    QFETCH(QRect, line);
    QFETCH(int, width);
    QFETCH(QRect, clearOf);
    QFETCH(QRect, expected);
    // Height 18 and gap 6 are the values the rows assume.
    const QRect box = ui::nameBox(line, width, 18, Qt::AlignHCenter, clearOf, 6);
    QCOMPARE(box, expected);
    // The box never leaves its line.
    QVERIFY(line.contains(box));
    if (clearOf.isValid()) {
        // An invalid QRect() means nothing to keep clear of. Otherwise the side is chosen by
        // centres, and the gap must be at least 6 px: with right() = left + width - 1, clearOf
        // 6..255 needs box.left() >= 262, and clearOf starting at 250 needs box.right() <= 244.
        if (clearOf.center().x() < line.center().x()) QVERIFY(box.left() > clearOf.right() + 6 - 1);
        else QVERIFY(box.right() < clearOf.left() - 6 + 1);
    }
}

// Every caption of the replayed table (the seats' names, the deck's count, the notes under the
// reference card) against every card on it, in the window as large as each screen lets it be,
// in each language, with hands up to the largest a seat can hold. A German seat caption once
// lay over the right end of the bottom hand.
void TestReplayUi::captionsKeepClearOfTheCards_data() {
    // Rows for two screen sizes, two languages and seven tables.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QList<int>>("hands");     // the cards of seats 1 to 4
    // A placing of 0 means the seat still plays.
    QTest::addColumn<QList<int>>("placings");  // of seats 1 to 4; 0 while a seat plays on
    QTest::addColumn<int>("turnCards");        // put in the turn being played
    QTest::addColumn<int>("penalty");
    struct Table {
        const char* name;
        QList<int> hands, placings;
        int turnCards, penalty;
    };
    // The row names call 37 cards seat 1's limit and 30 the limit of the other seats.
    const Table tables[] = {
        {"the deal", {7, 7, 7, 7}, {0, 0, 0, 0}, 0, 0},
        {"a long bottom hand beside a short right one", {20, 7, 5, 2}, {0, 0, 0, 0}, 0, 0},
        {"seat 1 at its limit", {37, 30, 10, 10}, {0, 0, 0, 0}, 0, 0},
        {"seats 2 and 3 at their limit, a turn being put", {12, 30, 30, 10}, {0, 0, 0, 0}, 4, 8},
        {"seat 4 at its limit", {25, 10, 22, 30}, {0, 0, 0, 0}, 0, 0},
        {"the game over, seat 4 left with a full hand", {0, 0, 0, 30}, {1, 2, 3, 4}, 0, 0},
        {"the game over, seat 1 left with a full hand", {37, 0, 0, 0}, {4, 3, 1, 2}, 0, 0},
    };
    // 2 screens x 2 languages x 7 tables gives 28 rows.
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)})
        for (const char* language : {"en", "de"})
            for (const Table& t : tables)
                QTest::addRow("%dx%d %s: %s", screen.width(), screen.height(), language, t.name)
                    << screen << QString::fromLatin1(language) << t.hands << t.placings << t.turnCards << t.penalty;
}

void TestReplayUi::captionsKeepClearOfTheCards() {
    QFETCH(QSize, screen);
    QFETCH(QString, language);
    QFETCH(QList<int>, hands);
    QFETCH(QList<int>, placings);
    QFETCH(int, turnCards);
    QFETCH(int, penalty);
    QCOMPARE(ui::useLanguage(language, KEZ_PROGRAM_DIR), language);

    // The table: the hands dealt from the lowest card up, a reference card, the turn's cards,
    // and the rest in the deck. Seat 2's name is as long as the new-game window lets a computer
    // seat's be typed; seat 1 has a long name of a person.
    GameState s;
    // Card numbers start at 1, and put gives the next count of numbers to one location. For the
    // deal: seat 1 gets cards 1 to 7, seat 4 gets 22 to 28, and card 29 becomes the reference
    // card.
    int card = 1;
    const auto put = [&](int count, int location) {
        for (int i = 0; i < count; ++i) s.cardLoc[card++] = static_cast<std::int16_t>(location);
    };
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        put(hands[seat - 1], seat);
        s.placing[seat] = static_cast<std::int16_t>(placings[seat - 1]);
        // Only a seat with placing 0 is marked as still playing.
        s.stillPlaying[seat] = placings[seat - 1] == 0;
    }
    put(1, ShowCase);
    // The card being put, after the ones of the same symbol put before it in the turn.
    put(std::max(0, turnCards - 1), PassiveTempSC);
    put(std::min(1, turnCards), ActiveTempSC);
    while (card <= kCardCount) put(1, Deck);
    // Index 0 stays empty; seats 1 to 4 are indexed from 1.
    s.playerName = {"", "Annemarie-Luise", "Maximiliane", "AI buddy 3", "AI buddy 4"};
    s.whoseTurn = 4;
    s.drawPenalty = static_cast<std::int16_t>(penalty);
    // Only the row with a penalty uses direction 2.
    s.direction = penalty > 0 ? 2 : 1;
    // Game over only in the rows where some seat has placing 4.
    s.gameOver = placings.contains(4);

    // The stored game only lets the window open; the view is then handed the table built above.
    const history::StoredGame& game = sharedGame();
    ui::ReplayWindow w(shared_->history, game, KEZ_PROGRAM_DIR, 2.0f);
    w.resize(ui::ReplayWindow::openingSize(screen));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* view = child<ui::ReplayView>(w, "viewReplay");
    // The view gets the address of s, which outlives every use of the view in this test.
    view->setState(&s);
    const ui::ReplayLayout layout = view->layOut();

    struct Thing {
        QString what;
        QRect box;
        // Captions keep place 0; cards of the same place may overlap, cards of different places
        // may not.
        int place = 0;  // the cards of one place (a hand, the turn) overlap as they are fanned out
    };
    std::vector<Thing> cards, captions;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        // The layout holds one rectangle per dealt card. The caption must equal seatCaption whole,
        // not cut.
        QCOMPARE(static_cast<int>(layout.hands[seat].size()), hands[seat - 1]);
        for (std::size_t i = 0; i < layout.hands[seat].size(); ++i)
            cards.push_back({QStringLiteral("card %1 of seat %2").arg(i + 1).arg(seat), layout.hands[seat][i], seat});
        captions.push_back({QStringLiteral("seat %1's caption '%2'").arg(seat).arg(layout.names[seat]),
                            layout.nameBoxes[seat]});
        // Shown whole, not cut.
        QCOMPARE(layout.names[seat], ui::ReplayView::seatCaption(s, seat));
    }
    cards.push_back({QStringLiteral("the deck"), layout.deck, Deck});
    cards.push_back({QStringLiteral("the reference card"), layout.reference, ShowCase});
    QCOMPARE(static_cast<int>(layout.turn.size()), turnCards);
    // All turn cards share the place ActiveTempSC, so they may overlap each other.
    for (const QRect& r : layout.turn) cards.push_back({QStringLiteral("a card of the turn"), r, ActiveTempSC});
    captions.push_back({QStringLiteral("'%1' under the deck").arg(layout.deckText), layout.deckCaption});
    captions.push_back({QStringLiteral("'%1' under the reference card").arg(layout.notesText), layout.notes});

    QStringList faults;
    // The view's own rectangle, from (0, 0) in its coordinates.
    const QRect inside = view->rect();
    const auto text = [](const Thing& t) {
        const QRect& r = t.box;
        return QStringLiteral("%1 at (%2, %3) %4 x %5").arg(t.what).arg(r.x()).arg(r.y()).arg(r.width()).arg(
            r.height());
    };
    // Each pair of cards is checked once (j > i), and overlap counts only between different
    // places.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!inside.contains(cards[i].box)) faults << text(cards[i]) + QStringLiteral(" leaves the table");
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i].place != cards[j].place && cards[i].box.intersects(cards[j].box))
                faults << text(cards[i]) + QStringLiteral(" lies on ") + text(cards[j]);
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const Thing& caption = captions[i];
        // A caption must have a size, lie on the table, and touch no card and no other caption.
        if (caption.box.isEmpty() || !inside.contains(caption.box))
            faults << text(caption) + QStringLiteral(" is not on the table");
        for (const Thing& c : cards)
            if (caption.box.intersects(c.box)) faults << text(caption) + QStringLiteral(" covers ") + text(c);
        for (std::size_t j = i + 1; j < captions.size(); ++j)
            if (caption.box.intersects(captions[j].box))
                faults << text(caption) + QStringLiteral(" covers ") + text(captions[j]);
    }
    const QString table = QStringLiteral("on a table of %1 x %2: ").arg(inside.width()).arg(inside.height());
    // All problems are gathered first and reported in one message, so a failing row lists every
    // clash with the table's size.
    QVERIFY2(faults.isEmpty(), qPrintable(table + faults.join(QStringLiteral("; "))));
}

// Past games over a history whose pages after the first were overwritten, opened as the table
// opens it: the damage is told once, nothing is listed or opened, and the file is left byte for
// byte as it was.
void TestReplayUi::aDamagedHistoryIsToldOnceAndLeftAsItIs() {
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "history.sqlite3";
    {
        // The history is closed at the end of the block, before its file is overwritten.
        history::History h(file);
        // Three games at times 1700001000, 1700002000 and 1700003000.
        for (int n = 1; n <= 3; ++n) storeSelfPlayGame(h, {n, 1700000000 + n * 1000, "Ann"});
    }
    // The damaged bytes are kept so the file can be compared at the end.
    const std::vector<char> damaged = test::overwritePagesAfterTheFirst(file);
    QVERIFY(test::integrityCheck(file) != "ok");
    history::History h(file);
    // Opening the damaged file leaves no notice waiting yet.
    QVERIFY(h.takeNotices().empty());
    {
        ui::PastGamesWindow w(h, KEZ_PROGRAM_DIR, 2.0f);
        int opened = 0;
        w.openReplay = [&](const history::StoredGame&) { ++opened; };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Exactly one visible message box named historyNotice, naming the file and saying it is
        // damaged.
        const auto notices = w.findChildren<QMessageBox*>("historyNotice");
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices[0]->isVisible());
        QVERIFY2(notices[0]->text().contains("history.sqlite3"), qPrintable(notices[0]->text()));
        QVERIFY2(notices[0]->text().contains("is damaged and cannot be read"), qPrintable(notices[0]->text()));
        QVERIFY(w.shownGames().empty());
        // With nothing listed, openChosen reports false and the hook is never called.
        QVERIFY(!w.openChosen());
        QCOMPARE(opened, 0);
        // Still one notice after openChosen, so the damage is told once.
        QCOMPARE(w.findChildren<QMessageBox*>("historyNotice").size(), 1);
    }
    // No notice is left waiting in the history afterwards.
    QVERIFY(h.takeNotices().empty());
    QVERIFY(test::fileBytesOf(file) == damaged);
    // The file is unchanged, and no history-unusable-1 copy is made beside it.
    QVERIFY(!std::filesystem::exists(file.parent_path() / "history-unusable-1.sqlite3"));
}

// QTEST_MAIN creates the application and runs the tests; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReplayUi)
#include "tst_replay_ui.moc"
