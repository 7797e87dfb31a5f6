/*
 * Checks the rating maths and the scoreboard built on it. ratingScore turns a RatingRecord's place
 * counts and card points into a floored score, and totalCount sums games with saturation.
 * makeScoreRow bundles both with a name, and rankRows orders rows best first while keeping ties in
 * input order. The fixture test writes one seat file, reads rows back through scoreboardRows, and
 * checks that reading leaves the folder untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/data_files.h"
#include "storage/ratings.h"
#include "storage_test_support.h"

namespace kez::storage {
namespace {

TEST(Ratings, ScoreFollowsTheFormulaAndRoundsDown) {
    struct Case {
        RatingRecord record;
        float rating;
    };
    // Traced from these cases, the score is (1.5 per win + 1 per second + 0.5 per third) divided
    // by games, times cardPoint divided by games, times 100, then floored toward minus infinity.
    // For {2, 1, 1, 0, 30} the weighted sum is 4.5 and 4.5 / 4 = 1.125.
    const Case cases[] = {
        {{2, 1, 1, 0, 30}, 843.0f},     // 1.125 * 7.5 * 100 = 843.75
        {{0, 0, 0, 0, 5000}, 0.0f},     // no games: no division
        {{0, 0, 0, 9, 120}, 0.0f},      // only losses
        {{1, 0, 0, 0, 10}, 1500.0f},    // exact whole number stays
        {{0, 0, 1, 2, 1}, 5.0f},        // (0.5 / 3) * (1 / 3) * 100 = 5.55...
        {{0, 1, 0, 0, -3}, -300.0f},
        {{0, 1, 0, 1, -1}, -25.0f},     // 0.5 * -0.5 * 100
        {{1, 0, 0, 2, -1}, -17.0f},     // 0.5 * -1/3 * 100 = -16.66..., down to -17
        {{32767, 32767, 32767, 32767, 2147483647}, 1228837.0f},  // G counted past 32767
    };
    // The last case divides by all 131068 games, not by the 32767 that totalCount reports: 98301 /
    // 131068 = 0.75, and 0.75 * 2147483647 / 131068 * 100 floors to 1228837.
    for (const auto& c : cases) {
        EXPECT_EQ(ratingScore(c.record), c.rating)
            << c.record.winCount << " " << c.record.secCount << " " << c.record.thirdCount << " "
            << c.record.loseCount << " " << c.record.cardPoint;
    }
}

TEST(Ratings, GameCountStopsAt32767InsteadOfWrapping) {
    // The counts add up to a 16-bit game total that clamps at both ends, so 32767 + 1 stays 32767
    // and -32768 + -32768 stays -32768 instead of wrapping to 0.
    EXPECT_EQ(totalCount({2, 1, 1, 0, 30}), 4);
    EXPECT_EQ(totalCount({32767, 0, 0, 0, 0}), 32767);
    EXPECT_EQ(totalCount({32767, 1, 0, 0, 0}), 32767);
    EXPECT_EQ(totalCount({32767, 32767, 32767, 32767, 0}), 32767);
    EXPECT_EQ(totalCount({-32768, -32768, 0, 0, 0}), -32768);
}

TEST(Ratings, MakeScoreRowCarriesTheComputedValues) {
    // The row keeps the name unchanged and the record as given, beside the score of 843 and the 4
    // games derived from it.
    const ScoreRow row = makeScoreRow("Ann", {2, 1, 1, 0, 30});
    EXPECT_EQ(row.strName, "Ann");
    EXPECT_EQ(row.ratingScore, 843.0f);
    EXPECT_EQ(row.totalCount, 4);
    EXPECT_EQ(row.record, (RatingRecord{2, 1, 1, 0, 30}));
}

TEST(Ratings, RowsRankHighestFirstAndTiesKeepTheirOrder) {
    std::vector<ScoreRow> rows = {
        makeScoreRow("Ann", {0, 0, 0, 0, 0}),   // 0
        makeScoreRow("Bo", {1, 0, 0, 0, 10}),   // 1500
        makeScoreRow("Cy", {0, 0, 0, 3, 50}),   // 0
        makeScoreRow("Marco*", {2, 1, 1, 0, 30}),  // 843
        makeScoreRow("Talia*", {1, 0, 0, 0, 10}),  // 1500
        makeScoreRow("Omar*", {0, 0, 0, 0, 0}),    // 0
    };
    // Rows are sorted by ratingScore, highest first, and equal scores keep their input order. So
    // Bo stays ahead of Talia* at 1500, and Ann, Cy and Omar* keep their order at 0, since Cy's
    // three losses score no lower than no games at all.
    rankRows(rows);
    std::vector<std::string> order;
    for (const auto& r : rows) {
        order.push_back(r.strName);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Bo", "Talia*", "Marco*", "Ann", "Cy", "Omar*"}));
}

// Enough rows that an unstable sort would reorder ties (small inputs are sorted by insertion,
// which happens to be stable).
TEST(Ratings, TiesKeepTheirOrderInALongList) {
    const RatingRecord high{1, 0, 0, 0, 10};
    const RatingRecord middle{0, 1, 0, 0, 1};
    const RatingRecord zero{};
    std::vector<ScoreRow> rows;
    // Every third row shares a record: i % 3 == 0 scores 0, 1 scores 100 (one second, one game,
    // one card point) and 2 scores 1500, which gives twenty tied rows per score.
    for (int i = 0; i < 60; ++i) {
        rows.push_back(makeScoreRow(std::to_string(i), i % 3 == 0 ? zero : i % 3 == 1 ? middle : high));
    }
    rankRows(rows);
    std::vector<std::string> expected;
    // The expected order is the 1500 group, then 100, then 0, each in rising index.
    for (const int group : {2, 1, 0}) {
        for (int i = group; i < 60; i += 3) {
            expected.push_back(std::to_string(i));
        }
    }
    std::vector<std::string> order;
    for (const auto& r : rows) {
        order.push_back(r.strName);
    }
    EXPECT_EQ(order, expected);
}

using Scoreboard = testing::ProgramFolder;

TEST_F(Scoreboard, RowsComeFromTheFilesNamesFirstThenSeatsWithAStar) {
    SeatRatings seats{};
    seats[1] = {2, 1, 1, 0, 30};
    seats[2] = {0, 0, 0, 1, 0};
    seats[3] = {1, 0, 0, 0, 10};
    seats[4] = {0, 1, 0, 0, 4};
    // Only Bo's seat file is written. Ann has none, so her row must read as an empty record.
    ASSERT_TRUE(writeSeatRatings(folder, "Bo", seats).ok());

    const std::array<std::string, 5> setupName = {"", "Bo", "Marco", "Talia", "Omar"};
    // Rows come from the screen names first, then seats 2 to 4, named from setupName with a star.
    // Bo's row carries seat 1 of the file just written, and setupName[0] never appears.
    const auto rows = scoreboardRows(folder, {"Ann", "Bo"}, setupName);
    ASSERT_EQ(rows.size(), 5u);
    const std::string names[] = {"Ann", "Bo", "Marco*", "Talia*", "Omar*"};
    const RatingRecord records[] = {{}, seats[1], seats[2], seats[3], seats[4]};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].strName, names[i]);
        EXPECT_EQ(rows[i].record, records[i]) << names[i];
        EXPECT_EQ(rows[i].ratingScore, ratingScore(records[i]));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "Ann.up")) << "reading creates no file";
}

}  // namespace
}  // namespace kez::storage
