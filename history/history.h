#pragma once
// The history of every game played: one SQLite file in the data folder. A game is kept from
// its start on and updated after each turn, so a crash loses at most the turn being played,
// and finished with its results in one transaction. The file never stops a game: a file that
// cannot be used is set aside under a new name and a new one started, and a folder that
// cannot be written leaves the game playing without history. Each such event is told once
// through takeNotices(). A read that cannot be done says so in what it returns (ReadResult): a
// damaged file is never taken for a history without games.
//
// One object is used by one thread at a time. Several objects, in one program or in several
// copies of it, may use the same file at once: writers wait for each other.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace kez::history {

inline constexpr int kSeats = 4;
// The file's schema version (PRAGMA user_version). README.md in this folder says how a new
// version upgrades the files of the older ones.
inline constexpr int kSchemaVersion = 2;
// PRAGMA application_id of our files: "KezC". A file with another id belongs to another program.
inline constexpr std::int32_t kApplicationId = 0x4B657A43;

using GameId = std::int64_t;

// How a game is at the moment it is stored.
enum class GameStatus : std::uint8_t { Playing = 0, Finished = 1, Left = 2 };

// What is known of a game when it starts.
struct GameStart {
    std::int64_t startedAt = 0;  // seconds since 1970-01-01 UTC
    bool rated = false;
    // Bit k set (k = 1..4): seat k was played by the Strong computer player.
    std::uint8_t strongSeats = 0;
    std::array<std::string, kSeats + 1> names;  // 1..4; seat 1 is the person (the screen name when rated)
    std::optional<double> ratingBefore;          // the rated player's rating
    std::vector<std::uint8_t> record;            // the game record so far
};

// What is known when it ends.
struct GameEnd {
    std::int64_t durationMs = 0;
    std::array<std::int16_t, kSeats + 1> placing{};     // 1..4
    std::array<std::int32_t, kSeats + 1> cardPoints{};  // won in this game
    std::optional<double> ratingAfter;
    std::vector<std::uint8_t> record;  // the whole game
};

// A review of a game is kept under the seed and evaluator version that made it: another
// seed or evaluator gives other figures, and is kept beside it rather than over it.
struct ReviewKey {
    GameId game = 0;
    std::uint64_t seed = 0;
    std::uint32_t evaluatorVersion = 0;
};

struct StoredGame {
    GameId id = 0;
    GameStatus status = GameStatus::Playing;
    GameStart start;
    GameEnd end;  // placings 0 while playing
};

// A finished game as a list of games shows it: all but its record, which is read only when
// the game itself is opened (loadGame).
struct GameSummary {
    GameId id = 0;
    std::int64_t startedAt = 0;
    bool rated = false;
    std::uint8_t strongSeats = 0;
    std::array<std::string, kSeats + 1> names;  // 1..4
    std::int16_t placing = 0;                   // seat 1's
    std::int32_t cardPoints = 0;                // seat 1's
    friend bool operator==(const GameSummary&, const GameSummary&) = default;
};

// Why a read could not be done.
struct ReadError {
    enum class Kind : std::uint8_t {
        // No history there yet: no file, or one with nothing in it.
        Missing,
        // SQLite finds the file malformed, or it is not a history this version reads.
        Damaged,
        // The file is there but cannot be read now: no permission, a disk error, locked.
        Unreadable,
    };
    Kind kind = Kind::Unreadable;
    std::string reason;  // SQLite's own words
};

// What a read found. On an error `value` is the empty one, as from a file without games, so a
// caller must look at `error` before it shows `value` as the history.
template <typename T>
struct [[nodiscard]] ReadResult {
    T value{};
    std::optional<ReadError> error;
    bool ok() const { return !error.has_value(); }
};

// The games of one screen name in rated play, or all unrated games.
struct StatisticsQuery {
    bool rated = false;
    std::string screenName;  // rated only
};

struct RatingPoint {
    std::int64_t at = 0;  // seconds since 1970, UTC: when the game started
    double rating = 0;
    friend bool operator==(const RatingPoint&, const RatingPoint&) = default;
};

struct Statistics {
    int games = 0;
    int wins = 0;
    double winShare = 0;                  // wins / games, 0 without games
    std::array<int, kSeats + 1> placings{};  // 1..4: how often seat 1 ended there
    double averageCardPoints = 0;
    int currentStreak = 0;  // wins in a row up to the latest game
    int bestStreak = 0;
    std::vector<RatingPoint> ratingOverTime;  // rated: after each game, oldest first
    // Unrated: games against computers that all played Normal, and all Strong.
    int gamesAgainstNormal = 0, winsAgainstNormal = 0;
    int gamesAgainstStrong = 0, winsAgainstStrong = 0;
    double winShareAgainstNormal() const { return gamesAgainstNormal ? double(winsAgainstNormal) / gamesAgainstNormal : 0; }
    double winShareAgainstStrong() const { return gamesAgainstStrong ? double(winsAgainstStrong) / gamesAgainstStrong : 0; }
    friend bool operator==(const Statistics&, const Statistics&) = default;
};

struct Notice {
    enum class Kind : std::uint8_t {
        // The file could not be used (damaged, cut short, another program's, a newer version):
        // it was renamed to `setAsideAs` and a new file started.
        FileSetAside,
        // Nothing can be written (read-only folder, full disk): games go on unrecorded.
        CannotSave,
        // The file could not be read (opened only to read: it is not a history this version
        // can read; opened to write: a read failed other than by damage). It is left as it is.
        CannotRead,
    };
    Kind kind = Kind::CannotSave;
    std::filesystem::path file;
    std::filesystem::path setAsideAs;
    std::string detail;  // SQLite's own words, for a log
};

struct Options {
    int busyTimeoutMs = 5000;  // how long a writer waits for another copy of the program
    // A cap on the file's pages (0: none). Reaching it is a full disk to the history.
    std::int64_t maxPages = 0;
    // Only read the file (tools, and windows that only show it): nothing is created, upgraded
    // or set aside, whatever is found.
    bool readOnly = false;
};

class History {
public:
    explicit History(std::filesystem::path file, Options options = {});
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // False when nothing can be stored now (the folder or disk refused it).
    bool writable() const { return db_ != nullptr && !cannotSave_; }

    // A new game, kept as Playing: its id, or nullopt when history cannot be saved.
    std::optional<GameId> startGame(const GameStart& start);
    // The record of a game still playing, after a turn.
    bool storeTurn(GameId id, std::span<const std::uint8_t> record);
    // The game's end: results and the whole record, in one transaction.
    bool finishGame(GameId id, const GameEnd& end);
    // A game that was left, cancelled or replaced: kept, never offered again.
    bool leaveGame(GameId id);
    // Every game still Playing becomes Left (a new game discards the one to resume).
    bool discardUnfinished();
    // A whole game in one transaction (self-play, which stores each game as it ends).
    std::optional<GameId> storeGame(const GameStart& start, const GameEnd& end);

    // Reads. Each says in its ReadResult when the file could not be read. A file opened to
    // write that a read finds damaged is set aside as a store would set it aside (and told
    // through takeNotices()); opened only to read, it is left as it is.

    // The latest unrated game still Playing: the one to resume.
    ReadResult<std::optional<StoredGame>> loadUnfinished();
    ReadResult<Statistics> statistics(const StatisticsQuery& query);
    // Every finished game, oldest first; return false from `visit` to stop. The value is how
    // many games were visited.
    ReadResult<std::size_t> forEachFinished(const std::function<bool(const StoredGame&)>& visit);
    // Every finished game without its record, oldest first: what a list of them shows.
    ReadResult<std::vector<GameSummary>> finishedGames();
    // One game, its record too; nullopt when the file has no game `id`.
    ReadResult<std::optional<StoredGame>> loadGame(GameId id);
    // How many games have this status; -1 when the file cannot be read.
    std::int64_t gameCount(GameStatus status);

    // The encoded review (review/review.h) of a stored game. The game's own row is never
    // touched: a review is something said about the game, not part of it. False when the game
    // is not in the file or nothing can be written; a review already kept under the same key
    // is replaced.
    bool storeReview(const ReviewKey& key, std::span<const std::uint8_t> encoded);
    // The bytes as kept, unchecked (the caller decodes and checks them); nullopt when there
    // are none, or the file is of version 1 and opened only to read.
    ReadResult<std::optional<std::vector<std::uint8_t>>> loadReview(const ReviewKey& key);

    // What happened to the file since the last call, each at most once.
    std::vector<Notice> takeNotices();

private:
    // Empty: opened only to read, the file holds no history yet.
    enum class Fault { None, Damaged, CannotWrite, Empty };
    void open();
    bool openFile();
    // Whether the open file is a history file of this or an older version (then upgraded),
    // with lastProblem_ saying why not.
    Fault check();
    int upgrade();
    void setAside(const std::string& why);
    Fault classify(int code) const;
    // Runs `work` in a transaction; on a damaged file, sets it aside and tries once more on a
    // new one. False if it could not be done.
    bool write(const std::function<int()>& work);
    // Runs `work`, which reads; on a damaged file opened to write, sets it aside. The error
    // when it could not be done.
    template <typename Work>
    std::optional<ReadError> read(Work&& work);
    // Why the file is not open, for the reads that find it so.
    ReadError notOpen() const;
    void cannotRead(const std::string& detail);
    void cannotSave(const std::string& detail);
    void close();

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    bool cannotSave_ = false;
    bool toldCannotSave_ = false;
    bool toldCannotRead_ = false;
    // Why the file could not be opened, when it could not.
    std::optional<ReadError> openError_;
    std::string lastProblem_;
    std::vector<Notice> notices_;
};

}  // namespace kez::history
