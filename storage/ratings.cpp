/*
 * Derives scoreboard figures from rating records: a saturated game count, a score from placings
 * and card points, and rows read from the rating files of the screen names and computer seats,
 * ranked by score.
 */
#include "storage/ratings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "storage/data_files.h"

namespace kez::storage {
namespace {

std::int32_t gameCount(const RatingRecord& r) {
    // Four 16-bit counts sum in 32 bits without overflow, the widest sum being 4 × 32767.
    return std::int32_t{r.winCount} + r.secCount + r.thirdCount + r.loseCount;
}

}  // namespace

std::int16_t totalCount(const RatingRecord& record) {
    // For example, 20000 wins and 20000 losses sum to 40000 and show as 32767.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(gameCount(record),
                                                              std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

float ratingScore(const RatingRecord& record) {
    const std::int32_t g = gameCount(record);
    if (g == 0) {
        return 0.0f;
    }
    const double games = g;
    const double placings = 1.5 * record.winCount + record.secCount + 0.5 * record.thirdCount;
    // With W=2, S=1, T=0, L=1 and C=100: G=4 and placings=4, so (4/4) × (100/4) × 100 = 2500.
    // floor takes a score of -12.5 to -13.
    return static_cast<float>(std::floor((placings / games) * (record.cardPoint / games) * 100.0));
}

ScoreRow makeScoreRow(std::string strName, const RatingRecord& record) {
    return {std::move(strName), record, ratingScore(record), totalCount(record)};
}

std::vector<ScoreRow> scoreboardRows(const std::filesystem::path& folder,
                                     const std::vector<std::string>& screenNames,
                                     const std::array<std::string, 5>& setupName) {
    std::vector<ScoreRow> rows;
    // The three extra rows are one per computer seat, 2..4.
    rows.reserve(screenNames.size() + 3);
    for (const auto& name : screenNames) {
        rows.push_back(makeScoreRow(name, readRatingFile(folder, name)));
    }
    for (int seat = kFirstComputerSeat; seat <= kLastSeat; ++seat) {
        rows.push_back(makeScoreRow(setupName[static_cast<std::size_t>(seat)] + "*",
                                    readComputerRating(folder, seat)));
    }
    return rows;
}

void rankRows(std::vector<ScoreRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ScoreRow& a, const ScoreRow& b) { return a.ratingScore > b.ratingScore; });
}

}  // namespace kez::storage
