#include "game_keeper.h"

#include <algorithm>

#include "storage/ratings.h"

namespace kez::history {

namespace {

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The rated player's rating is worked out from the tally of seat 1, as the scoreboard does.
double ratingOf(const RatingRecord& r) {
    return storage::ratingScore({r.winCount, r.secCount, r.thirdCount, r.loseCount, r.cardPoint});
}

}  // namespace

GameKeeper::GameKeeper(History& history, Hooks hooks) : history_(history), hooks_(std::move(hooks)) {
    // A file that cannot be read offers nothing; the history tells why through its notices
    // (a damaged one is set aside, as a store would).
    if (auto stored = history_.loadUnfinished().value; stored && !heldElsewhere(stored->id)) unfinished_ = stored->id;
}

template <typename Work>
auto GameKeeper::timed(Work&& work) {
    const auto begin = std::chrono::steady_clock::now();
    auto result = work();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    longestStoreMs_ = std::max(longestStoreMs_, ms);
    totalStoreMs_ += ms;
    ++storeCount_;
    if (hooks_.afterStore) hooks_.afterStore();
    return result;
}

void GameKeeper::hold(std::optional<GameId> id) {
    if (held_ == id) return;
    held_ = id;
    if (hooks_.holding) hooks_.holding(id);
}

void GameKeeper::letGo() {
    due_ = false;
    id_.reset();
    hold(std::nullopt);
}

void GameKeeper::started(const GameState& state) {
    // A game still being kept when another starts was replaced.
    if (keepingGame()) left();
    letGo();
    recorder_.started(state);
    if (!keeping_) {
        recorder_.clear();
        return;
    }
    // A new game discards the unfinished one of an earlier run.
    if (unfinished_) {
        timed([&] { return history_.leaveGame(*unfinished_); });
        unfinished_.reset();
    }
    rated_ = state.ratedMode == 1;
    ratingBefore_ = rated_ ? std::optional<double>(ratingOf(state.seatTally[1])) : std::nullopt;
    GameStart start;
    start.startedAt = secondsNow();
    start.rated = rated_;
    // A rated game is always played Normal.
    start.strongSeats = !rated_ && hooks_.strongSeats ? hooks_.strongSeats() : 0;
    for (int seat = 1; seat <= kSeatCount; ++seat) start.names[seat] = state.playerName[seat];
    start.ratingBefore = ratingBefore_;
    start.record = record::encodeRecord(recorder_.record());
    whole_ = start.record;
    startedAt_ = std::chrono::steady_clock::now();
    id_ = timed([&] { return history_.startGame(start); });
    if (id_) hold(id_);
}

void GameKeeper::beforeDecision() {
    if (!keepingGame()) return;
    // Before the next decision is added the record is whole: every draw of the decisions in it
    // is in it too, so it replays.
    whole_ = record::encodeRecord(recorder_.record());
    if (due_ && !hooks_.schedule) {
        due_ = false;
        timed([&] { return history_.storeTurn(*id_, whole_); });
    }
}

void GameKeeper::due() {
    if (!keepingGame()) return;
    due_ = true;
    if (hooks_.schedule) hooks_.schedule();
}

void GameKeeper::humanAction(HumanAction action, Card card) {
    beforeDecision();
    recorder_.humanAction(action, card);
    due();
}

void GameKeeper::computerMove(Seat seat, const ComputerMove& move) {
    beforeDecision();
    recorder_.computerMove(seat, move);
    due();
}

void GameKeeper::drawn(Card card) {
    recorder_.drawn(card);
    due();
}

void GameKeeper::flush() {
    if (!due_) return;
    due_ = false;
    if (!keepingGame()) return;
    timed([&] {
        // In the middle of a decision (a take waiting out its pause before the cards are drawn)
        // the record lacks draws its last decision will make, and would not replay: the record
        // before that decision is stored instead.
        const bool whole = record::replayRecord(recorder_.record()).faithful;
        return history_.storeTurn(*id_, whole ? record::encodeRecord(recorder_.record()) : whole_);
    });
}

void GameKeeper::ended(const GameState& state) {
    if (!keepingGame()) {
        recorder_.ended(state);
        return;
    }
    recorder_.ended(state);
    GameEnd end;
    end.durationMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt_)
                         .count();
    end.placing = recorder_.results().placing;
    end.cardPoints = recorder_.results().cardPoints;
    if (rated_) end.ratingAfter = ratingOf(state.seatTally[1]);
    end.record = record::encodeRecord(recorder_.record());
    const GameId id = *id_;
    timed([&] { return history_.finishGame(id, end); });
    letGo();
}

void GameKeeper::left() {
    if (keepingGame()) timed([&] { return history_.leaveGame(*id_); });
    letGo();
    recorder_.clear();
}

std::optional<ResumedGame> GameKeeper::resume(int* setAside) {
    for (;;) {
        std::optional<StoredGame> stored = timed([&] { return history_.loadUnfinished(); }).value;
        if (!stored || heldElsewhere(stored->id)) {
            unfinished_.reset();
            return std::nullopt;
        }
        const record::DecodedRecord decoded = record::decodeRecord(stored->end.record);
        ResumedGame out;
        out.id = stored->id;
        out.strongSeats = stored->start.strongSeats;
        if (decoded.ok()) out.replay = record::replayRecord(decoded.record);
        if (!decoded.ok() || !out.replay.faithful || out.replay.ended || out.replay.state.gameOver) {
            // Not a game that can go on; the next older one may be.
            if (setAside != nullptr) ++*setAside;
            if (!timed([&] { return history_.leaveGame(stored->id); })) {
                unfinished_.reset();
                return std::nullopt;
            }
            continue;
        }
        letGo();
        // The replay starts every tally from nothing; an unrated game's tallies are its own.
        recorder_.continueFrom(decoded.record, {});
        whole_ = stored->end.record;
        id_ = stored->id;
        hold(id_);
        rated_ = stored->start.rated;
        ratingBefore_ = stored->start.ratingBefore;
        // The time it lay unfinished is not play: the game's length counts from here on.
        startedAt_ = std::chrono::steady_clock::now();
        unfinished_.reset();
        return out;
    }
}

}  // namespace kez::history
