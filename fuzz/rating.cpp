/*
 * Feeds any bytes to the rating record decoder and checks the record it gives: it encodes without
 * error, the score is whole, and the total matches the saturated sum.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "storage/ratings.h"
#include "storage/records.h"

using namespace kez::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RatingRecord r = decodeRating(std::span(data, size));

    // The 12 meaningful bytes come back unchanged; everything else is padding.
    const Encoded e = encodeRating(r);
    KEZ_FUZZ_CHECK(e.status == Status::Ok);
    for (std::size_t i = 0; i < kRecordSize; ++i) {
        // An input shorter than 12 bytes reads as if padded with zeros; with size 5, bytes 0 to 4
        // come from the input and the rest of the record must be 0.
        const std::uint8_t expected = i < 12 && i < size ? data[i] : 0;
        KEZ_FUZZ_CHECK(e.bytes[i] == expected);
    }

    const float rating = ratingScore(r);
    KEZ_FUZZ_CHECK(std::isfinite(rating) && rating == std::floor(rating));
    const std::int32_t sum = std::int32_t{r.winCount} + r.secCount + r.thirdCount + r.loseCount;
    // The four counts are summed in 32 bits so the sum cannot wrap; totalCount must equal it
    // saturated to the 16-bit range, e.g. four counts of 10000 sum to 40000 and expect 32767.
    KEZ_FUZZ_CHECK(totalCount(r) == std::clamp<std::int32_t>(sum, -32768, 32767));
    return 0;
}
