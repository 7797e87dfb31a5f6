#include "review/kept_review.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "record/recorder.h"
#include "selfplay/selfplay.h"

namespace kez::review {
namespace {

namespace fs = std::filesystem;

class KeptReview : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / ("kez-review-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        record::Recorder recorder;
        selfplay::Options options;
        options.seed = 31;
        options.chronicle = &recorder;
        selfplay::SelfPlay play(options);
        play.play(1);
        record_ = recorder.record();
        history_.emplace(file());
        history::GameStart start;
        start.names = {"", "Ann", "B", "C", "D"};
        history::GameEnd end;
        end.placing = {0, 1, 2, 3, 4};
        end.record = record::encodeRecord(record_);
        id_ = *history_->storeGame(start, end);
        options_.deals = 32;
        options_.seed = 4;
    }
    void TearDown() override {
        history_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path file() const { return folder_ / "history.sqlite3"; }

    // The game's row as the file holds it, every column.
    std::string gameRow() {
        std::string row;
        EXPECT_TRUE(history_->forEachFinished([&](const history::StoredGame& g) {
            row = std::to_string(g.id) + " " + std::to_string(static_cast<int>(g.status)) + " " + g.start.names[1] + " " +
                  std::to_string(g.end.placing[1]) + " " + std::to_string(g.end.record.size()) + " " +
                  std::to_string(record::crc32(g.end.record));
            return true;
        }).ok());
        return row;
    }
    int reviewRows() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file().string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        int rows = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM review", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            rows = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        sqlite3_close(db);
        return rows;
    }
    void runSql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    fs::path folder_;
    record::GameRecord record_;
    std::optional<history::History> history_;
    history::GameId id_ = 0;
    ReviewOptions options_;
};

// A review is kept once complete and given back as it was made, without reviewing again; the
// game's row stays as it was.
TEST_F(KeptReview, IsKeptAndGivenBackWithoutReviewingAgain) {
    const std::string row = gameRow();
    std::size_t calls = 0;
    const auto first = reviewAndKeep(*history_, id_, record_, options_, [&](std::size_t, std::size_t) { ++calls; });
    ASSERT_TRUE(first);
    EXPECT_GT(calls, 0u);
    EXPECT_EQ(reviewRows(), 1);
    calls = 0;
    const auto again = reviewAndKeep(*history_, id_, record_, options_, [&](std::size_t, std::size_t) { ++calls; });
    ASSERT_TRUE(again);
    EXPECT_EQ(calls, 0u);
    EXPECT_EQ(*again, *first);
    EXPECT_EQ(gameRow(), row);
    // Other deals make another review, made again and kept over it.
    ReviewOptions finer = options_;
    finer.deals = 40;
    EXPECT_FALSE(loadKeptReview(*history_, id_, record_, finer).value);
    // Another seed is another review, kept beside the first.
    ReviewOptions other = options_;
    other.seed = 5;
    EXPECT_FALSE(loadKeptReview(*history_, id_, record_, other).value);
    ASSERT_TRUE(reviewAndKeep(*history_, id_, record_, other));
    EXPECT_EQ(reviewRows(), 2);
    // A game the file does not hold takes no review.
    EXPECT_FALSE(keepReview(*history_, id_ + 100, *first));
    EXPECT_EQ(reviewRows(), 2);
}

// Cancelled halfway, the review leaves the file as it was: no review row, the game unchanged.
TEST_F(KeptReview, ACancelledReviewWritesNothing) {
    const std::string row = gameRow();
    std::atomic<bool> cancel{false};
    const auto stopped = reviewAndKeep(
        *history_, id_, record_, options_,
        [&](std::size_t done, std::size_t total) {
            if (2 * done >= total) cancel = true;
        },
        &cancel);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(reviewRows(), 0);
    EXPECT_FALSE(history_->loadReview(reviewKey(id_, options_)).value);
    EXPECT_EQ(gameRow(), row);
}

// A kept review that was damaged, or does not belong to the game, is refused and never shown;
// a new review then replaces it.
TEST_F(KeptReview, ADamagedKeptReviewIsRefused) {
    const auto made = reviewGame(record_, options_);
    ASSERT_TRUE(made);
    struct Case {
        const char* what;
        std::string sql;
    };
    const std::string where = " WHERE game=" + std::to_string(id_);
    const Case cases[] = {
        {"a byte changed", "UPDATE review SET result = substr(result, 1, 20) || x'5A' || substr(result, 22)" + where},
        {"cut short", "UPDATE review SET result = substr(result, 1, length(result) - 3)" + where},
        {"emptied", "UPDATE review SET result = x''" + where},
        {"not a review", "UPDATE review SET result = randomblob(200)" + where},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(keepReview(*history_, id_, *made));
        ASSERT_TRUE(loadKeptReview(*history_, id_, record_, options_).value) << c.what;
        runSql(c.sql);
        EXPECT_FALSE(loadKeptReview(*history_, id_, record_, options_).value) << c.what;
        const auto redone = reviewAndKeep(*history_, id_, record_, options_);
        ASSERT_TRUE(redone);
        EXPECT_EQ(*redone, *made) << c.what;
        EXPECT_TRUE(loadKeptReview(*history_, id_, record_, options_).value) << c.what;
    }

    // Whole and sealed, but made with another seed than its key says, or for another game.
    ReviewResult otherSeed = *made;
    otherSeed.seed = options_.seed + 1;
    ASSERT_TRUE(history_->storeReview(reviewKey(id_, options_), encodeReview(otherSeed)));
    EXPECT_FALSE(loadKeptReview(*history_, id_, record_, options_).value);
    ReviewResult otherGame = *made;
    ASSERT_GE(otherGame.decisions.size(), 2u);
    otherGame.decisions.pop_back();
    ASSERT_TRUE(keepReview(*history_, id_, otherGame));
    EXPECT_FALSE(loadKeptReview(*history_, id_, record_, options_).value);
}

}  // namespace
}  // namespace kez::review
