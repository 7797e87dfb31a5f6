#pragma once
// Reviews kept in the history file, so that opening a reviewed game again shows its review at
// once. History is used by one thread at a time: the window loads and keeps on its own thread
// and runs reviewGame (review.h) on another, keeping only a review that was completed.
#include <optional>

#include "history/history.h"
#include "review.h"

namespace kez::review {

// The key a review with these options is kept under.
history::ReviewKey reviewKey(history::GameId game, const ReviewOptions& options);

// The review kept for this game and these options, checked: it decodes, it was made by this
// evaluator version with this seed and number of deals, and it fits the record. nullopt otherwise (none kept, or
// damaged: a damaged review is never shown; a new review then replaces it). The error when the
// file itself could not be read.
history::ReadResult<std::optional<ReviewResult>> loadKeptReview(history::History& history, history::GameId game,
                                                                const record::GameRecord& record,
                                                                const ReviewOptions& options);

// Keeps a completed review. Nothing else ever writes one, so a cancelled or failed review
// (reviewGame's nullopt) leaves the file as it was.
bool keepReview(history::History& history, history::GameId game, const ReviewResult& review);

// The kept review if there is a good one, else a new review, kept once it is complete. All of
// it on the calling thread, which must be the one using `history`: a worker thread opens a
// History of its own on the same file (writers wait for each other). nullopt when cancelled
// or the record does not replay, and then nothing has been written.
std::optional<ReviewResult> reviewAndKeep(history::History& history, history::GameId game,
                                          const record::GameRecord& record, const ReviewOptions& options,
                                          const Progress& progress = {}, const std::atomic<bool>* cancel = nullptr);

}  // namespace kez::review
