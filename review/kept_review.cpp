#include "kept_review.h"

namespace kez::review {

history::ReviewKey reviewKey(history::GameId game, const ReviewOptions& options) {
    return {game, options.seed, kEvaluatorVersion};
}

std::optional<ReviewResult> loadKeptReview(history::History& history, history::GameId game,
                                           const record::GameRecord& record, const ReviewOptions& options) {
    const std::optional<std::vector<std::uint8_t>> bytes = history.loadReview(reviewKey(game, options));
    if (!bytes) return std::nullopt;
    DecodedReview decoded = decodeReview(*bytes);
    if (!decoded.ok()) return std::nullopt;
    // A row whose bytes say another seed or evaluator than its key was written by nothing of
    // ours: refused like any other damage.
    if (decoded.review.seed != options.seed || decoded.review.evaluatorVersion != kEvaluatorVersion) return std::nullopt;
    if (!reviewFits(decoded.review, record)) return std::nullopt;
    return std::move(decoded.review);
}

bool keepReview(history::History& history, history::GameId game, const ReviewResult& review) {
    history::ReviewKey key{game, review.seed, review.evaluatorVersion};
    return history.storeReview(key, encodeReview(review));
}

}  // namespace kez::review
