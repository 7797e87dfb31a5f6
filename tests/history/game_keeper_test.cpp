#include "history/game_keeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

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
        << " action '" << s.actionCaption << "' put";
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
    history.forEachFinished([&](const StoredGame& g) {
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
    });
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

}  // namespace
}  // namespace kez::history
