#pragma once
// The review of a past game: at each decision of the person (seat 1) the evaluator estimates
// the chance of winning the game (placing first) after the move made and after every other
// move the rules allowed, and marks the moves that cost the most. It works from the
// observation the seat had then, never from the true hidden cards: the other hands and the
// deck are dealt again many times in the ways the public history allows, and each deal is
// played out with the card choice, as the Strong player does when it thinks.
//
// A review is deterministic for a given record, seed and options (no clock, no shared random
// source), so a review kept in the history file is the review the player would get again.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ai/observation.h"
#include "record/game_record.h"

namespace kez::review {

// A move that costs at least this many percentage points of the chance of winning is an
// inaccuracy, at least kMistakePoints a mistake. The window shows both.
inline constexpr double kInaccuracyPoints = 10.0;
inline constexpr double kMistakePoints = 20.0;

// Raised whenever the evaluator changes in a way that changes its figures: a review kept under
// another version is not shown as if this one had made it.
inline constexpr std::uint32_t kEvaluatorVersion = 1;

struct ReviewOptions {
    std::uint64_t seed = 1;
    // Deals of the unseen cards per decision; every move of the decision is played out on the
    // same deals, so the differences between moves are not the luck of different deals.
    // At 1000 deals a chance is within about 1.6 percentage points (one standard error; a
    // difference between two moves much closer), and a game takes about 0.3 s of one core,
    // the longest of 200 self-play games about 3 s.
    int deals = 1000;
    // Bit k set: seat k was played by the Strong player (the history file's strong_seats). Such
    // a seat's moves tell nothing of its hand, while a seat of the card choice shows by each
    // move what it did not hold.
    std::uint8_t strongSeats = 0;
};

enum class Verdict : std::uint8_t { Good, Inaccuracy, Mistake };

// A move and how often the seat won after it.
struct MoveChance {
    std::vector<Card> cards;  // in laying order; empty: taking from the deck (the penalty if one is pending)
    std::uint32_t wins = 0;   // deals the seat placed first in, out of the decision's deals
    friend bool operator==(const MoveChance&, const MoveChance&) = default;
};

// One turn of seat 1.
struct Decision {
    std::size_t firstAction = 0;  // the turn's actions in the record: [firstAction, lastAction]
    std::size_t lastAction = 0;
    std::int16_t penalty = 0;     // the penalty pending when the turn began
    // No seat had placed first yet: winning was still open. Once another seat has won, every
    // move's chance is 0 and no deals are made.
    bool winOpen = true;
    std::uint32_t deals = 0;
    std::vector<MoveChance> moves;  // every move allowed, the one made among them; never empty
    std::size_t made = 0;           // index into moves

    // The first of the moves with the most wins.
    std::size_t best() const;
    double chanceOf(std::size_t move) const;  // 0..1
    double chanceBefore() const { return chanceOf(best()); }  // with the best move still to make
    double chanceAfter() const { return chanceOf(made); }
    double costPoints() const { return 100.0 * (chanceBefore() - chanceAfter()); }
    Verdict verdict() const;
    // A turn with one move allowed (taking, holding nothing that fits) is no decision, and
    // neither is a turn after another seat has won: both are kept for the chart of the
    // chances but not counted in the summary.
    bool forced() const { return moves.size() < 2; }
    bool counts() const { return !forced() && winOpen; }
    friend bool operator==(const Decision&, const Decision&) = default;
};

struct ReviewSummary {
    int decisions = 0;  // turns with a choice while winning was open (Decision::counts)
    int inaccuracies = 0;
    int mistakes = 0;
    double averageCost = 0;  // percentage points per decision
    double totalCost = 0;
};

struct ReviewResult {
    std::uint64_t seed = 0;
    std::uint32_t evaluatorVersion = kEvaluatorVersion;
    std::vector<Decision> decisions;  // every turn of seat 1 in order

    ReviewSummary summary() const;
    friend bool operator==(const ReviewResult&, const ReviewResult&) = default;
};

// done of total decisions evaluated; called from the reviewing thread.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// The review of a whole record. nullopt when `cancel` was set before it was complete, or when
// the record does not replay: nothing half-made is ever returned. Safe to run on a thread of
// its own while the caller holds on to `record`.
std::optional<ReviewResult> reviewGame(const record::GameRecord& record, const ReviewOptions& options,
                                       const Progress& progress = {}, const std::atomic<bool>* cancel = nullptr);

// Seat 1 at the start of each of its turns, as it saw the table then: the public history up
// to that moment comes from following the replay move by move, the hidden cards only as
// counts. Empty when the record does not replay. Exposed so that tests can hold the
// evaluator to what the seat could see.
struct SeatView {
    std::size_t firstAction = 0;
    Observation seen;
};
std::vector<SeatView> seatViews(const record::GameRecord& record, std::uint8_t strongSeats);

// One decision judged from an observation alone. `made` is the move made, in laying order;
// `ordinal` (the decision's place in the game) seeds the deals, so that equal observations
// at the same point give equal judgements whatever the hidden cards were.
Decision evaluateDecision(const Observation& seen, const std::vector<Card>& made, std::size_t ordinal,
                          const ReviewOptions& options, const std::atomic<bool>* cancel = nullptr);

// The review as bytes for the history file, and back. The bytes come from a file and are
// not trusted: anything damaged, inconsistent or of another version is refused whole.
std::vector<std::uint8_t> encodeReview(const ReviewResult& review);

enum class ReviewError : std::uint8_t {
    None,
    Truncated,
    NotAReview,
    OtherVersion,  // another encoding version
    BadChecksum,
    BadValue,      // a count, card or index that cannot be
    TrailingBytes,
};
std::string_view reviewErrorText(ReviewError error);

struct DecodedReview {
    ReviewError error = ReviewError::None;
    ReviewResult review;
    bool ok() const { return error == ReviewError::None; }
};
DecodedReview decodeReview(std::span<const std::uint8_t> bytes);

// Whether a decoded review can belong to this record: its turns lie where the record has
// turns of seat 1, and the moves made are the record's. A review that fails this is not
// shown for the record.
bool reviewFits(const ReviewResult& review, const record::GameRecord& record);

}  // namespace kez::review
