#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "record/game_record.h"
#include "record/replay.h"

using namespace kez::record;

// The input is a record without its checksum, which is added here: a fuzzer would almost never
// find a matching checksum itself and would stop at it (the checksum's own refusals are in the
// unit tests). The decoder then stops inside the bytes with an error, or gives a record that
// encodes to exactly these bytes; and a replay of any record it gives ends without a crash,
// faithful or not, having used no more actions than the record holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    const std::uint32_t sum = crc32(bytes);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * k)));

    const DecodedRecord decoded = decodeRecord(bytes);
    KEZ_FUZZ_CHECK(decoded.offset <= bytes.size());
    if (!decoded.ok()) {
        KEZ_FUZZ_CHECK(decoded.record == GameRecord{});
        return 0;
    }
    KEZ_FUZZ_CHECK(encodeRecord(decoded.record) == bytes);
    const ReplayResult r = replayRecord(decoded.record);
    KEZ_FUZZ_CHECK(r.actionsReplayed <= decoded.record.actions.size());
    KEZ_FUZZ_CHECK(r.faithful || !r.problem.empty());
    return 0;
}
