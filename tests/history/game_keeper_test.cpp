#include "engine/human.h"
#include "history/game_keeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "damaged_file.h"
#include "selfplay/selfplay.h"

namespace kez::history {
namespace {

namespace fs = std::filesystem;

// Where the game stands: every card's place and the fields the rules read and write.
std::string describe(const GameState& s) {
    std::ostringstream out;
    for (int c = 1; c <= kCardCount; ++c) out << s.cardLoc[c] << ' ';
    out << "| turn " << s.whoseTurn << " dir " << s.direction << " penalty " << s.drawPenalty << " skips "
        << s.skipCount << " reverses " << s.reverseCount << " over " << s.gameOver << " mayDraw " << s.mayDraw
        << " action '" << kez::actionCaption(s.phase).source << "' put";
    for (Card c : s.putThisTurn) out << ' ' << c;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        out << " | " << s.playerName[seat] << ' ' << s.stillPlaying[seat] << ' ' << s.placing[seat];
    return out.str();
}

class KeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / ("kez-keeper-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path file() const { return folder_ / "history.sqlite3"; }
    fs::path folder_;
};

// Games played with the keeper at the table land in the file with their results, and each
// stored record replays to the same placings and card points.
TEST_F(KeeperTest, EveryGameIsStoredWhenItEnds) {
    History history(file());
    GameKeeper keeper(history);
    selfplay::Options options;
    options.seed = 31;
    options.chronicle = &keeper;
    selfplay::SelfPlay play(options);
    int rated = 0;
    constexpr int kGames = 40;
    for (int g = 1; g <= kGames; ++g) {
        const selfplay::GameResult r = play.play(g);
        ASSERT_TRUE(r.ended);
        EXPECT_FALSE(keeper.gameId()) << "the finished game is no longer kept open";
    }
    EXPECT_EQ(history.gameCount(GameStatus::Finished), kGames);
    EXPECT_EQ(history.gameCount(GameStatus::Playing), 0);
    EXPECT_TRUE(history.forEachFinished([&](const StoredGame& g) {
        const record::DecodedRecord d = record::decodeRecord(g.end.record);
        EXPECT_TRUE(d.ok()) << g.id;
        const record::ReplayResult r = record::replayRecord(d.record);
        EXPECT_TRUE(r.faithful && r.ended) << g.id << ": " << r.problem;
        EXPECT_EQ(r.results.placing, g.end.placing) << g.id;
        EXPECT_EQ(r.results.cardPoints, g.end.cardPoints) << g.id;
        EXPECT_EQ(g.start.rated, d.record.ratedMode == 1);
        EXPECT_EQ(g.start.names[2], d.record.names[2]);
        EXPECT_EQ(g.start.ratingBefore.has_value(), g.start.rated);
        EXPECT_EQ(g.end.ratingAfter.has_value(), g.start.rated);
        EXPECT_GE(g.end.durationMs, 0);
        rated += g.start.rated ? 1 : 0;
        return true;
    }).ok());
    EXPECT_GT(rated, 5);
    EXPECT_LT(rated, kGames - 5);
}

// Passes everything on to the keeper up to action `dieAt`, in which the program dies: the
// keeper is told of that action, and nothing after. Keeps the state the game had when the
// action began.
class DyingTable final : public Chronicle {
public:
    DyingTable(GameKeeper& keeper, std::size_t dieAt) : keeper_(keeper), dieAt_(dieAt) {}
    void started(const GameState& s) override {
        state_ = &s;
        keeper_.started(s);
    }
    void humanAction(HumanAction a, Card c) override {
        if (alive()) keeper_.humanAction(a, c);
    }
    void computerMove(Seat seat, const ComputerMove& m) override {
        if (alive()) keeper_.computerMove(seat, m);
    }
    void drawn(Card c) override {
        if (!dead_) keeper_.drawn(c);
    }
    void ended(const GameState& s) override {
        if (!dead_) keeper_.ended(s);
    }
    std::string stateAtDeath;
    bool died() const { return dead_; }

private:
    bool alive() {
        if (dead_) return false;
        if (actions_++ == dieAt_) {
            dead_ = true;
            stateAtDeath = describe(*state_);
        }
        return true;
    }
    GameKeeper& keeper_;
    std::size_t dieAt_;
    std::size_t actions_ = 0;
    bool dead_ = false;
    const GameState* state_ = nullptr;
};

// A program that dies in the middle of an unrated game loses at most the action it was in:
// the next start rebuilds the table exactly as it stood when that action began, and the
// record goes on from there.
TEST_F(KeeperTest, AGameCutOffByACrashResumesWhereItStood) {
    int checked = 0;
    for (std::size_t dieAt : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{23}, std::size_t{60}}) {
        for (int g = 1; g <= 12 && checked < 40; ++g) {
            SCOPED_TRACE("game " + std::to_string(g) + ", death at action " + std::to_string(dieAt));
            fs::remove(file());
            fs::remove(file().string() + "-wal");
            fs::remove(file().string() + "-shm");
            std::string stateAtDeath;
            bool rated = false;
            {
                History history(file());
                GameKeeper keeper(history);
                DyingTable dying(keeper, dieAt);
                selfplay::Options options;
                options.seed = 77;
                options.chronicle = &dying;
                selfplay::SelfPlay play(options);
                play.play(g);
                if (!dying.died()) continue;  // the game was shorter
                stateAtDeath = dying.stateAtDeath;
                rated = keeper.recorder().record().ratedMode == 1;
            }
            // The next start of the program.
            History history(file());
            GameKeeper keeper(history);
            const std::optional<ResumedGame> resumed = keeper.resume();
            if (rated) {
                EXPECT_FALSE(resumed) << "a rated game is not resumed";
                continue;
            }
            ASSERT_TRUE(resumed);
            ASSERT_TRUE(resumed->replay.faithful) << resumed->replay.problem;
            EXPECT_EQ(describe(resumed->replay.state), stateAtDeath);
            EXPECT_EQ(keeper.gameId(), resumed->id);
            EXPECT_EQ(keeper.recorder().record().actions.size(), dieAt);
            ++checked;
            // Leaving it (a new game is started) means it is never offered again.
            keeper.left();
            EXPECT_FALSE(GameKeeper(history).resume());
        }
    }
    EXPECT_GT(checked, 15);
}

// Starting a new game discards the unfinished one, whether it was left by an earlier run or
// by this one.
TEST_F(KeeperTest, ANewGameDiscardsTheUnfinishedOne) {
    History history(file());
    GameKeeper keeper(history);
    {
        DyingTable dying(keeper, 4);
        selfplay::Options options;
        options.seed = 12;
        options.chronicle = &dying;
        selfplay::SelfPlay(options).play(1);
    }
    ASSERT_EQ(history.gameCount(GameStatus::Playing), 1);
    selfplay::Options options;
    options.seed = 12;
    options.chronicle = &keeper;
    selfplay::SelfPlay(options).play(2);
    EXPECT_EQ(history.gameCount(GameStatus::Playing), 0);
    EXPECT_EQ(history.gameCount(GameStatus::Left), 1);
    EXPECT_EQ(history.gameCount(GameStatus::Finished), 1);
    EXPECT_FALSE(GameKeeper(history).resume());
}

// An unfinished game whose record is damaged is not offered; an older one that replays is.
TEST_F(KeeperTest, AnUnfinishedRecordThatDoesNotReplayIsPassedOver) {
    History history(file());
    {
        GameKeeper keeper(history);
        DyingTable dying(keeper, 5);
        selfplay::Options options;
        options.seed = 5;
        options.chronicle = &dying;
        selfplay::SelfPlay play(options);
        for (int g = 1; g <= 20; ++g) {
            play.play(g);
            if (keeper.recorder().record().ratedMode == 2) break;
        }
    }
    ASSERT_EQ(history.gameCount(GameStatus::Playing), 1);
    GameStart damaged;
    damaged.names = {"", "Ann", "B", "C", "D"};
    damaged.record = {'K', 'Z', 'R', 1, 0, 0, 0};
    const auto damagedId = history.startGame(damaged);
    ASSERT_TRUE(damagedId);

    GameKeeper keeper(history);
    const auto resumed = keeper.resume();
    ASSERT_TRUE(resumed);
    EXPECT_NE(resumed->id, *damagedId);
    EXPECT_EQ(history.gameCount(GameStatus::Left), 1);
}

// A table that must not wait on the disk mid-step only says when a store may run: nothing is
// stored until it calls flush(), and what is stored then is the latest record that replays:
// the whole record, or the one before the latest decision while its cards are still to come.
TEST_F(KeeperTest, ADeferredStoreKeepsTheLatestRecordThatReplays) {
    History history(file());
    int scheduled = 0;
    int told = 0;
    GameKeeper::Hooks hooks;
    hooks.schedule = [&] { ++scheduled; };
    hooks.afterStore = [&] { ++told; };
    GameKeeper keeper(history, hooks);

    // The event loop of a window: it runs the due store after every call the engine makes.
    class EventLoop final : public Chronicle {
    public:
        explicit EventLoop(GameKeeper& k, History& h, int& scheduled) : keeper_(k), history_(h), scheduled_(scheduled) {}
        void started(const GameState& s) override { after([&] { keeper_.started(s); }); }
        void humanAction(HumanAction a, Card c) override { after([&] { keeper_.humanAction(a, c); }); }
        void computerMove(Seat seat, const ComputerMove& m) override { after([&] { keeper_.computerMove(seat, m); }); }
        void drawn(Card c) override { after([&] { keeper_.drawn(c); }); }
        void ended(const GameState& s) override { after([&] { keeper_.ended(s); }); }
        int wholeStores = 0;
        int storesBeforeTheDecision = 0;

    private:
        void after(const std::function<void()>& call) {
            const int storesBefore = keeper_.storeCount();
            const int scheduledBefore = scheduled_;
            call();
            if (keeper_.storeCount() != storesBefore) return;  // the start or the end, stored at once
            ASSERT_TRUE(keeper_.keepingGame());
            ASSERT_EQ(scheduled_, scheduledBefore + 1) << "every change asks for a store";
            keeper_.flush();
            ASSERT_EQ(keeper_.storeCount(), storesBefore + 1);
            keeper_.flush();  // nothing more is due
            ASSERT_EQ(keeper_.storeCount(), storesBefore + 1);
            if (keeper_.recorder().record().ratedMode == 1) return;  // not to be read back as unfinished
            const std::optional<StoredGame> stored = history_.loadUnfinished().value;
            ASSERT_TRUE(stored);
            const record::DecodedRecord d = record::decodeRecord(stored->end.record);
            ASSERT_TRUE(d.ok());
            const record::ReplayResult r = record::replayRecord(d.record);
            ASSERT_TRUE(r.faithful) << r.problem;
            const std::size_t kept = keeper_.recorder().record().actions.size();
            if (d.record.actions.size() == kept) {
                ++wholeStores;
            } else {
                ASSERT_EQ(d.record.actions.size() + 1, kept);
                ++storesBeforeTheDecision;
            }
        }
        GameKeeper& keeper_;
        History& history_;
        int& scheduled_;
    } loop(keeper, history, scheduled);

    selfplay::Options options;
    options.seed = 8;
    options.chronicle = &loop;
    selfplay::SelfPlay play(options);
    for (int g = 1; g <= 6 && loop.storesBeforeTheDecision == 0; ++g) {
        ASSERT_TRUE(play.play(g).ended);
        EXPECT_EQ(history.gameCount(GameStatus::Playing), 0);
    }
    EXPECT_GT(loop.wholeStores, 0);
    EXPECT_GT(loop.storesBeforeTheDecision, 0) << "no decision waited for its cards";
    EXPECT_EQ(told, keeper.storeCount()) << "what the file has to say can be told after each store";
    EXPECT_GT(keeper.longestStoreMs(), 0.0);
    EXPECT_GE(keeper.longestStoreMs(), keeper.meanStoreMs());
}

// Which seats the Strong player played is kept with an unrated game; a rated game is always
// played Normal.
TEST_F(KeeperTest, StrongSeatsAreKeptWithUnratedGamesOnly) {
    History history(file());
    GameKeeper::Hooks hooks;
    hooks.strongSeats = [] { return std::uint8_t(0b10100); };
    GameKeeper keeper(history, hooks);
    selfplay::Options options;
    options.seed = 31;
    options.chronicle = &keeper;
    selfplay::SelfPlay play(options);
    for (int g = 1; g <= 8; ++g) play.play(g);
    int rated = 0;
    EXPECT_TRUE(history.forEachFinished([&](const StoredGame& g) {
        EXPECT_EQ(g.start.strongSeats, g.start.rated ? 0 : 0b10100) << g.id;
        rated += g.start.rated ? 1 : 0;
        return true;
    }).ok());
    EXPECT_GT(rated, 0);
    EXPECT_LT(rated, 8);
}

// A game the person did not set up (the demo's) is not kept, and nothing is held for it.
TEST_F(KeeperTest, AGameStartedWhileKeepingIsOffIsNotKept) {
    History history(file());
    int asked = 0;
    GameKeeper::Hooks hooks;
    hooks.schedule = [&] { ++asked; };
    hooks.holding = [&](std::optional<GameId>) { ++asked; };
    GameKeeper keeper(history, hooks);
    keeper.setKeeping(false);
    selfplay::Options options;
    options.seed = 3;
    options.chronicle = &keeper;
    selfplay::SelfPlay play(options);
    ASSERT_TRUE(play.play(1).ended);
    EXPECT_EQ(history.gameCount(GameStatus::Finished) + history.gameCount(GameStatus::Playing) +
                  history.gameCount(GameStatus::Left),
              0);
    EXPECT_EQ(keeper.storeCount(), 0);
    EXPECT_EQ(asked, 0);
    keeper.setKeeping(true);
    ASSERT_TRUE(play.play(2).ended);
    EXPECT_EQ(history.gameCount(GameStatus::Finished), 1);
}

// Two copies of the program on one history file: the game one of them plays is held, and the
// other neither offers it to resume nor discards it with a game of its own. Once the holder is
// gone the game is offered again, and held by the copy that resumes it.
TEST_F(KeeperTest, AGameHeldByAnotherCopyIsNeitherOfferedNorDiscarded) {
    History history(file());
    std::optional<GameId> lock;  // the lock file of the first copy
    GameKeeper::Hooks firstHooks;
    firstHooks.holding = [&](std::optional<GameId> id) { lock = id; };
    GameKeeper first(history, firstHooks);
    std::optional<GameId> playing;
    selfplay::Options options;
    options.seed = 12;
    for (int g = 1; g <= 20 && !playing; ++g) {
        DyingTable dying(first, 3);
        options.chronicle = &dying;
        selfplay::SelfPlay(options).play(g);
        if (first.recorder().record().ratedMode == 2) playing = first.gameId();
    }
    ASSERT_TRUE(playing);
    ASSERT_EQ(lock, playing);

    auto elsewhere = [&](GameId id) { return lock == id; };
    GameKeeper::Hooks secondHooks;
    secondHooks.heldElsewhere = elsewhere;
    std::vector<std::optional<GameId>> secondHeld;
    secondHooks.holding = [&](std::optional<GameId> id) { secondHeld.push_back(id); };
    GameKeeper second(history, secondHooks);
    EXPECT_FALSE(second.hasUnfinished());
    EXPECT_FALSE(second.resume());
    options.chronicle = &second;
    ASSERT_TRUE(selfplay::SelfPlay(options).play(1).ended);
    ASSERT_EQ(secondHeld.size(), 2u);  // held while it was played, let go at its end
    EXPECT_TRUE(secondHeld[0] && secondHeld[0] != playing);
    EXPECT_FALSE(secondHeld[1]);
    EXPECT_EQ(history.loadUnfinished().value->id, *playing) << "the first copy's game is still being played";

    lock.reset();  // the first copy is gone
    GameKeeper third(history, secondHooks);
    EXPECT_TRUE(third.hasUnfinished());
    const std::optional<ResumedGame> resumed = third.resume();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->id, *playing);
    EXPECT_EQ(secondHeld.back(), playing);
    third.left();
    EXPECT_FALSE(secondHeld.back());
    EXPECT_EQ(history.gameCount(GameStatus::Playing), 0);
}

// A damaged record with nothing older to fall back on: nothing is offered, and the caller
// learns that a game was set aside (to tell the person).
TEST_F(KeeperTest, ASetAsideRecordIsCounted) {
    History history(file());
    GameStart damaged;
    damaged.names = {"", "Ann", "B", "C", "D"};
    damaged.record = {'K', 'Z', 'R', 1, 0, 0, 0};
    ASSERT_TRUE(history.startGame(damaged));
    GameKeeper keeper(history);
    EXPECT_TRUE(keeper.hasUnfinished());
    int setAside = 0;
    EXPECT_FALSE(keeper.resume(&setAside));
    EXPECT_EQ(setAside, 1);
    EXPECT_FALSE(keeper.hasUnfinished());
    EXPECT_EQ(history.gameCount(GameStatus::Left), 1);
}

// A file damaged under an unfinished game is never taken for a history without one: reading it
// for a game to resume meets the damage, the file is set aside as a store would set it aside,
// and that is told once.
TEST_F(KeeperTest, ADamagedFileIsToldRatherThanOfferingNothingToResume) {
    {
        History history(file());
        for (int n = 1; n <= 20; ++n) {
            GameStart start;
            start.names = {"", "Ann", "B", "C", "D"};
            start.record = std::vector<std::uint8_t>(200, static_cast<std::uint8_t>(n));
            ASSERT_TRUE(history.startGame(start));
        }
    }
    const std::vector<char> damaged = test::overwritePagesAfterTheFirst(file());
    ASSERT_NE(test::integrityCheck(file()), "ok");
    History history(file());
    EXPECT_TRUE(history.takeNotices().empty()) << "the damage is not visible from the start";
    GameKeeper keeper(history);
    EXPECT_FALSE(keeper.hasUnfinished());
    const std::vector<Notice> notices = history.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Notice::Kind::FileSetAside);
    EXPECT_EQ(notices[0].detail, sqlite3_errstr(SQLITE_CORRUPT));
    EXPECT_EQ(test::fileBytesOf(notices[0].setAsideAs), damaged);
    EXPECT_FALSE(keeper.resume());
    EXPECT_TRUE(history.takeNotices().empty());
}

}  // namespace
}  // namespace kez::history
