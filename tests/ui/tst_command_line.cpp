// The command line as the program reads it before any window exists: help, version, the seed
// and the window system's own options, and every mistake refused with exit code 2. The seed
// is followed through the start-up window to the deal it makes.
#include <QtTest>

#include "ui_fixtures.h"
#include "engine/start.h"
#include "ui/program/command_line.h"
#include "ui/program/frm_montage.h"

using namespace kez;
using kez::ui::CommandLine;

namespace {

const ui::FolderNote kFolders{QStringLiteral("/opt/kez-cards"), QStringLiteral("/home/ann/.local/share/kez-cards")};

// Puts the program name in front as the first argument, so the parser sees the options where a
// real command line has them; every test here parses against the same two folders in kFolders.
CommandLine parse(const QStringList& options) {
    return ui::parseCommandLine(QStringList{QStringLiteral("kez")} + options, kFolders);
}

// Where every card lies after a game dealt as the program deals it: the start-up window's load
// steps on a fresh folder, then Start with fixed options.
CardLocations dealFrom(const CommandLine& line) {
    // Each deal gets a fresh temporary folder, so nothing one call saves can change the next deal.
    test::Folder folder;
    ui::Session session = test::portableSession(folder);
    // The only input that varies between calls is the seed taken from the parsed line; the folder,
    // window size and start options are fixed.
    Mt19937Random random(ui::seedFor(line));
    ui::FrmMontage montage(session, random, QSize(1024, 768), 0.001);
    // A failed load returns empty locations, so the test's first check fails instead of comparing
    // deals that never happened.
    if (!montage.load()) return {};
    Game& game = montage.table()->game();
    // The game is cleared before Start, so the deal depends only on the options below and the
    // random source.
    resetGame(game);
    StartOptions options;
    options.ratedMode = 2;
    options.names = {"", "Ann", "Marco", "Talia", "Omar"};
    options.firstTurnIndex = 4;  // random, so the seed decides it too
    options.dealIndex = 1;
    startGame(game, options);
    return game.state.cardLoc;
}

}  // namespace

// Each slot parses a made-up argument list and checks what the parser decided, before any window
// exists, except for the last slot, which follows the seed into a deal.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void helpTellsTheOptionsAndWhereTheFilesAre();
    void versionIsTheProductAndItsNumber();
    void mistakesEndWithCodeTwo_data();
    void mistakesEndWithCodeTwo();
    void playingOptions_data();
    void playingOptions();
    void theSameSeedDealsTheSameGame();
};

void TestCommandLine::helpTellsTheOptionsAndWhereTheFilesAre() {
    // All three spellings must give the same help: exit code 0, nothing on the error stream.
    for (const QString& spelling : {QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("-?")}) {
        const CommandLine line = parse({spelling});
        QCOMPARE(line.action, CommandLine::Action::Exit);
        QCOMPARE(line.exitCode, 0);
        QVERIFY(line.err.isEmpty());
        QVERIFY2(line.out.contains(QLatin1String("Usage:")), qPrintable(line.out));
        // The usage text must name both options that take a value, the version option, and both
        // folders passed in kFolders.
        for (const char* part : {"--seed <n>", "--demo <n>", "--version", "/opt/kez-cards", "/home/ann/.local/share/kez-cards"})
            QVERIFY2(line.out.contains(QLatin1String(part)), part);
        // A test hook and the window system's options are not a player's business.
        QVERIFY(!line.out.contains(QLatin1String("self-test")));
        QVERIFY(!line.out.contains(QLatin1String("platform")));
    }
}

void TestCommandLine::versionIsTheProductAndItsNumber() {
    for (const QString& spelling : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const CommandLine line = parse({spelling});
        QCOMPARE(line.action, CommandLine::Action::Exit);
        QCOMPARE(line.exitCode, 0);
        // The whole output is compared, trailing newline included, so any added text fails.
        QCOMPARE(line.out, QStringLiteral("Kez Cards! 1.0.7\n"));
    }
}

// Each row pairs a wrong command line with a piece of the message it must produce.
void TestCommandLine::mistakesEndWithCodeTwo_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'";
    QTest::newRow("seed without a value") << QStringList{"--seed"} << "Missing value after '--seed'";
    // A seed must be plain decimal digits: letters, a sign, a hexadecimal prefix and a leading
    // blank are each refused.
    QTest::newRow("seed with letters") << QStringList{"--seed", "12x"} << "not '12x'";
    QTest::newRow("negative seed") << QStringList{"--seed", "-1"} << "not '-1'";
    QTest::newRow("hexadecimal seed") << QStringList{"--seed", "0x10"} << "not '0x10'";
    QTest::newRow("seed with a blank") << QStringList{"--seed", " 5"} << "not ' 5'";
    // 18446744073709551616 is 2 to the 64th, one past the largest unsigned 64-bit value; the
    // largest itself is accepted in playingOptions.
    QTest::newRow("seed past 64 bits") << QStringList{"--seed", "18446744073709551616"} << "not '18446744073709551616'";
    QTest::newRow("a stray argument") << QStringList{"game.kez"} << "unexpected argument 'game.kez'";
    // The number of demo games must be at least one.
    QTest::newRow("no demo games") << QStringList{"--demo", "0"} << "not '0'";
    QTest::newRow("demo games with letters") << QStringList{"--demo", "ten"} << "not 'ten'";
    QTest::newRow("negative demo games") << QStringList{"--demo", "-3"} << "not '-3'";
    QTest::newRow("demo without a number") << QStringList{"--demo"} << "Missing value after '--demo'";
    // The message lists the codes there are, so a wrong code tells the person what to type
    // instead.
    QTest::newRow("unknown language") << QStringList{"--language", "xx"}
                                      << "there is no language 'xx'; choose one of en, de.";
    QTest::newRow("a language's name, not its code") << QStringList{"--language=German"} << "there is no language 'German'";
    QTest::newRow("empty language") << QStringList{"--language="} << "there is no language ''";
    QTest::newRow("language without a code") << QStringList{"--language"} << "Missing value after '--language'";
}

// Every mistake gets the same shape: exit with code 2, nothing on the output stream, and an error
// that starts with the program's name and ends with the hint to ask for help.
void TestCommandLine::mistakesEndWithCodeTwo() {
    QFETCH(QStringList, options);
    QFETCH(QString, says);
    const CommandLine line = parse(options);
    QCOMPARE(line.action, CommandLine::Action::Exit);
    QCOMPARE(line.exitCode, 2);
    QVERIFY(line.out.isEmpty());
    QVERIFY2(line.err.startsWith(QLatin1String("kez: ")), qPrintable(line.err));
    QVERIFY2(line.err.contains(says), qPrintable(line.err));
    QVERIFY2(line.err.endsWith(QLatin1String("Try 'kez --help' for more information.\n")), qPrintable(line.err));
}

void TestCommandLine::playingOptions_data() {
    QTest::addColumn<QStringList>("options");
    // The action is kept as an int, so the column needs no registered enum type.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("nothing") << QStringList{} << int(CommandLine::Action::Play) << false << quint64(0);
    QTest::newRow("a seed") << QStringList{"--seed", "42"} << int(CommandLine::Action::Play) << true << quint64(42);
    QTest::newRow("seed with =") << QStringList{"--seed=7"} << int(CommandLine::Action::Play) << true << quint64(7);
    QTest::newRow("largest seed") << QStringList{"--seed", "18446744073709551615"} << int(CommandLine::Action::Play)
                                  << true << quint64(18446744073709551615ULL);
    // The window system's own options, in either form, are let through without error and leave the
    // game unseeded.
    QTest::newRow("window system options") << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse"}
                                           << int(CommandLine::Action::Play) << false << quint64(0);
    // The self-test hook still takes the seed given after it.
    QTest::newRow("self-test") << QStringList{"--self-test", "--seed", "3"} << int(CommandLine::Action::SelfTest)
                               << true << quint64(3);
    // Demo games mix with the seed and window system options in any order; 20 here is the count
    // playingOptions checks.
    QTest::newRow("demo games") << QStringList{"--demo", "20", "--seed", "5", "-platform", "offscreen"}
                                << int(CommandLine::Action::Demo) << true << quint64(5);
}

void TestCommandLine::playingOptions() {
    QFETCH(QStringList, options);
    QFETCH(int, action);
    QFETCH(bool, seeded);
    QFETCH(quint64, seed);
    const CommandLine line = parse(options);
    QCOMPARE(int(line.action), action);
    QVERIFY2(line.err.isEmpty(), qPrintable(line.err));
    QCOMPARE(line.seed.has_value(), seeded);
    if (seeded) QCOMPARE(quint64(*line.seed), seed);
    // The demo count is 20 only for the demo row and stays 0 for every other action.
    QCOMPARE(line.demoGames, line.action == CommandLine::Action::Demo ? 20 : 0);
}

void TestCommandLine::theSameSeedDealsTheSameGame() {
    const CardLocations first = dealFrom(parse({"--seed", "20261213"}));
    QCOMPARE(first.count(Hand1), 5);  // the smallest deal
    // The same seed twice must put every card in the same place.
    QCOMPARE(dealFrom(parse({"--seed", "20261213"})), first);
    // A seed one higher must deal differently somewhere.
    QVERIFY(!(dealFrom(parse({"--seed", "20261214"})) == first));
    // Without a seed the clock seeds, and two starts deal differently.
    QVERIFY(!(dealFrom(parse({})) == dealFrom(parse({}))));
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
