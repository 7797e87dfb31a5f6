// The table's sound effects: what the game shows makes the right sounds in the right order,
// first on small hand-laid tables through the engine's own moves, then through the window's
// widgets for a whole game; the Sound menu switches the player and is remembered; and with SDL's
// file-writing driver a laid card reaches the device as samples, and nothing when muted.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ui_fixtures.h"

#include "engine/human.h"
#include "engine/seat_moves.h"
#include "engine/start.h"
#include "engine/table_fixture.h"
#include "support/fakes.h"
#include "support/recording_player.h"
#include "ui/table/table_sounds.h"

using namespace kez;
using namespace kez::test;
using sound::Effect;
using Names = std::vector<std::string>;

namespace {

// A game over the recording fakes, with the sounds between it and the fakes as in the window.
struct SoundWorld {
    SoundWorld() {
        layOutGame(game.state);
        sounds.setPlayer(&player);
    }
    // From here on, what changes makes sound.
    void listen() { sounds.listen(game.state); }
    void run(Task task) { QVERIFY2(std::move(task).start(), "the task waited although the pacer never does"); }

    RecordingTable table;
    ImmediatePacer pacer;
    ScriptedPrompter prompter;
    Mt19937Random random{5};
    RecordingResults results;
    SoundLog log;
    RecordingPlayer player{log};
    ui::TableSounds sounds{table, prompter};
    Game game{GameState{}, sounds, pacer, sounds, random, results, {}};
};

// The slot of `card` in the person's hand, which lies in card-number order.
int slotOf(const GameState& s, Card card) {
    for (int slot = 1; slot <= s.countCards(Hand1); ++slot)
        if (s.nthCardAt(Hand1, slot) == card) return slot;
    return 0;
}

void personPuts(SoundWorld& w, Card card) {
    clickHandCard(w.game, slotOf(w.game.state, card));
    putCard(w.game);
}

// Every deck card onto the played pile, so the next draw must fill the deck first.
void emptyDeck(GameState& s) {
    for (int c = 1; c <= kCardCount; ++c)
        if (s.cardLoc[c] == Deck) s.cardLoc[c] = Played;
}

struct Scenario {
    const char* name;
    std::function<void(SoundWorld&)> play;
    Names heard;
};

const std::vector<Scenario>& scenarios() {
    using namespace kez::test::card;
    static const std::vector<Scenario> list{
        {"a card the person lays",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blue5});
             place(s, Hand1, {blue7, red2});
             place(s, Hand2, {green3});
             w.listen();
             personPuts(w, blue7);
         },
         {"laid"}},
        {"a draw two raises its banner after the card",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blue5});
             place(s, Hand1, {blueDraw2, red2});
             w.listen();
             personPuts(w, blueDraw2);
         },
         {"laid", "banner"}},
        {"a card the rules watcher refuses",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blue5});
             place(s, Hand1, {red2, red3});
             w.listen();
             personPuts(w, red2);
             // The sound goes with the watcher's message, never instead of it.
             QCOMPARE(w.prompter.ruleMessages.size(), std::size_t{1});
         },
         {"refused"}},
        {"a person's take of a penalty of four is one sound",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blue5});
             place(s, Hand1, {red2});
             s.drawPenalty = 4;
             w.listen();
             w.run(clickDeck(w.game));
             QCOMPARE(s.countCards(Hand1), 5);
         },
         {"taken"}},
        {"the person's last card, laid first of all, wins",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blue5});
             place(s, Hand1, {blue7});
             place(s, Hand2, {green3});
             place(s, Hand3, {green4});
             place(s, Hand4, {red3});
             w.listen();
             personPuts(w, blue7);
         },
         {"laid", "win"}},
        {"a computer seat takes its penalty",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blueDraw2});
             place(s, Hand2, {red2});
             s.whoseTurn = 2;
             s.drawPenalty = 2;
             w.listen();
             w.run(computerMove(w.game, 2, {MoveKind::TakePenalty, {}}));
             QCOMPARE(s.countCards(Hand2), 3);
         },
         {"taken"}},
        {"an empty deck is shuffled again before a computer seat draws",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blue5});
             place(s, Hand2, {red2});
             emptyDeck(s);
             s.whoseTurn = 2;
             w.listen();
             w.run(computerMove(w.game, 2, {MoveKind::DrawOne, {}}));
         },
         {"shuffle", "taken"}},
        {"a computer seat's last card puts it out",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blue5});
             place(s, Hand1, {red2});
             place(s, Hand2, {blue7});
             place(s, Hand3, {green3});
             place(s, Hand4, {green4});
             s.whoseTurn = 2;
             w.listen();
             w.run(computerMove(w.game, 2, {MoveKind::ColourPlay, {blue7}}));
         },
         {"laid", "out"}},
        {"the person left holding cards loses, once",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             place(s, ShowCase, {blue5});
             place(s, Hand1, {red2});
             place(s, Hand2, {blue7});
             s.stillPlaying[3] = s.stillPlaying[4] = false;
             s.placing[3] = 1;
             s.placing[4] = 2;
             s.whoseTurn = 2;
             w.listen();
             w.run(computerMove(w.game, 2, {MoveKind::ColourPlay, {blue7}}));
             QVERIFY(s.gameOver);
             QCOMPARE(s.placing[1], std::int16_t{4});
         },
         {"laid", "out", "lose"}},
        {"the deal",
         [](SoundWorld& w) {
             w.listen();
             resetGame(w.game);
             StartOptions options;
             options.ratedMode = 2;
             options.names = {"", "Ann", "Marco", "Talia", "Omar"};
             options.firstTurnIndex = 0;
             startGame(w.game, options);
             QCOMPARE(w.game.state.countCards(Hand2), 3);
         },
         {"shuffle"}},
        {"a game rebuilt from its record is silent",
         [](SoundWorld& w) {
             GameState& s = w.game.state;
             w.listen();
             // Cards in every hand, a seat placed, a card laid: all already so.
             placeFromDeck(s, Hand1, 4);
             placeFromDeck(s, Hand2, 3);
             placeFromDeck(s, Hand4, 2);
             placeFromDeck(s, ActiveTempSC, 1);
             placeFromDeck(s, ShowCase, 1);
             s.placing[3] = 1;
             s.stillPlaying[3] = false;
             ++s.gameId;
             showResumedGame(w.game);
         },
         {}},
    };
    return list;
}

// The raw 16-bit samples SDL's disk driver wrote.
std::vector<std::int16_t> samplesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * k]) |
                                               (static_cast<std::uint8_t>(bytes[2 * k + 1]) << 8));
    return samples;
}

QAction* item(TableFixture& f, const char* name, int index = 0) {
    QAction* action = f.table->menuItem(QString::fromLatin1(name), index);
    if (action == nullptr) qFatal("no menu item %s %d", name, index);
    return action;
}

long countOf(const Names& names, const char* name) { return std::count(names.begin(), names.end(), name); }

}  // namespace

class TestTableSound : public QObject {
    Q_OBJECT
private slots:
    void effectsInOrder_data();
    void effectsInOrder();
    void aWholeGameThroughTheWindow();
    void theSoundMenuSwitchesThePlayerAndIsRemembered();
    void aLaidCardIsHeardAndNothingWhenMuted();
};

void TestTableSound::effectsInOrder_data() {
    QTest::addColumn<int>("scenario");
    for (std::size_t k = 0; k < scenarios().size(); ++k) QTest::newRow(scenarios()[k].name) << static_cast<int>(k);
}

void TestTableSound::effectsInOrder() {
    QFETCH(int, scenario);
    const Scenario& sc = scenarios()[static_cast<std::size_t>(scenario)];
    SoundWorld w;
    sc.play(w);
    if (QTest::currentTestFailed()) return;
    const Names heard = effectNames(w.log.played);
    std::string list;
    for (const std::string& name : heard) list += " " + name;
    QVERIFY2(heard == sc.heard, ("heard:" + list).c_str());
}

void TestTableSound::aWholeGameThroughTheWindow() {
    TableFixture f(0.002, 23);
    SoundLog log;
    f.table->setSoundPlayer(std::make_unique<RecordingPlayer>(log));
    f.start(2, 0);
    QVERIFY(f.playToEnd());
    const Names heard = effectNames(log.played);
    const GameState& s = f.state();

    QVERIFY(!heard.empty());
    QCOMPARE(heard.front(), std::string("shuffle"));
    QVERIFY(countOf(heard, "laid") > 0);
    QVERIFY(countOf(heard, "taken") > 0);
    // The person's end of the game, heard once; every other seat placed 1st to 3rd went out.
    const int placing = s.placing[1];
    QCOMPARE(countOf(heard, "win"), placing == 1 ? 1L : 0L);
    QCOMPARE(countOf(heard, "lose"), placing == 4 ? 1L : 0L);
    long othersOut = 0;
    for (Seat seat = 1; seat <= kSeatCount; ++seat)
        if (s.placing[seat] >= 1 && s.placing[seat] <= 3 && !(seat == 1 && placing == 1)) ++othersOut;
    QCOMPARE(countOf(heard, "out"), othersOut);
    QVERIFY(!log.muted);
}

void TestTableSound::theSoundMenuSwitchesThePlayerAndIsRemembered() {
    Folder folder;
    SoundLog first;
    {
        TableFixture f(folder);
        // The game's own settings come last in the menu bar, after every menu of the game.
        const QList<QAction*> menus = f.table->menuBar()->actions();
        QCOMPARE(menus.last()->menu()->objectName(), QString("mnuSettings"));
        QVERIFY(f.table->findChild<QMenu*>("mnuSound") != nullptr);
        QVERIFY(f.table->settingsMenu()->actions().contains(f.table->findChild<QMenu*>("mnuSound")->menuAction()));
        QVERIFY(item(f, "mnuSoundOn")->isChecked());
        QVERIFY(item(f, "mnuVolumeIndex", 2)->isChecked());

        f.table->setSoundPlayer(std::make_unique<RecordingPlayer>(first));
        QCOMPARE(first.muted, false);
        QCOMPARE(first.volume, sound::Volume::Medium);
        item(f, "mnuVolumeIndex", 3)->trigger();
        QCOMPARE(first.volume, sound::Volume::High);
        QVERIFY(!item(f, "mnuVolumeIndex", 2)->isChecked());
        item(f, "mnuSoundOn")->trigger();
        QCOMPARE(first.muted, true);
    }
    // The next run starts as the last one left it, and says so to its player.
    SoundLog second;
    TableFixture again(folder);
    QVERIFY(!item(again, "mnuSoundOn")->isChecked());
    QVERIFY(item(again, "mnuVolumeIndex", 3)->isChecked());
    again.table->setSoundPlayer(std::make_unique<RecordingPlayer>(second));
    QCOMPARE(second.muted, true);
    QCOMPARE(second.volume, sound::Volume::High);
}

void TestTableSound::aLaidCardIsHeardAndNothingWhenMuted() {
    if (!sound::haveAudioLibrary()) QSKIP("this build has no audio library");
    QTemporaryDir streams;
    // The samples written while the person lays one card, with the sound on or muted, and the
    // loudest of them; the player made as the program makes it.
    struct Heard {
        std::size_t samples = 0;
        int loudest = 0;
        bool laid = false;
    };
    auto whileLaying = [&](bool muted) {
        Heard heard;
        const std::filesystem::path stream = streams.filePath(muted ? "muted.raw" : "on.raw").toStdString();
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(stream.string()));
        TableFixture f(0.002, 31);
        if (muted) item(f, "mnuSoundOn")->trigger();
        f.table->setSoundPlayer(sound::makeSoundPlayer(kBuiltProgramDir, !f.table->soundOn()));
        f.start(2, 0);
        // The device opens on the player's thread meanwhile; the deal's shuffle is not waited for.
        QTest::qWait(600);
        GameState& s = f.state();
        Card fits = 0;
        for (int slot = 1; slot <= s.countCards(Hand1) && fits == 0; ++slot)
            if (checkPut(s, s.nthCardAt(Hand1, slot)) == Refusal::None) fits = s.nthCardAt(Hand1, slot);
        if (fits == 0) return heard;
        const std::size_t before = samplesOf(stream).size();
        f.click(f.element("imgCard1", slotOf(s, fits)));
        f.click(f.button("cmdPut"));
        heard.laid = s.cardLoc[fits] == ActiveTempSC;
        QTest::qWait(400);
        f.table->setSoundPlayer(nullptr);  // closes the device, and the file with it
        const std::vector<std::int16_t> samples = samplesOf(stream);
        heard.samples = samples.size() - std::min(before, samples.size());
        for (std::size_t k = before; k < samples.size(); ++k)
            heard.loudest = std::max(heard.loudest, std::abs(int(samples[k])));
        return heard;
    };
    const Heard on = whileLaying(false);
    const Heard muted = whileLaying(true);
    qunsetenv("SDL_AUDIODRIVER");
    qunsetenv("SDL_DISKAUDIOFILE");
    QVERIFY2(on.laid && muted.laid, "the deal gave the person no card to lay");
    QVERIFY2(on.samples > 4410, "the device wrote under 100 ms while the card was laid");
    QVERIFY2(on.loudest > 1000, qPrintable(QString("loudest sample %1").arg(on.loudest)));
    // Muted from the start, the device is not even opened: nothing, or silence, is written.
    QCOMPARE(muted.loudest, 0);
}

QTEST_MAIN(TestTableSound)
#include "tst_table_sound.moc"
