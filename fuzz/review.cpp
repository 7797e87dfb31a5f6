#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "record/game_record.h"
#include "review/review.h"

using namespace kez::review;

// The input is a kept review without its checksum, which is added here, as for the record.
// The decoder refuses the bytes whole, or gives a review that encodes to exactly these bytes
// and whose figures every reader can ask for without leaving its moves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    const std::uint32_t sum = kez::record::crc32(bytes);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * k)));

    const DecodedReview decoded = decodeReview(bytes);
    if (!decoded.ok()) {
        KEZ_FUZZ_CHECK(decoded.review == ReviewResult{});
        return 0;
    }
    KEZ_FUZZ_CHECK(encodeReview(decoded.review) == bytes);
    for (const Decision& d : decoded.review.decisions) {
        KEZ_FUZZ_CHECK(d.made < d.moves.size() && d.best() < d.moves.size());
        KEZ_FUZZ_CHECK(d.chanceBefore() >= d.chanceAfter() && d.chanceBefore() <= 1.0);
        KEZ_FUZZ_CHECK(d.costPoints() >= 0.0 && d.costPoints() <= 100.0);
        (void)d.verdict();
    }
    const ReviewSummary s = decoded.review.summary();
    KEZ_FUZZ_CHECK(s.decisions <= static_cast<int>(decoded.review.decisions.size()));
    return 0;
}
