#include "history/history.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "damaged_file.h"

namespace kez::history {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("kez-history-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, ec);
        fs::remove_all(folder_, ec);
    }
    fs::path file() const { return folder_ / "history.sqlite3"; }
    fs::path folder_;
};

GameStart someStart(int n, bool rated = false, std::string name = "Ann") {
    GameStart s;
    s.startedAt = 1'700'000'000 + n * 60;
    s.rated = rated;
    s.names = {"", std::move(name), "AI buddy 2", "AI buddy 3", "AI buddy 4"};
    if (rated) s.ratingBefore = 1000.0 + n;
    s.record = {'K', 'Z', 'R', 1, static_cast<std::uint8_t>(n)};
    return s;
}

GameEnd someEnd(int n, std::int16_t humanPlacing) {
    GameEnd e;
    e.durationMs = 90'000 + n;
    std::int16_t next = 1;
    e.placing[1] = humanPlacing;
    for (int seat = 2; seat <= kSeats; ++seat) {
        if (next == humanPlacing) ++next;
        e.placing[seat] = next++;
    }
    for (int seat = 1; seat <= kSeats; ++seat) e.cardPoints[seat] = e.placing[seat] < 4 ? 10 * (4 - e.placing[seat]) : 0;
    e.record = {'K', 'Z', 'R', 1, static_cast<std::uint8_t>(n), 0xEE};
    return e;
}

std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file with a connection of its own, as another program would.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::int64_t pragma(const fs::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA " + name).c_str(), -1, &q, nullptr);
    std::int64_t value = -1;
    if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    return value;
}

TEST_F(HistoryTest, ANewFileCarriesItsMarksAndKeepsALog) {
    {
        History h(file());
        EXPECT_TRUE(h.writable());
        EXPECT_TRUE(h.takeNotices().empty());
        ASSERT_TRUE(h.storeGame(someStart(1), someEnd(1, 2)));
    }
    EXPECT_EQ(pragma(file(), "user_version"), kSchemaVersion);
    EXPECT_EQ(pragma(file(), "application_id"), kApplicationId);
    sqlite3* db = nullptr;
    sqlite3_open(file().string().c_str(), &db);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// A game from its start through its turns to its end, and what is read back at each point.
TEST_F(HistoryTest, AGameIsKeptFromItsStartAndFinishedWithItsResults) {
    History h(file());
    const GameStart start = someStart(7, true, "Zoë");
    const auto id = h.startGame(start);
    ASSERT_TRUE(id);
    // Rated games are not resumed; an unrated one started later is the one offered.
    EXPECT_FALSE(h.loadUnfinished().value);
    const auto unratedId = h.startGame(someStart(8));
    ASSERT_TRUE(unratedId);
    const std::vector<std::uint8_t> turn = {'K', 'Z', 'R', 1, 8, 1, 2, 3};
    ASSERT_TRUE(h.storeTurn(*unratedId, turn));
    const auto unfinished = h.loadUnfinished().value;
    ASSERT_TRUE(unfinished);
    EXPECT_EQ(unfinished->id, *unratedId);
    EXPECT_EQ(unfinished->status, GameStatus::Playing);
    EXPECT_EQ(unfinished->start.record, turn);
    EXPECT_EQ(unfinished->start.names[1], "Ann");

    GameEnd end = someEnd(7, 3);
    end.ratingAfter = 1012.5;
    ASSERT_TRUE(h.finishGame(*id, end));
    std::vector<StoredGame> finished;
    EXPECT_TRUE(h.forEachFinished([&](const StoredGame& g) {
        finished.push_back(g);
        return true;
    }).ok());
    ASSERT_EQ(finished.size(), 1u);
    const StoredGame& g = finished[0];
    EXPECT_EQ(g.id, *id);
    EXPECT_EQ(g.status, GameStatus::Finished);
    EXPECT_EQ(g.start.startedAt, start.startedAt);
    EXPECT_EQ(g.end.durationMs, end.durationMs);
    EXPECT_TRUE(g.start.rated);
    EXPECT_EQ(g.start.names, start.names);
    EXPECT_EQ(g.start.ratingBefore, start.ratingBefore);
    EXPECT_EQ(g.end.ratingAfter, end.ratingAfter);
    EXPECT_EQ(g.end.placing, end.placing);
    EXPECT_EQ(g.end.cardPoints, end.cardPoints);
    EXPECT_EQ(g.end.record, end.record);

    // A new game discards the unfinished one: kept in the file, never offered again.
    ASSERT_TRUE(h.discardUnfinished());
    EXPECT_FALSE(h.loadUnfinished().value);
    EXPECT_EQ(h.gameCount(GameStatus::Left), 1);
    EXPECT_EQ(h.gameCount(GameStatus::Finished), 1);
    // Storing to a game that is not in the file, or is over, is refused, and it is no fault
    // of the file to be told.
    EXPECT_FALSE(h.finishGame(*id + 100, end));
    EXPECT_FALSE(h.storeTurn(*id + 100, turn));
    EXPECT_FALSE(h.storeTurn(*id, turn));
    EXPECT_TRUE(h.takeNotices().empty());
}

// Files the game cannot use: each is kept under a new name, byte for byte, told once, and a
// new history begins in its place.
TEST_F(HistoryTest, AnUnusableFileIsSetAsideAndANewOneStarted) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { writeBytes(f, std::vector<char>(5000, 'x')); }},
        {"damaged header", [](const fs::path& f) {
             { History h(f); for (int n = 1; n <= 5; ++n) h.storeGame(someStart(n), someEnd(n, 1)); }
             runSql(f, "PRAGMA wal_checkpoint(TRUNCATE)");
             std::vector<char> b = bytesOf(f);
             for (int k = 0; k < 16; ++k) b[static_cast<std::size_t>(k)] = 'Z';
             writeBytes(f, b);
         }},
        {"cut short", [](const fs::path& f) {
             {
                 History h(f);
                 GameEnd end = someEnd(1, 1);
                 end.record.assign(3000, 7);  // several pages of games
                 for (int n = 1; n <= 40; ++n) h.storeGame(someStart(n), end);
             }
             runSql(f, "PRAGMA journal_mode=DELETE");
             std::vector<char> b = bytesOf(f);
             b.resize(b.size() / 2);
             writeBytes(f, b);
         }},
        {"another program's", [](const fs::path& f) {
             runSql(f, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES ('mine')");
         }},
        {"a newer version", [](const fs::path& f) {
             { History h(f); h.storeGame(someStart(1), someEnd(1, 1)); }
             runSql(f, "PRAGMA user_version=" + std::to_string(kSchemaVersion + 1));
         }},
        {"our marks without our table", [](const fs::path& f) {
             runSql(f, "PRAGMA application_id=" + std::to_string(kApplicationId) + "; PRAGMA user_version=" +
                           std::to_string(kSchemaVersion) + "; CREATE TABLE other(x)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(file());
        // Only the file itself is compared: a log beside it belongs to it and moves with it.
        const std::vector<char> before = bytesOf(file());

        History h(file());
        const std::vector<Notice> notices = h.takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Notice::Kind::FileSetAside);
        EXPECT_EQ(notices[0].file, file());
        EXPECT_EQ(notices[0].setAsideAs.parent_path(), folder_);
        EXPECT_NE(notices[0].setAsideAs, file());
        EXPECT_FALSE(notices[0].detail.empty());
        EXPECT_EQ(bytesOf(notices[0].setAsideAs), before);

        EXPECT_TRUE(h.writable());
        ASSERT_TRUE(h.storeGame(someStart(1), someEnd(1, 1)));
        EXPECT_EQ(h.gameCount(GameStatus::Finished), 1);
        EXPECT_TRUE(h.takeNotices().empty());
        // The next start finds the new file good and says nothing.
        History again(file());
        EXPECT_TRUE(again.takeNotices().empty());
        EXPECT_EQ(again.gameCount(GameStatus::Finished), 1);
    }
}

// Damage inside the pages passes every look at the file's start and is met only when a game
// is stored or the statistics are read: the file is set aside then, and a store goes on into
// the new file.
TEST_F(HistoryTest, DamageMetInTheMiddleOfPlayIsSetAsideThen) {
    struct Case {
        const char* what;
        bool storeFirst;
    };
    for (const Case c : {Case{"a store", true}, Case{"the statistics", false}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        {
            History h(file());
            for (int n = 1; n <= 30; ++n) h.storeGame(someStart(n), someEnd(n, 1));
        }
        // Every page after the first, where the schema lives, turned to garbage.
        std::vector<char> b = bytesOf(file());
        ASSERT_GT(b.size(), 8192u);
        for (std::size_t k = 4096; k < b.size(); ++k) b[k] = static_cast<char>(0xAB);
        writeBytes(file(), b);

        History h(file());
        EXPECT_TRUE(h.takeNotices().empty()) << "the damage is not visible from the start";
        if (c.storeFirst) {
            EXPECT_TRUE(h.storeGame(someStart(99), someEnd(99, 2)));
        } else {
            EXPECT_EQ(h.statistics({}).value.games, 0);
        }
        const auto notices = h.takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Notice::Kind::FileSetAside);
        EXPECT_EQ(bytesOf(notices[0].setAsideAs), b);
        EXPECT_EQ(h.gameCount(GameStatus::Finished), c.storeFirst ? 1 : 0);
        EXPECT_TRUE(h.storeGame(someStart(100), someEnd(100, 1)));
        EXPECT_TRUE(h.takeNotices().empty());
    }
}

// A history of 30 finished games and one still playing, with a review, whose pages after the
// first were then overwritten. Returns the damaged bytes.
std::vector<char> damagedHistory(const fs::path& file) {
    {
        History h(file);
        for (int n = 1; n <= 30; ++n) h.storeGame(someStart(n), someEnd(n, 1));
        h.startGame(someStart(31));
        h.storeReview({1, 7, 1}, std::vector<std::uint8_t>{1, 2, 3});
    }  // the last connection folds the log into the file
    std::vector<char> damaged = test::overwritePagesAfterTheFirst(file);
    EXPECT_NE(test::integrityCheck(file), "ok");
    return damaged;
}

// Every read of a damaged file opened only to read says so with SQLite's reason, never reads
// as a history without games, and leaves the file as it is.
TEST_F(HistoryTest, EveryReadOfADamagedFileSaysSoAndLeavesItAsItIs) {
    const std::vector<char> damaged = damagedHistory(file());
    struct Case {
        const char* what;
        std::function<std::optional<ReadError>(History&)> read;
    };
    const Case cases[] = {
        {"every finished game", [](History& h) {
             std::size_t visited = 0;
             auto read = h.forEachFinished([&](const StoredGame&) { return ++visited, true; });
             EXPECT_EQ(visited, 0u);
             return read.error;
         }},
        {"the list of games", [](History& h) {
             auto read = h.finishedGames();
             EXPECT_TRUE(read.value.empty());
             return read.error;
         }},
        {"one game", [](History& h) { return h.loadGame(1).error; }},
        {"the unfinished game", [](History& h) { return h.loadUnfinished().error; }},
        {"the statistics", [](History& h) { return h.statistics({}).error; }},
        {"a review", [](History& h) { return h.loadReview({1, 7, 1}).error; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        History h(file(), Options{.readOnly = true});
        EXPECT_TRUE(h.takeNotices().empty()) << "the damage is not visible from the start";
        const std::optional<ReadError> error = c.read(h);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind, ReadError::Kind::Damaged);
        EXPECT_EQ(error->reason, sqlite3_errstr(SQLITE_CORRUPT));
        EXPECT_EQ(h.gameCount(GameStatus::Finished), -1);
    }
    EXPECT_EQ(bytesOf(file()), damaged);
    EXPECT_FALSE(fs::exists(folder_ / "history-unusable-1.sqlite3"));
}

// No file, or a file with nothing in it, is no history yet: told apart from a damaged one and
// from a history without games, and not made by reading.
TEST_F(HistoryTest, AMissingFileIsNoHistoryYetAndAnEmptyOneHasNoGames) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::optional<ReadError::Kind> expected;
    };
    const Case cases[] = {
        {"no file", [](const fs::path&) {}, ReadError::Kind::Missing},
        {"an empty file", [](const fs::path& f) { writeBytes(f, {}); }, ReadError::Kind::Missing},
        {"a history without games", [](const fs::path& f) { History h(f); }, std::nullopt},
        {"another program's file", [](const fs::path& f) { runSql(f, "CREATE TABLE notes(body TEXT)"); },
         ReadError::Kind::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(file());
        const bool existed = fs::exists(file());
        History h(file(), Options{.readOnly = true});
        const ReadResult<std::vector<GameSummary>> games = h.finishedGames();
        EXPECT_TRUE(games.value.empty());
        EXPECT_EQ(games.error.has_value(), c.expected.has_value());
        if (games.error && c.expected) {
            EXPECT_EQ(games.error->kind, *c.expected);
            EXPECT_FALSE(games.error->reason.empty());
        }
        const ReadResult<Statistics> statistics = h.statistics({});
        EXPECT_EQ(statistics.value.games, 0);
        EXPECT_EQ(statistics.error.has_value(), c.expected.has_value());
        EXPECT_EQ(fs::exists(file()), existed);
    }
}

// The list reads every finished game's row as it was stored, oldest first, without the games
// still playing or left; one game is read whole, record and all, when it is opened.
TEST_F(HistoryTest, TheListOfGamesHoldsWhatItsRowsShowAndAGameIsReadWhole) {
    History h(file());
    const auto first = h.storeGame(someStart(1, true, "Zoë"), someEnd(1, 3));
    const auto playing = h.startGame(someStart(2));
    GameStart strong = someStart(3);
    strong.strongSeats = 0b11100;
    const auto second = h.storeGame(strong, someEnd(3, 1));
    ASSERT_TRUE(first && playing && second);
    const ReadResult<std::vector<GameSummary>> list = h.finishedGames();
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.value.size(), 2u);
    GameSummary expected;
    expected.id = *first;
    expected.startedAt = someStart(1).startedAt;
    expected.rated = true;
    expected.names = {"", "Zoë", "AI buddy 2", "AI buddy 3", "AI buddy 4"};
    expected.placing = 3;
    expected.cardPoints = someEnd(1, 3).cardPoints[1];
    EXPECT_EQ(list.value[0], expected);
    EXPECT_EQ(list.value[1].id, *second);
    EXPECT_EQ(list.value[1].strongSeats, 0b11100);
    EXPECT_EQ(list.value[1].placing, 1);

    const ReadResult<std::optional<StoredGame>> game = h.loadGame(*second);
    ASSERT_TRUE(game.ok());
    ASSERT_TRUE(game.value.has_value());
    EXPECT_EQ(game.value->end.record, someEnd(3, 1).record);
    EXPECT_EQ(game.value->end.placing, someEnd(3, 1).placing);
    EXPECT_EQ(game.value->start.strongSeats, 0b11100);
    const ReadResult<std::optional<StoredGame>> none = h.loadGame(*second + 100);
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.value.has_value());
}

// A second unusable file does not overwrite the first one set aside.
TEST_F(HistoryTest, FilesSetAsideNeverReplaceEachOther) {
    std::vector<fs::path> aside;
    for (char fill : {'a', 'b'}) {
        writeBytes(file(), std::vector<char>(3000, fill));
        History h(file());
        const auto notices = h.takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        aside.push_back(notices[0].setAsideAs);
    }
    ASSERT_NE(aside[0], aside[1]);
    EXPECT_EQ(bytesOf(aside[0]), std::vector<char>(3000, 'a'));
    EXPECT_EQ(bytesOf(aside[1]), std::vector<char>(3000, 'b'));
}

// An empty file, such as one made by a tool, is a new history, not a damaged one.
TEST_F(HistoryTest, AnEmptyFileBecomesAHistoryWithoutANotice) {
    writeBytes(file(), {});
    History h(file());
    EXPECT_TRUE(h.takeNotices().empty());
    EXPECT_TRUE(h.storeGame(someStart(1), someEnd(1, 4)));
    EXPECT_EQ(pragma(file(), "user_version"), kSchemaVersion);
}

// Where nothing can be written the game plays on: every store fails quietly after one notice.
TEST_F(HistoryTest, AFolderThatCannotBeWrittenIsToldOnce) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> place;  // the history file to use
        bool needsALockedFolder;
    };
    // A folder without write permission stops an ordinary user on Linux but not the superuser,
    // and nobody on Windows, where a folder's permission bits are only its read-only flag.
#ifdef _WIN32
    const bool lockedFoldersStopUs = false;
#else
    const bool lockedFoldersStopUs = ::geteuid() != 0;
#endif
    const Case cases[] = {
        {"a file where the folder should be", [](const fs::path& folder) {
             writeBytes(folder / "plain", {'x'});
             return folder / "plain" / "history.sqlite3";
         }, false},
        {"a folder without write permission", [](const fs::path& folder) {
             fs::create_directories(folder / "locked");
             fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return folder / "locked" / "history.sqlite3";
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsALockedFolder && !lockedFoldersStopUs) continue;
        const fs::path place = c.place(folder_);
        History h(place);
        EXPECT_FALSE(h.writable());
        EXPECT_FALSE(h.startGame(someStart(1)));
        EXPECT_FALSE(h.storeGame(someStart(2), someEnd(2, 1)));
        EXPECT_FALSE(h.storeTurn(1, std::vector<std::uint8_t>{1}));
        const auto notices = h.takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Notice::Kind::CannotSave);
        EXPECT_EQ(notices[0].file, place);
        EXPECT_FALSE(h.storeGame(someStart(3), someEnd(3, 1)));
        EXPECT_TRUE(h.takeNotices().empty());
        EXPECT_EQ(h.statistics({}).value.games, 0);
        EXPECT_FALSE(fs::exists(place));
    }
}

// A full disk, here a file that may not grow past a few pages: the games stored before stay,
// the failure is told once, and reading goes on.
TEST_F(HistoryTest, AFullDiskIsToldOnceAndLosesNothingStored) {
    Options small;
    small.maxPages = 12;
    History h(file(), small);
    const auto playing = h.startGame(someStart(0));
    ASSERT_TRUE(playing);
    int stored = 0, refused = 0;
    std::vector<Notice> notices;
    for (int n = 1; n <= 200; ++n) {
        GameEnd end = someEnd(n, 1);
        end.record.assign(600, static_cast<std::uint8_t>(n));
        if (h.storeGame(someStart(n), end)) ++stored;
        else ++refused;
        for (Notice& x : h.takeNotices()) notices.push_back(std::move(x));
    }
    ASSERT_GT(stored, 0);
    ASSERT_GT(refused, 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Notice::Kind::CannotSave);
    EXPECT_NE(notices[0].detail.find("full"), std::string::npos) << notices[0].detail;
    EXPECT_EQ(h.gameCount(GameStatus::Finished), stored);
    EXPECT_EQ(h.statistics({}).value.games, stored);
    // A turn of a game already in the file cannot grow it either, and is not told again.
    EXPECT_FALSE(h.storeTurn(*playing, std::vector<std::uint8_t>(20000, 1)));
    EXPECT_TRUE(h.takeNotices().empty());
    EXPECT_EQ(h.loadUnfinished().value->start.record, someStart(0).record);
}

// Two copies of the program writing at once: every game of both is stored, none refused.
TEST_F(HistoryTest, TwoWritersAtOnceLoseNoGame) {
    { History create(file()); }
    constexpr int kGames = 60;
    std::atomic<int> failures{0};
    const auto writer = [&](int base) {
        History h(file());
        for (int n = 0; n < kGames; ++n) {
            const auto id = h.startGame(someStart(base + n));
            if (!id || !h.storeTurn(*id, std::vector<std::uint8_t>{1, 2}) || !h.finishGame(*id, someEnd(n, 2)))
                ++failures;
        }
        if (!h.takeNotices().empty()) ++failures;
    };
    std::thread a(writer, 0), b(writer, 1000);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    History reader(file());
    EXPECT_EQ(reader.gameCount(GameStatus::Finished), 2 * kGames);
}

// A writer that holds the file for a while makes the next one wait, not fail.
TEST_F(HistoryTest, AStoreWaitsForAnotherWriter) {
    History h(file());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO game(status, started, rated, strong_seats, name1, "
                                  "name2, name3, name4, record) VALUES (2, 0, 0, 0, '', '', '', '', x'00')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const bool stored = h.storeGame(someStart(1), someEnd(1, 1)).has_value();
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(stored);
    EXPECT_TRUE(h.takeNotices().empty());
    EXPECT_EQ(h.gameCount(GameStatus::Finished), 1);
    EXPECT_EQ(h.gameCount(GameStatus::Left), 1);
}

// A small set of games whose figures are worked out by hand below.
TEST_F(HistoryTest, StatisticsOfRatedAndUnratedPlay) {
    History h(file());
    int n = 0;
    const auto rated = [&](const std::string& name, std::int16_t placing, double after) {
        GameEnd end = someEnd(++n, placing);
        end.ratingAfter = after;
        ASSERT_TRUE(h.storeGame(someStart(n, true, name), end));
    };
    const auto unrated = [&](std::uint8_t strongSeats, std::int16_t placing) {
        GameStart start = someStart(++n);
        start.strongSeats = strongSeats;
        ASSERT_TRUE(h.storeGame(start, someEnd(n, placing)));
    };
    // Ann, rated: placings 1 1 3 1 1 1 4 1 1 -> 7 wins, best streak 3, current streak 2.
    const std::int16_t annPlacings[] = {1, 1, 3, 1, 1, 1, 4, 1, 1};
    double rating = 1000;
    for (std::int16_t p : annPlacings) rated("Ann", p, rating += (p == 1 ? 10 : -5));
    rated("Bob", 2, 990);  // someone else's
    // Unrated: Normal computers 1 2 1, Strong 2 3 4 1, seat 3 alone Strong 1 (neither).
    for (std::int16_t p : {1, 2, 1}) unrated(0, p);
    for (std::int16_t p : {2, 3, 4, 1}) unrated(0b11100, p);
    unrated(0b01000, 1);
    // Not finished: not counted.
    h.startGame(someStart(++n, true, "Ann"));
    const auto left = h.startGame(someStart(++n));
    h.leaveGame(*left);

    const Statistics ann = h.statistics({true, "Ann"}).value;
    EXPECT_EQ(ann.games, 9);
    EXPECT_EQ(ann.wins, 7);
    EXPECT_DOUBLE_EQ(ann.winShare, 7.0 / 9);
    EXPECT_EQ(ann.placings, (std::array<int, 5>{0, 7, 0, 1, 1}));
    // someEnd gives 30 points to a winner, 10 to a third, 0 to a loser.
    EXPECT_DOUBLE_EQ(ann.averageCardPoints, (7 * 30 + 10 + 0) / 9.0);
    EXPECT_EQ(ann.bestStreak, 3);
    EXPECT_EQ(ann.currentStreak, 2);
    ASSERT_EQ(ann.ratingOverTime.size(), 9u);
    EXPECT_DOUBLE_EQ(ann.ratingOverTime.front().rating, 1010);
    EXPECT_DOUBLE_EQ(ann.ratingOverTime.back().rating, 1010 + 10 - 5 + 10 + 10 + 10 - 5 + 10 + 10);
    EXPECT_TRUE(std::is_sorted(ann.ratingOverTime.begin(), ann.ratingOverTime.end(),
                               [](const RatingPoint& a, const RatingPoint& b) { return a.at < b.at; }));

    const Statistics unratedStats = h.statistics({false, ""}).value;
    EXPECT_EQ(unratedStats.games, 8);
    EXPECT_EQ(unratedStats.wins, 4);
    EXPECT_EQ(unratedStats.placings, (std::array<int, 5>{0, 4, 2, 1, 1}));
    EXPECT_EQ(unratedStats.gamesAgainstNormal, 3);
    EXPECT_EQ(unratedStats.winsAgainstNormal, 2);
    EXPECT_EQ(unratedStats.gamesAgainstStrong, 4);
    EXPECT_EQ(unratedStats.winsAgainstStrong, 1);
    EXPECT_DOUBLE_EQ(unratedStats.winShareAgainstStrong(), 0.25);
    // 1 2 1 2 3 4 1 1 in the order played.
    EXPECT_EQ(unratedStats.bestStreak, 2);
    EXPECT_EQ(unratedStats.currentStreak, 2);
    EXPECT_TRUE(unratedStats.ratingOverTime.empty());

    const Statistics nobody = h.statistics({true, "Carol"}).value;
    EXPECT_EQ(nobody, Statistics{});
}

// A file as version 1 wrote it: its table and index exactly, and one finished game.
void writeVersion1(const fs::path& file) {
    runSql(file,
           "CREATE TABLE game("
           " id INTEGER PRIMARY KEY, status INTEGER NOT NULL, started INTEGER NOT NULL,"
           " duration_ms INTEGER NOT NULL DEFAULT 0, rated INTEGER NOT NULL, strong_seats INTEGER NOT NULL,"
           " name1 TEXT NOT NULL, name2 TEXT NOT NULL, name3 TEXT NOT NULL, name4 TEXT NOT NULL,"
           " placing1 INTEGER NOT NULL DEFAULT 0, placing2 INTEGER NOT NULL DEFAULT 0,"
           " placing3 INTEGER NOT NULL DEFAULT 0, placing4 INTEGER NOT NULL DEFAULT 0,"
           " points1 INTEGER NOT NULL DEFAULT 0, points2 INTEGER NOT NULL DEFAULT 0,"
           " points3 INTEGER NOT NULL DEFAULT 0, points4 INTEGER NOT NULL DEFAULT 0,"
           " rating_before REAL, rating_after REAL, record BLOB NOT NULL);"
           "CREATE INDEX game_stats ON game(rated, status, name1, started, placing1, points1, rating_after, strong_seats);"
           "INSERT INTO game VALUES (1, 1, 1700000000, 5000, 0, 4, 'Ann', 'B', 'C', 'D', 2, 1, 3, 4, 10, 20, 5, 0,"
           " NULL, NULL, x'4B5A5201');"
           "PRAGMA application_id=" + std::to_string(kApplicationId) + "; PRAGMA user_version=1;");
}

// A file of version 1 is upgraded when opened to write: its games are all there as they were,
// and reviews can be kept for them. Opened only to read it is read as it is and not changed.
TEST_F(HistoryTest, AVersion1FileIsUpgradedAndKeepsItsGames) {
    writeVersion1(file());
    const auto gamesOf = [](History& h) {
        std::vector<StoredGame> games;
        EXPECT_TRUE(h.forEachFinished([&](const StoredGame& g) {
            games.push_back(g);
            return true;
        }).ok());
        return games;
    };
    {
        Options readOnly;
        readOnly.readOnly = true;
        History h(file(), readOnly);
        const std::vector<StoredGame> games = gamesOf(h);
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0].start.names[1], "Ann");
        EXPECT_FALSE(h.loadReview({1, 7, 1}).value);
        EXPECT_FALSE(h.storeReview({1, 7, 1}, std::vector<std::uint8_t>{1, 2, 3}));
        EXPECT_TRUE(h.takeNotices().empty());
    }
    EXPECT_EQ(pragma(file(), "user_version"), 1);

    History h(file());
    EXPECT_TRUE(h.takeNotices().empty());
    EXPECT_EQ(pragma(file(), "user_version"), kSchemaVersion);
    const std::vector<StoredGame> games = gamesOf(h);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].id, 1);
    EXPECT_EQ(games[0].start.strongSeats, 4);
    EXPECT_EQ(games[0].end.placing[2], 1);
    EXPECT_EQ(games[0].end.cardPoints[2], 20);
    EXPECT_EQ(games[0].end.record, (std::vector<std::uint8_t>{'K', 'Z', 'R', 1}));
    const std::vector<std::uint8_t> review{9, 8, 7};
    ASSERT_TRUE(h.storeReview({1, 0xFFFF'FFFF'FFFF'FFF0ull, 1}, review));
    EXPECT_EQ(h.loadReview({1, 0xFFFF'FFFF'FFFF'FFF0ull, 1}).value, review);
    // Another seed or evaluator version is another review.
    EXPECT_FALSE(h.loadReview({1, 0xFFFF'FFFF'FFFF'FFF0ull, 2}).value);
    EXPECT_FALSE(h.loadReview({1, 5, 1}).value);
    // No review for a game the file does not hold.
    EXPECT_FALSE(h.storeReview({2, 5, 1}, review));
    EXPECT_TRUE(h.takeNotices().empty());
}

// A file of this version whose reviews table is not ours is set aside like any other damage.
TEST_F(HistoryTest, AFileWithAForeignReviewTableIsSetAside) {
    writeVersion1(file());
    runSql(file(), "CREATE TABLE review(x); PRAGMA user_version=" + std::to_string(kSchemaVersion));
    History h(file());
    const std::vector<Notice> notices = h.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Notice::Kind::FileSetAside);
    EXPECT_TRUE(h.storeGame(someStart(1), someEnd(1, 1)));
}

}  // namespace
}  // namespace kez::history
