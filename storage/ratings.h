#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/records.h"

namespace kez::storage {

// The game count of a record. The sum of four 16-bit counts can pass 32767; it stops there
// instead of wrapping to a negative count (and at -32768 for counts a tampered file made
// negative).
std::int16_t totalCount(const RatingRecord& record);

// Int(((1.5 W + S + 0.5 T) / G) * (C / G) * 100) worked out in double precision and held as a
// float, with G the exact sum of the four counts; 0 when G is 0. Int rounds down, also below 0.
float ratingScore(const RatingRecord& record);

struct ScoreRow {
    std::string strName;
    RatingRecord record;
    float ratingScore = 0.0f;
    std::int16_t totalCount = 0;
};

ScoreRow makeScoreRow(std::string strName, const RatingRecord& record);

// One row per screen name in list order, then seats 2, 3, 4 named by setupName[seat] followed
// by "*", each from its rating file.
std::vector<ScoreRow> scoreboardRows(const std::filesystem::path& folder,
                                     const std::vector<std::string>& screenNames,
                                     const std::array<std::string, 5>& setupName);

// Highest rating first; rows of equal rating keep the order they came in.
void rankRows(std::vector<ScoreRow>& rows);

}  // namespace kez::storage
