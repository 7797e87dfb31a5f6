#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "storage/cp1252.h"
#include "storage/records.h"

using namespace kez::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const NGSet n = decodeNGSet(std::span(data, size));
    // The new-game dialog selects these positions in its lists.
    KEZ_FUZZ_CHECK(n.ratedMode >= 0 && n.ratedMode <= 2);
    KEZ_FUZZ_CHECK(n.firstTurnIndex >= 0 && n.firstTurnIndex <= 4);
    KEZ_FUZZ_CHECK(n.dealIndex >= 0 && n.dealIndex <= 2);
    KEZ_FUZZ_CHECK(n.directionIndex >= 0 && n.directionIndex <= 1);
    KEZ_FUZZ_CHECK(n.setupName[0].empty());

    // Every text read can be written again; only the total can be too long, because a single
    // text may fill the record up to byte 128 when the fields after it are cut off.
    const Encoded e = encodeNGSet(n);
    KEZ_FUZZ_CHECK(e.status == Status::Ok || e.status == Status::TooLong);
    if (e.status == Status::Ok) {
        KEZ_FUZZ_CHECK(decodeNGSet(e.bytes) == n);
    } else {
        std::size_t total = toCp1252(n.ratedName)->size();
        for (int seat = 1; seat <= 4; ++seat) {
            total += toCp1252(n.setupName[seat])->size();
        }
        KEZ_FUZZ_CHECK(total > kNGSetTextBytes);
    }
    return 0;
}
