#include "kept_review.h"

#include <algorithm>

namespace kez::review {

history::ReviewKey reviewKey(history::GameId game, const ReviewOptions& options) {
    return {game, options.seed, kEvaluatorVersion};
}

namespace {

std::optional<ReviewResult> checked(const std::optional<std::vector<std::uint8_t>>& bytes,
                                    const record::GameRecord& record, const ReviewOptions& options) {
    if (!bytes) return std::nullopt;
    DecodedReview decoded = decodeReview(*bytes);
    if (!decoded.ok()) return std::nullopt;
    // A row whose bytes say another seed or evaluator than its key was written by nothing of
    // ours: refused like any other damage.
    if (decoded.review.seed != options.seed || decoded.review.evaluatorVersion != kEvaluatorVersion) return std::nullopt;
    if (!reviewFits(decoded.review, record)) return std::nullopt;
    // Made with other deals, it is another review (coarser or finer); it is made again.
    for (const Decision& d : decoded.review.decisions)
        if (d.winOpen && d.deals != static_cast<std::uint32_t>(std::max(1, options.deals))) return std::nullopt;
    return std::move(decoded.review);
}

}  // namespace

history::ReadResult<std::optional<ReviewResult>> loadKeptReview(history::History& history, history::GameId game,
                                                                const record::GameRecord& record,
                                                                const ReviewOptions& options) {
    history::ReadResult<std::optional<std::vector<std::uint8_t>>> bytes = history.loadReview(reviewKey(game, options));
    if (bytes.error) return {{}, std::move(bytes.error)};
    return {checked(bytes.value, record, options), std::nullopt};
}

bool keepReview(history::History& history, history::GameId game, const ReviewResult& review) {
    history::ReviewKey key{game, review.seed, review.evaluatorVersion};
    return history.storeReview(key, encodeReview(review));
}

std::optional<ReviewResult> reviewAndKeep(history::History& history, history::GameId game,
                                          const record::GameRecord& record, const ReviewOptions& options,
                                          const Progress& progress, const std::atomic<bool>* cancel) {
    // A file that cannot be read has no review to offer; keeping the new one meets its trouble
    // as any store does.
    history::ReadResult<std::optional<ReviewResult>> kept = loadKeptReview(history, game, record, options);
    if (kept.value.has_value()) return std::move(kept.value);
    std::optional<ReviewResult> review = reviewGame(record, options, progress, cancel);
    // A review that was cancelled or failed is nothing to keep; one that was completed is
    // kept even if the player cancels in the moment after.
    if (review) keepReview(history, game, *review);
    return review;
}

}  // namespace kez::review
