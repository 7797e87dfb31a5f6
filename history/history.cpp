/*
 * Keeps played games and their reviews in an SQLite file: opening checks the file's header, marks
 * and columns, upgrades an older schema, and sets a damaged file aside under a new name before
 * starting a fresh one. Every change goes through write(), one immediate transaction tried again
 * once after a damaged file was set aside; every query goes through read(), which turns SQLite
 * codes into a ReadError. Cannot-read and cannot-save problems are each told once per object
 * through notices that takeNotices() hands over. A history opened only to read never changes or
 * renames its file. A game row goes from status 0, playing, to 1, finished, or 2, left.
 */
#include "history.h"

#include <sqlite3.h>

#include <fstream>
#include <system_error>
#include <utility>

namespace kez::history {

namespace {

// Version N of the schema is reached from version N-1 by kUpgrades[N-1], run in the same
// transaction that sets user_version to N. Version 0 is a new, empty file.
const char* const kUpgrades[] = {
    // 0 -> 1
    "CREATE TABLE game("
    " id INTEGER PRIMARY KEY,"
    " status INTEGER NOT NULL,"           // 0 playing, 1 finished, 2 left
    " started INTEGER NOT NULL,"          // seconds since 1970, UTC
    " duration_ms INTEGER NOT NULL DEFAULT 0,"
    " rated INTEGER NOT NULL,"
    " strong_seats INTEGER NOT NULL,"     // bit k: seat k played Strong
    " name1 TEXT NOT NULL, name2 TEXT NOT NULL, name3 TEXT NOT NULL, name4 TEXT NOT NULL,"
    " placing1 INTEGER NOT NULL DEFAULT 0, placing2 INTEGER NOT NULL DEFAULT 0,"
    " placing3 INTEGER NOT NULL DEFAULT 0, placing4 INTEGER NOT NULL DEFAULT 0,"
    " points1 INTEGER NOT NULL DEFAULT 0, points2 INTEGER NOT NULL DEFAULT 0,"
    " points3 INTEGER NOT NULL DEFAULT 0, points4 INTEGER NOT NULL DEFAULT 0,"
    " rating_before REAL, rating_after REAL,"
    " record BLOB NOT NULL);"
    // Covers the statistics' query, so that it reads neither the rows nor their records.
    "CREATE INDEX game_stats ON game(rated, status, name1, started, placing1, points1, rating_after, strong_seats);",
    // 1 -> 2: reviews of games, apart from the games' rows so that reviewing never changes one.
    "CREATE TABLE review("
    " game INTEGER NOT NULL REFERENCES game(id),"
    " seed INTEGER NOT NULL,"             // the evaluator's seed, as a signed 64-bit number
    " evaluator INTEGER NOT NULL,"        // the evaluator's version
    " result BLOB NOT NULL,"              // the encoded review (review/review.h)
    " PRIMARY KEY(game, seed, evaluator));",
};
// Adding an upgrade without raising kSchemaVersion, or raising it without an upgrade, stops the
// build here, so kUpgrades[v] exists for every v below the version.
static_assert(std::size(kUpgrades) == kSchemaVersion);

// A list of games shows these: everything but the record (readSummary).
constexpr const char* kSummaryColumns = "id, started, rated, strong_seats, name1, name2, name3, name4, placing1, points1";

// The order here is the column numbering readGame reads (0 for id to 20 for record) and the
// parameter numbering insertGame binds, where id is given as the literal NULL so SQLite picks the
// row id; changing it means changing both.
constexpr const char* kColumns =
    "id, status, started, duration_ms, rated, strong_seats, name1, name2, name3, name4, placing1, placing2, "
    "placing3, placing4, points1, points2, points3, points4, rating_before, rating_after, record";

// Owns one prepared statement and finalizes it when it goes out of scope, also when prepare
// failed; it cannot be copied, so it is finalized once. Bind positions count from 1, as SQLite's
// do.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { sqlite3_finalize(s); }
    int prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes at bind time, so the string or span may go away
    // before the step.
    void text(int at, const std::string& v) { sqlite3_bind_text(s, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
    void blob(int at, std::span<const std::uint8_t> v) {
        // A zero-length blob must stay a blob, not NULL, for the NOT NULL column.
        sqlite3_bind_blob(s, at, v.empty() ? "" : static_cast<const void*>(v.data()), static_cast<int>(v.size()),
                          SQLITE_TRANSIENT);
    }
    void integer(int at, std::int64_t v) { sqlite3_bind_int64(s, at, v); }
    // An empty optional is stored as SQL NULL, which optionalReal reads back as nullopt.
    void real(int at, const std::optional<double>& v) {
        if (v) sqlite3_bind_double(s, at, *v);
        else sqlite3_bind_null(s, at);
    }
};

// Not an SQLite code: the game to update is not in the file (finished, or never stored). The
// store fails, but the file is fine and nothing is told.
constexpr int kNoSuchGame = -1;

std::int64_t column(sqlite3_stmt* s, int k) { return sqlite3_column_int64(s, k); }

std::optional<double> optionalReal(sqlite3_stmt* s, int k) {
    if (sqlite3_column_type(s, k) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_double(s, k);
}

// A NULL column gives an empty string; the length comes from sqlite3_column_bytes, so text holding
// zero bytes is kept whole.
std::string text(sqlite3_stmt* s, int k) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, k))) : std::string();
}

// Expects a row of kColumns in their order. A NULL or empty record blob leaves the record empty,
// and the one record a row keeps is given to both start and end.
StoredGame readGame(sqlite3_stmt* s) {
    StoredGame g;
    g.id = column(s, 0);
    g.status = static_cast<GameStatus>(column(s, 1));
    g.start.startedAt = column(s, 2);
    g.end.durationMs = column(s, 3);
    g.start.rated = column(s, 4) != 0;
    g.start.strongSeats = static_cast<std::uint8_t>(column(s, 5));
    for (int seat = 1; seat <= kSeats; ++seat) {
        // Seat s's name is column 5+s, its placing 9+s and its points 13+s: seat 1 reads columns
        // 6, 10 and 14, as laid out in kColumns.
        g.start.names[seat] = text(s, 5 + seat);
        g.end.placing[seat] = static_cast<std::int16_t>(column(s, 9 + seat));
        g.end.cardPoints[seat] = static_cast<std::int32_t>(column(s, 13 + seat));
    }
    g.start.ratingBefore = optionalReal(s, 18);
    g.end.ratingAfter = optionalReal(s, 19);
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 20));
    const int size = sqlite3_column_bytes(s, 20);
    if (bytes != nullptr && size > 0) g.end.record.assign(bytes, bytes + size);
    g.start.record = g.end.record;
    return g;
}

// Reads a row of kSummaryColumns, which holds only seat 1's placing and points, at columns 8 and
// 9.
GameSummary readSummary(sqlite3_stmt* s) {
    GameSummary g;
    g.id = column(s, 0);
    g.startedAt = column(s, 1);
    g.rated = column(s, 2) != 0;
    g.strongSeats = static_cast<std::uint8_t>(column(s, 3));
    for (int seat = 1; seat <= kSeats; ++seat) g.names[seat] = text(s, 3 + seat);
    g.placing = static_cast<std::int16_t>(column(s, 8));
    g.cardPoints = static_cast<std::int32_t>(column(s, 9));
    return g;
}

// Reads four bytes most significant first, as the SQLite header stores its numbers: 00 00 01 00
// gives 256.
std::uint32_t bigEndian(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// A file shorter than the pages its own header counts was cut off (a copy that stopped, a
// disk that filled). SQLite would open it and fail only when it reaches the missing pages, in
// the middle of a game; checking the header at the start finds it at once. The count is
// trusted only where SQLite trusts it, and not while a write-ahead log may hold pages the
// file has not yet received.
bool cutShort(const std::filesystem::path& file) {
    std::error_code ec;
    // While a non-empty log lies beside the file, committed pages may exist only in the log, so
    // the file's size proves nothing and it is not called cut short.
    const auto wal = std::filesystem::file_size(file.string() + "-wal", ec);
    if (!ec && wal > 0) return false;
    const auto size = std::filesystem::file_size(file, ec);
    // A missing file, or one too short to hold the 100-byte header, is left to check()'s queries
    // to judge.
    if (ec || size < 100) return false;
    std::ifstream in(file, std::ios::binary);
    unsigned char header[100];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    // Only a file with the SQLite header is measured; anything else is also left to the queries.
    if (std::string_view(reinterpret_cast<const char*>(header), 16) != std::string_view("SQLite format 3\0", 16))
        return false;
    // The page size is stored in bytes 16 and 17, where the value 1 stands for 65536, which does
    // not fit in two bytes; 0x10 0x00 gives 4096.
    const std::uint32_t pageSize = header[16] == 0 && header[17] == 1 ? 65536u : (header[16] << 8 | header[17]);
    const std::uint32_t pages = bigEndian(header + 28);
    const bool countValid = bigEndian(header + 24) == bigEndian(header + 92);
    // With 4096-byte pages and a count of 10 the file must hold 40960 bytes, so a file of 36864
    // bytes is cut short. A count of 0, or one whose two header words disagree, is not trusted.
    return countValid && pages > 0 && size < static_cast<std::uintmax_t>(pages) * pageSize;
}

}  // namespace

// Opens the file at once; a failure shows only as notices and a null db_, which later calls answer
// with notOpen().
History::History(std::filesystem::path file, Options options) : file_(std::move(file)), options_(options) { open(); }

History::~History() { close(); }

// db_ null is what every other method takes to mean the history is not open.
void History::close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Extended result codes are on (openFile), so the low byte gives the primary code. Only damage
// that setting the file aside can cure is Damaged; busy, full or read-only files are CannotWrite.
// kNoSuchGame, -1, would land in CannotWrite as 255, which is why write() tests for it first.
History::Fault History::classify(int code) const {
    switch (code & 0xFF) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW: return Fault::None;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return Fault::Damaged;
        default: return Fault::CannotWrite;
    }
}

// The notice is given once for the life of this object, however many reads fail.
void History::cannotRead(const std::string& detail) {
    if (toldCannotRead_) return;
    toldCannotRead_ = true;
    notices_.push_back({Notice::Kind::CannotRead, file_, {}, detail});
}

// Prefers the error kept when opening failed; otherwise it tells a missing file from one that is
// there but unusable by looking at the disk now.
ReadError History::notOpen() const {
    if (openError_) return *openError_;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return {ReadError::Kind::Missing, "there is no such file"};
    return {ReadError::Kind::Unreadable, lastProblem_.empty() ? std::string("the file could not be opened") : lastProblem_};
}

// The flag is set by every failure and cleared by the next write that commits, while the notice is
// given only once.
void History::cannotSave(const std::string& detail) {
    cannotSave_ = true;
    if (toldCannotSave_) return;
    toldCannotSave_ = true;
    notices_.push_back({Notice::Kind::CannotSave, file_, {}, detail});
}

// Closes any connection first, so it can be called again after setAside. A read-write open creates
// a missing file, which check() then sees as version 0 with no objects.
bool History::openFile() {
    close();
    const int flags = options_.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file_.string().c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still leave a handle holding the message; close() below releases it.
        const std::string detail = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        std::error_code ec;
        const bool missing = !std::filesystem::exists(file_, ec);
        openError_ = ReadError{missing ? ReadError::Kind::Missing : ReadError::Kind::Unreadable, detail};
        if (options_.readOnly) cannotRead(detail);
        else cannotSave(detail);
        close();
        return false;
    }
    // The busy timeout lets a short transaction of another copy of the program finish before a
    // query or BEGIN IMMEDIATE gives up with busy.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    openError_.reset();
    return true;
}

void History::open() {
    cannotSave_ = false;
    openError_.reset();
    if (!openFile()) return;
    Fault fault = check();
    if (options_.readOnly) {
        if (fault != Fault::None) {
            // A read-only open cannot create tables, so an empty file reads as Missing, damage as
            // Damaged and anything else as Unreadable.
            openError_ = ReadError{fault == Fault::Empty     ? ReadError::Kind::Missing
                                   : fault == Fault::Damaged ? ReadError::Kind::Damaged
                                                             : ReadError::Kind::Unreadable,
                                   lastProblem_};
            cannotRead(lastProblem_);
            close();
        }
        return;
    }
    // A damaged file is renamed and a fresh one opened under its name. If setAside left no
    // connection, because the rename or the reopening failed, one more open is tried; the file is
    // then checked once more.
    if (fault == Fault::Damaged) {
        setAside(lastProblem_);
        if (db_ == nullptr && !openFile()) return;
        fault = check();
    }
    if (fault != Fault::None) {
        // A second file that cannot be used right after a new start means the folder itself
        // is the trouble: nothing more is tried.
        cannotSave(lastProblem_);
        close();
    }
}

// Gives None only when the file can be used in the mode it was opened in; for any other result
// lastProblem_ holds the reason.
History::Fault History::check() {
    if (cutShort(file_)) {
        lastProblem_ = "the file is shorter than its own header says";
        return Fault::Damaged;
    }
    // A code that classify calls fine still means no row came, so it becomes CannotWrite rather
    // than None; SQLITE_DONE from the first step is such a case.
    const auto problem = [&](int rc) {
        lastProblem_ = sqlite3_errmsg(db_);
        return classify(rc) == Fault::None ? Fault::CannotWrite : classify(rc);
    };
    std::int64_t appId = 0, version = 0, objects = 0;
    {
        Stmt q;
        int rc = q.prepare(db_,
                           "SELECT (SELECT application_id FROM pragma_application_id),"
                           " (SELECT user_version FROM pragma_user_version),"
                           " (SELECT count(*) FROM sqlite_schema)");
        if (rc == SQLITE_OK) rc = sqlite3_step(q.s);
        if (rc != SQLITE_ROW) return problem(rc);
        appId = column(q.s, 0);
        version = column(q.s, 1);
        objects = column(q.s, 2);
    }
    // A new file has application id 0, version 0 and no schema objects, and is let through to be
    // set up; any other file without our id is refused as damaged.
    if (appId != kApplicationId && !(appId == 0 && version == 0 && objects == 0)) {
        lastProblem_ = "the file belongs to another program";
        return Fault::Damaged;
    }
    if (version > kSchemaVersion) {
        lastProblem_ = "the file was written by a newer version of the game";
        return Fault::Damaged;
    }
    // The tables must be ours as well as the marks: every column a query reads. A file that
    // fails this is set aside as it was found, so it is looked at before anything is written.
    const auto ourTable = [&] {
        Stmt columns;
        // LIMIT 0 reads no row: preparing alone fails when the table or any named column is
        // missing.
        const std::string sql = std::string("SELECT ") + kColumns + " FROM game LIMIT 0";
        if (columns.prepare(db_, sql.c_str()) == SQLITE_OK) return true;
        lastProblem_ = sqlite3_errmsg(db_);
        return false;
    };
    const auto ourReviews = [&] {
        Stmt columns;
        if (columns.prepare(db_, "SELECT game, seed, evaluator, result FROM review LIMIT 0") == SQLITE_OK) return true;
        lastProblem_ = sqlite3_errmsg(db_);
        return false;
    };
    // At the current version the tables are checked before anything is written; an older file
    // opened to write is checked after its upgrade instead.
    if (version == kSchemaVersion && (!ourTable() || !ourReviews())) return Fault::Damaged;
    if (options_.readOnly) {
        // An older file is read as it is, since it is not upgraded here: its games are there,
        // only its reviews are not.
        if (version < 1) {
            lastProblem_ = "the file holds no games yet";
            return Fault::Empty;
        }
        // An older file of version 1 or more needs only the game table; loadReview finds no
        // reviews in it without calling it damaged.
        if (version < kSchemaVersion && !ourTable()) return Fault::Damaged;
        return Fault::None;
    }
    // Switching to WAL writes to the file, so it comes only after the read-only return; its
    // failure is classified as any other.
    int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return problem(rc);
    // A failure to set the cap is ignored; once a capped file is full, its writes fail and are
    // told as CannotWrite.
    if (options_.maxPages > 0) {
        const std::string cap = "PRAGMA max_page_count=" + std::to_string(options_.maxPages);
        sqlite3_exec(db_, cap.c_str(), nullptr, nullptr, nullptr);
    }
    if (version < kSchemaVersion) {
        rc = upgrade();
        if (rc != SQLITE_OK) return problem(rc);
        if (!ourTable() || !ourReviews()) return Fault::Damaged;
    }
    return Fault::None;
}

// BEGIN IMMEDIATE takes the write lock before the version is read, so two copies cannot both run
// the same step; the version read inside the transaction decides where to start. A file at version
// 1 runs only kUpgrades[1] and ends at 2.
int History::upgrade() {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Another copy of the program may have upgraded the file while this one waited.
    std::int64_t version = 0;
    {
        Stmt q;
        rc = q.prepare(db_, "PRAGMA user_version");
        if (rc == SQLITE_OK && (rc = sqlite3_step(q.s)) == SQLITE_ROW) {
            version = column(q.s, 0);
            rc = SQLITE_OK;
        }
    }
    for (auto v = version; rc == SQLITE_OK && v < kSchemaVersion; ++v)
        rc = sqlite3_exec(db_, kUpgrades[v], nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        const std::string marks = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                  "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
        rc = sqlite3_exec(db_, marks.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // Any failed step rolls the whole upgrade back, leaving the file at its earlier version and
    // marks.
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Closes the connection first so the file can be renamed, then tries the names stem-unusable-1, -2
// and on beside it, skipping any taken by a file or its log: games.db becomes games-unusable-1.db.
void History::setAside(const std::string& why) {
    close();
    const std::filesystem::path folder = file_.parent_path();
    const std::string stem = file_.stem().string(), extension = file_.extension().string();
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const std::filesystem::path aside = folder / (stem + "-unusable-" + std::to_string(n) + extension);
        if (std::filesystem::exists(aside, ec) || std::filesystem::exists(aside.string() + "-wal", ec)) continue;
        // A failed rename ends the search at once and tells CannotSave, leaving db_ null.
        std::filesystem::rename(file_, aside, ec);
        if (ec) break;
        // The log and index of the old file go with it, or the new file would meet them.
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            const std::filesystem::path from = file_.string() + companion;
            if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside.string() + companion, ec);
        }
        notices_.push_back({Notice::Kind::FileSetAside, file_, aside, why});
        // Opens, or creates, a fresh file under the first name; whether it is usable is left to
        // the caller's check() or test of db_.
        openFile();
        return;
    }
    cannotSave("the unusable file could not be renamed: " + ec.message());
}

// Runs work() in one BEGIN IMMEDIATE transaction and commits when it returns OK or DONE. Damage on
// the first attempt sets the file aside and checks the fresh one, and the work runs once more
// there; any other failure is told as CannotSave. Closed or read-only histories refuse at once.
bool History::write(const std::function<int()>& work) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (db_ == nullptr || options_.readOnly) return false;
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = work();
        if (rc == SQLITE_OK || rc == SQLITE_DONE) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            cannotSave_ = false;
            return true;
        }
        const std::string detail = sqlite3_errmsg(db_);
        // A failed step or COMMIT may have ended the transaction already; autocommit being on
        // means there is nothing to roll back.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // A game the file does not hold is not a file problem: false, with no notice and nothing
        // set aside.
        if (rc == kNoSuchGame) return false;
        if (classify(rc) == Fault::Damaged && attempt == 0) {
            setAside(detail);
            if (db_ == nullptr || check() != Fault::None) {
                cannotSave(lastProblem_);
                close();
                return false;
            }
            continue;
        }
        cannotSave(detail);
        return false;
    }
    return false;
}

// Runs work() without an explicit transaction, OK or DONE meaning success. Damage sets a
// read-write file aside; this read still ends with a Damaged error, and the caller may try again
// on the fresh file.
template <typename Work>
std::optional<ReadError> History::read(Work&& work) {
    if (db_ == nullptr) return notOpen();
    const int rc = work();
    if (rc == SQLITE_OK || rc == SQLITE_DONE) return std::nullopt;
    const std::string reason = sqlite3_errmsg(db_);
    if (classify(rc) == Fault::Damaged) {
        if (!options_.readOnly) {
            setAside(reason);
            // check() on the fresh file also sets it up; if it fails, the history stays closed and
            // later calls get notOpen().
            if (db_ != nullptr && check() != Fault::None) close();
        }
        return ReadError{ReadError::Kind::Damaged, reason};
    }
    // Opened only to read, the caller tells it; the game is told through the notices.
    if (!options_.readOnly) cannotRead(reason);
    return ReadError{ReadError::Kind::Unreadable, reason};
}

namespace {

// Binds the row in kColumns order, parameter 1 being status because id is the literal NULL. A
// playing row gets zero or NULL results and the start's record; id is set only once the step gives
// SQLITE_DONE.
int insertGame(sqlite3* db, GameStatus status, const GameStart& start, const GameEnd* end, GameId& id) {
    Stmt q;
    const std::string sql = std::string("INSERT INTO game(") + kColumns +
                            ") VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    int rc = q.prepare(db, sql.c_str());
    if (rc != SQLITE_OK) return rc;
    q.integer(1, static_cast<int>(status));
    q.integer(2, start.startedAt);
    q.integer(3, end ? end->durationMs : 0);
    q.integer(4, start.rated ? 1 : 0);
    q.integer(5, start.strongSeats);
    for (int seat = 1; seat <= kSeats; ++seat) {
        q.text(5 + seat, start.names[seat]);
        q.integer(9 + seat, end ? end->placing[seat] : 0);
        q.integer(13 + seat, end ? end->cardPoints[seat] : 0);
    }
    q.real(18, start.ratingBefore);
    q.real(19, end ? end->ratingAfter : std::nullopt);
    q.blob(20, end ? end->record : start.record);
    rc = sqlite3_step(q.s);
    if (rc != SQLITE_DONE) return rc;
    id = sqlite3_last_insert_rowid(db);
    return SQLITE_OK;
}

}  // namespace

// nullopt when the write failed; the reason has gone to the notices.
std::optional<GameId> History::startGame(const GameStart& start) {
    GameId id = 0;
    if (!write([&] { return insertGame(db_, GameStatus::Playing, start, nullptr, id); })) return std::nullopt;
    return id;
}

// A finished game stored in one insert, never having been a playing row.
std::optional<GameId> History::storeGame(const GameStart& start, const GameEnd& end) {
    GameId id = 0;
    if (!write([&] { return insertGame(db_, GameStatus::Finished, start, &end, id); })) return std::nullopt;
    return id;
}

// status<>1 keeps a finished row as it is, and a row another copy set to 2 goes back to 0. No row
// changed, for a finished or unknown id, becomes kNoSuchGame, so the call returns false quietly.
bool History::storeTurn(GameId id, std::span<const std::uint8_t> record) {
    return write([&] {
        Stmt q;
        // Another copy of the program may have discarded the game as unfinished; while it
        // is being played here it is not.
        int rc = q.prepare(db_, "UPDATE game SET record=?, status=0 WHERE id=? AND status<>1");
        if (rc != SQLITE_OK) return rc;
        q.blob(1, record);
        q.integer(2, id);
        rc = sqlite3_step(q.s);
        return rc == SQLITE_DONE && sqlite3_changes(db_) != 1 ? kNoSuchGame : rc;
    });
}

// The status is not tested, so a row of any status is finished; only an id the file does not hold
// changes no row and gives kNoSuchGame.
bool History::finishGame(GameId id, const GameEnd& end) {
    return write([&] {
        Stmt q;
        int rc = q.prepare(db_,
                           "UPDATE game SET status=1, duration_ms=?, placing1=?, placing2=?, placing3=?, placing4=?,"
                           " points1=?, points2=?, points3=?, points4=?, rating_after=?, record=? WHERE id=?");
        if (rc != SQLITE_OK) return rc;
        q.integer(1, end.durationMs);
        for (int seat = 1; seat <= kSeats; ++seat) {
            q.integer(1 + seat, end.placing[seat]);
            q.integer(5 + seat, end.cardPoints[seat]);
        }
        q.real(10, end.ratingAfter);
        q.blob(11, end.record);
        q.integer(12, id);
        rc = sqlite3_step(q.s);
        if (rc == SQLITE_DONE && sqlite3_changes(db_) != 1) return kNoSuchGame;
        return rc;
    });
}

// Only a playing row changes; a finished, left or unknown one changes nothing, and the call still
// returns true.
bool History::leaveGame(GameId id) {
    return write([&] {
        Stmt q;
        int rc = q.prepare(db_, "UPDATE game SET status=2 WHERE id=? AND status=0");
        if (rc != SQLITE_OK) return rc;
        q.integer(1, id);
        return sqlite3_step(q.s);
    });
}

// Every playing row, rated or not, becomes left in one statement.
bool History::discardUnfinished() {
    return write([&] { return sqlite3_exec(db_, "UPDATE game SET status=2 WHERE status=0", nullptr, nullptr, nullptr); });
}

// Only unrated playing rows are offered, the highest id first. No such row gives an empty optional
// and no error.
ReadResult<std::optional<StoredGame>> History::loadUnfinished() {
    std::optional<StoredGame> found;
    std::optional<ReadError> error = read([&] {
        Stmt q;
        const std::string sql =
            std::string("SELECT ") + kColumns + " FROM game WHERE status=0 AND rated=0 ORDER BY id DESC LIMIT 1";
        int rc = q.prepare(db_, sql.c_str());
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(q.s);
        if (rc == SQLITE_ROW) {
            found = readGame(q.s);
            rc = SQLITE_DONE;
        }
        return rc;
    });
    if (error) return {{}, std::move(error)};
    return {std::move(found), std::nullopt};
}

// Visits finished rows in id order until visit returns false; the count includes the row that
// stopped it and comes back with the error too, counting the rows read before it.
ReadResult<std::size_t> History::forEachFinished(const std::function<bool(const StoredGame&)>& visit) {
    std::size_t visited = 0;
    std::optional<ReadError> error = read([&] {
        Stmt q;
        const std::string sql = std::string("SELECT ") + kColumns + " FROM game WHERE status=1 ORDER BY id";
        int rc = q.prepare(db_, sql.c_str());
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
            ++visited;
            // Stopping early is returned as DONE, so read() counts it as success.
            if (!visit(readGame(q.s))) return SQLITE_DONE;
        }
        return rc;
    });
    return {visited, std::move(error)};
}

// Summaries leave out the record; on an error the rows read so far are dropped.
ReadResult<std::vector<GameSummary>> History::finishedGames() {
    std::vector<GameSummary> games;
    std::optional<ReadError> error = read([&] {
        Stmt q;
        const std::string sql = std::string("SELECT ") + kSummaryColumns + " FROM game WHERE status=1 ORDER BY id";
        int rc = q.prepare(db_, sql.c_str());
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) games.push_back(readSummary(q.s));
        return rc;
    });
    if (error) return {{}, std::move(error)};
    return {std::move(games), std::nullopt};
}

// Any status is loaded; an unknown id gives an empty optional and no error.
ReadResult<std::optional<StoredGame>> History::loadGame(GameId id) {
    std::optional<StoredGame> found;
    std::optional<ReadError> error = read([&] {
        Stmt q;
        const std::string sql = std::string("SELECT ") + kColumns + " FROM game WHERE id=?";
        int rc = q.prepare(db_, sql.c_str());
        if (rc != SQLITE_OK) return rc;
        q.integer(1, id);
        rc = sqlite3_step(q.s);
        if (rc == SQLITE_ROW) {
            found = readGame(q.s);
            rc = SQLITE_DONE;
        }
        return rc;
    });
    if (error) return {{}, std::move(error)};
    return {std::move(found), std::nullopt};
}

std::int64_t History::gameCount(GameStatus status) {
    std::int64_t count = 0;
    const std::optional<ReadError> error = read([&] {
        Stmt q;
        int rc = q.prepare(db_, "SELECT count(*) FROM game WHERE status=?");
        if (rc != SQLITE_OK) return rc;
        q.integer(1, static_cast<int>(status));
        rc = sqlite3_step(q.s);
        if (rc != SQLITE_ROW) return rc;
        count = column(q.s, 0);
        return SQLITE_DONE;
    });
    // -1 stands for any read error, since a count is never negative.
    return error ? -1 : count;
}

// Rated figures count seat 1's games under the given screen name; unrated ones count every unrated
// finished game. Rows come in start order, ties by id, so the streaks follow time.
ReadResult<Statistics> History::statistics(const StatisticsQuery& query) {
    Statistics counted;
    std::optional<ReadError> error = read([&] {
        Stmt q;
        int rc = q.prepare(db_, query.rated
                                    ? "SELECT placing1, points1, rating_after, started, strong_seats FROM game"
                                      " WHERE rated=1 AND status=1 AND name1=? ORDER BY started, id"
                                    : "SELECT placing1, points1, rating_after, started, strong_seats FROM game"
                                      " WHERE rated=0 AND status=1 ORDER BY started, id");
        if (rc != SQLITE_OK) return rc;
        if (query.rated) q.text(1, query.screenName);
        std::int64_t points = 0;
        int streak = 0;
        // Seats 2..4 are the computers.
        constexpr int kComputerSeats = 0b11100;
        while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
            const auto placing = column(q.s, 0);
            const bool won = placing == 1;
            ++counted.games;
            // A placing outside 1..kSeats counts the game but no placing.
            if (placing >= 1 && placing <= kSeats) ++counted.placings[static_cast<std::size_t>(placing)];
            points += column(q.s, 1);
            // Any game not won resets the streak: after won, won, lost, won the best streak is 2
            // and the current one 1.
            streak = won ? streak + 1 : 0;
            counted.wins += won ? 1 : 0;
            if (streak > counted.bestStreak) counted.bestStreak = streak;
            if (query.rated) {
                // A rated game with no rating_after adds no point to the curve.
                if (const auto r = optionalReal(q.s, 2)) counted.ratingOverTime.push_back({column(q.s, 3), *r});
            } else {
                // Only seats 2 to 4 count: 0 means all Normal and 0b11100 all Strong. A mix such
                // as 0b00100, only seat 2 Strong, adds to neither pair, though it counts in games
                // and wins.
                const auto strong = column(q.s, 4) & kComputerSeats;
                if (strong == 0) {
                    ++counted.gamesAgainstNormal;
                    counted.winsAgainstNormal += won ? 1 : 0;
                } else if (strong == kComputerSeats) {
                    ++counted.gamesAgainstStrong;
                    counted.winsAgainstStrong += won ? 1 : 0;
                }
            }
        }
        counted.currentStreak = streak;
        // With no games the share and average keep their defaults rather than dividing by zero.
        if (counted.games > 0) {
            counted.winShare = static_cast<double>(counted.wins) / counted.games;
            counted.averageCardPoints = static_cast<double>(points) / counted.games;
        }
        return rc;
    });
    if (error) return {{}, std::move(error)};
    return {std::move(counted), std::nullopt};
}

// INSERT ... SELECT inserts nothing when the game id is not in the file, and that becomes
// kNoSuchGame; a review with the same key is replaced. The seed is bound as a signed 64-bit
// number, and loadReview casts it the same way so the keys match.
bool History::storeReview(const ReviewKey& key, std::span<const std::uint8_t> encoded) {
    return write([&] {
        Stmt q;
        // Only for a game the file holds; the game's row itself is only read.
        int rc = q.prepare(db_,
                           "INSERT OR REPLACE INTO review(game, seed, evaluator, result)"
                           " SELECT id, ?, ?, ? FROM game WHERE id=?");
        if (rc != SQLITE_OK) return rc;
        q.integer(1, static_cast<std::int64_t>(key.seed));
        q.integer(2, key.evaluatorVersion);
        q.blob(3, encoded);
        q.integer(4, key.game);
        rc = sqlite3_step(q.s);
        return rc == SQLITE_DONE && sqlite3_changes(db_) != 1 ? kNoSuchGame : rc;
    });
}

ReadResult<std::optional<std::vector<std::uint8_t>>> History::loadReview(const ReviewKey& key) {
    std::optional<std::vector<std::uint8_t>> found;
    // db_ is tested here as well as in read(), since the statement is prepared before read() runs.
    if (db_ == nullptr) return {{}, notOpen()};
    Stmt q;
    // A file of version 1 opened only to read has no reviews table: no review, and no damage.
    if (q.prepare(db_, "SELECT result FROM review WHERE game=? AND seed=? AND evaluator=?") != SQLITE_OK) return {};
    std::optional<ReadError> error = read([&] {
        q.integer(1, key.game);
        q.integer(2, static_cast<std::int64_t>(key.seed));
        q.integer(3, key.evaluatorVersion);
        int rc = sqlite3_step(q.s);
        if (rc == SQLITE_ROW) {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(q.s, 0));
            const int size = sqlite3_column_bytes(q.s, 0);
            // An empty or NULL result blob still counts as a review found, with no bytes, unlike a
            // missing row.
            found.emplace();
            if (bytes != nullptr && size > 0) found->assign(bytes, bytes + size);
            rc = SQLITE_DONE;
        }
        return rc;
    });
    if (error) return {{}, std::move(error)};
    return {std::move(found), std::nullopt};
}

// Hands over the notices gathered so far and empties the list, so each notice is given once.
std::vector<Notice> History::takeNotices() { return std::exchange(notices_, {}); }

}  // namespace kez::history
