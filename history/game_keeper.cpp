#include "game_keeper.h"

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

void GameKeeper::started(const GameState& state) {
    // A new game discards the one that could have been resumed, and one left unfinished here.
    history_.discardUnfinished();
    recorder_.started(state);
    id_.reset();
    startedAt_ = std::chrono::steady_clock::now();
    earlierMs_ = 0;
    rated_ = state.ratedMode == 1;
    ratingBefore_ = rated_ ? std::optional<double>(ratingOf(state.seatTally[1])) : std::nullopt;
    GameStart start;
    start.startedAt = secondsNow();
    start.rated = rated_;
    start.strongSeats = rated_ ? 0 : strongSeats_;  // a rated game is always played Normal
    for (int seat = 1; seat <= kSeatCount; ++seat) start.names[seat] = state.playerName[seat];
    start.ratingBefore = ratingBefore_;
    start.record = record::encodeRecord(recorder_.record());
    id_ = history_.startGame(start);
}

void GameKeeper::storeSoFar() {
    // Before the next action is added the record is whole: every draw of the actions in it
    // is in it too, so it replays.
    if (id_ && recorder_.hasGame() && !recorder_.gameEnded())
        history_.storeTurn(*id_, record::encodeRecord(recorder_.record()));
}

void GameKeeper::humanAction(HumanAction action, Card card) {
    storeSoFar();
    recorder_.humanAction(action, card);
}

void GameKeeper::computerMove(Seat seat, const ComputerMove& move) {
    storeSoFar();
    recorder_.computerMove(seat, move);
}

void GameKeeper::drawn(Card card) { recorder_.drawn(card); }

void GameKeeper::ended(const GameState& state) {
    if (!recorder_.hasGame() || recorder_.gameEnded()) return;
    recorder_.ended(state);
    if (!id_) return;
    GameEnd end;
    end.durationMs = earlierMs_ + std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - startedAt_).count();
    end.placing = recorder_.results().placing;
    end.cardPoints = recorder_.results().cardPoints;
    if (rated_) end.ratingAfter = ratingOf(state.seatTally[1]);
    end.record = record::encodeRecord(recorder_.record());
    history_.finishGame(*id_, end);
    id_.reset();
}

void GameKeeper::left() {
    if (id_) history_.leaveGame(*id_);
    id_.reset();
    recorder_.clear();
}

std::optional<ResumedGame> GameKeeper::resume() {
    for (;;) {
        const std::optional<StoredGame> stored = history_.loadUnfinished();
        if (!stored) return std::nullopt;
        const record::DecodedRecord decoded = record::decodeRecord(stored->start.record);
        ResumedGame out;
        out.id = stored->id;
        if (decoded.ok()) out.replay = record::replayRecord(decoded.record);
        if (!decoded.ok() || !out.replay.faithful || out.replay.ended) {
            // Not a game that can go on; the next older one may be.
            if (!history_.leaveGame(stored->id)) return std::nullopt;
            continue;
        }
        // The replay starts every tally from nothing; an unrated game's tallies are its own.
        recorder_.continueFrom(decoded.record, {});
        id_ = stored->id;
        rated_ = false;
        ratingBefore_.reset();
        startedAt_ = std::chrono::steady_clock::now();
        earlierMs_ = stored->end.durationMs;
        return out;
    }
}

}  // namespace kez::history
