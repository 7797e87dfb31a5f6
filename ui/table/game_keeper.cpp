#include "ui/table/game_keeper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTimer>

#include <algorithm>
#include <ctime>

#include "record/game_record.h"
#include "record/replay.h"
#include "storage/ratings.h"

namespace kez::ui {

namespace {

double ratingOf(const RatingRecord& r) {
    storage::RatingRecord s;
    s.winCount = r.winCount;
    s.secCount = r.secCount;
    s.thirdCount = r.thirdCount;
    s.loseCount = r.loseCount;
    s.cardPoint = r.cardPoint;
    return static_cast<double>(storage::ratingScore(s));
}

QString pathText(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }

}  // namespace

GameKeeper::GameKeeper(const std::filesystem::path& dataFolder, QObject* parent)
    : QObject(parent), dataFolder_(dataFolder), pending_(new QTimer(this)) {
    pending_->setSingleShot(true);
    pending_->setInterval(0);
    connect(pending_, &QTimer::timeout, this, &GameKeeper::storeNow);
    history_ = std::make_unique<history::History>(dataFolder / kFileName);
    if (auto stored = history_->loadUnfinished(); stored && !playedElsewhere(stored->id)) unfinished_ = stored->id;
    // Told once the window that shows them exists: tellNotices() runs again at the first store.
}

GameKeeper::~GameKeeper() = default;

std::filesystem::path GameKeeper::lockFile(history::GameId id) const {
    return dataFolder_ / ("history-game-" + std::to_string(id) + ".lock");
}

void GameKeeper::holdGame(history::GameId id) {
    held_ = std::make_unique<QLockFile>(pathText(lockFile(id)));
    // Where no lock can be made (a read-only folder) the game is simply not guarded.
    if (!held_->tryLock(0)) held_.reset();
}

bool GameKeeper::playedElsewhere(history::GameId id) const {
    if (held_ != nullptr && held_->fileName() == pathText(lockFile(id))) return false;  // this copy's own
    QLockFile probe(pathText(lockFile(id)));
    if (probe.tryLock(0)) return false;  // released on leaving this scope
    return probe.error() == QLockFile::LockFailedError;
}

template <typename Work>
auto GameKeeper::timed(Work&& work) {
    QElapsedTimer clock;
    clock.start();
    auto result = work();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    longestStoreMs_ = std::max(longestStoreMs_, ms);
    totalStoreMs_ += ms;
    ++storeCount_;
    tellNotices();
    return result;
}

void GameKeeper::tellNotices() {
    for (const history::Notice& notice : history_->takeNotices())
        if (tell) tell(noticeText(notice));
}

QString GameKeeper::noticeText(const history::Notice& notice) {
    const QString file = pathText(notice.file.filename());
    const QString folder = pathText(notice.file.parent_path());
    switch (notice.kind) {
        case history::Notice::Kind::FileSetAside:
            //: %1 the history file's name, %2 the name it was kept under, %3 their folder.
            return tr("The history file \"%1\" could not be used. It was kept as \"%2\" in the folder \"%3\" and a new "
                      "history was started.")
                .arg(file, pathText(notice.setAsideAs.filename()), folder);
        case history::Notice::Kind::CannotSave:
            //: %1 the history file's name, %2 its folder.
            return tr("The history of your games cannot be saved in the file \"%1\" in the folder \"%2\". You can "
                      "play on; the games are not remembered.")
                .arg(file, folder);
        case history::Notice::Kind::CannotRead:
            //: %1 the history file's name, %2 its folder.
            return tr("The history file \"%1\" in the folder \"%2\" could not be read.").arg(file, folder);
    }
    return {};
}

void GameKeeper::started(const GameState& state) {
    pending_->stop();
    // A game still being kept when another starts was replaced.
    if (keepingGame()) leave();
    recorder_.started(state);
    game_.reset();
    if (!keeping_) {
        recorder_.clear();
        return;
    }
    // A new game discards the unfinished one of an earlier run.
    if (unfinished_) {
        timed([&] { return history_->leaveGame(*unfinished_); });
        unfinished_.reset();
    }
    rated_ = state.ratedMode == 1;
    ratingBefore_ = rated_ ? std::optional<double>(ratingOf(state.seatTally[1])) : std::nullopt;
    history::GameStart start;
    start.startedAt = static_cast<std::int64_t>(std::time(nullptr));
    start.rated = rated_;
    start.strongSeats = !rated_ && strongSeats ? strongSeats() : 0;
    for (int seat = 1; seat <= kSeatCount; ++seat) start.names[seat] = state.playerName[seat];
    start.ratingBefore = ratingBefore_;
    start.record = record::encodeRecord(recorder_.record());
    whole_ = start.record;
    startedAt_ = std::chrono::steady_clock::now();
    game_ = timed([&] { return history_->startGame(start); });
    if (game_) holdGame(*game_);
}

void GameKeeper::keepWhole() {
    // Before the next decision is added the record is whole: every draw of the decisions in
    // it is in it too.
    if (keepingGame()) whole_ = record::encodeRecord(recorder_.record());
}

void GameKeeper::humanAction(HumanAction step, Card card) {
    keepWhole();
    recorder_.humanAction(step, card);
    schedule();
}

void GameKeeper::computerMove(Seat seat, const ComputerMove& move) {
    keepWhole();
    recorder_.computerMove(seat, move);
    schedule();
}

void GameKeeper::drawn(Card card) {
    recorder_.drawn(card);
    schedule();
}

void GameKeeper::schedule() {
    if (keepingGame()) pending_->start();
}

void GameKeeper::storeNow() {
    if (!keepingGame()) return;
    timed([&] {
        // In the middle of a decision (a take waiting out its pause before the cards are drawn)
        // the record lacks draws its last decision will make, and would not replay: the record
        // before that decision is stored instead.
        const bool whole = record::replayRecord(recorder_.record()).faithful;
        return history_->storeTurn(*game_, whole ? record::encodeRecord(recorder_.record()) : whole_);
    });
}

void GameKeeper::flush() {
    if (!pending_->isActive()) return;
    pending_->stop();
    storeNow();
}

void GameKeeper::ended(const GameState& state) {
    pending_->stop();
    if (!keepingGame()) {
        recorder_.ended(state);
        return;
    }
    recorder_.ended(state);
    history::GameEnd end;
    end.durationMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt_)
                         .count();
    const record::SeatResults& results = recorder_.results();
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        end.placing[seat] = results.placing[seat];
        end.cardPoints[seat] = results.cardPoints[seat];
    }
    if (rated_) end.ratingAfter = ratingOf(state.seatTally[1]);
    end.record = record::encodeRecord(recorder_.record());
    const history::GameId id = *game_;
    timed([&] { return history_->finishGame(id, end); });
    held_.reset();
}

void GameKeeper::leave() {
    pending_->stop();
    if (keepingGame()) timed([&] { return history_->leaveGame(*game_); });
    game_.reset();
    held_.reset();
    recorder_.clear();
}

std::optional<history::StoredGame> GameKeeper::loadUnfinished() {
    auto stored = timed([&] { return history_->loadUnfinished(); });
    if (stored && playedElsewhere(stored->id)) stored.reset();
    unfinished_ = stored ? std::optional<history::GameId>(stored->id) : std::nullopt;
    return stored;
}

void GameKeeper::resumed(const history::StoredGame& stored, const record::GameRecord& record,
                         const std::array<RatingRecord, kSeatCount + 1>& tallyAtStart) {
    pending_->stop();
    recorder_.continueFrom(record, tallyAtStart);
    whole_ = stored.end.record;
    game_ = stored.id;
    holdGame(stored.id);
    rated_ = stored.start.rated;
    ratingBefore_ = stored.start.ratingBefore;
    // The time it lay unfinished is not play: the game's length counts from here on.
    startedAt_ = std::chrono::steady_clock::now();
    unfinished_.reset();
}

void GameKeeper::dropUnfinished() {
    if (unfinished_) timed([&] { return history_->leaveGame(*unfinished_); });
    unfinished_.reset();
}

}  // namespace kez::ui
