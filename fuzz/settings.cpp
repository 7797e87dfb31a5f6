#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "storage/records.h"

using namespace kez::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Settings s = decodeSettings(std::span(data, size));
    // The table window and the scoreboard index their menus and tabs with these.
    KEZ_FUZZ_CHECK(s.speedIndex >= 1 && s.speedIndex <= 4);
    KEZ_FUZZ_CHECK(s.surfaceIndex >= 1 && s.surfaceIndex <= 5);
    KEZ_FUZZ_CHECK(s.scoreView >= 1 && s.scoreView <= 2);
    const Encoded e = encodeSettings(s);
    KEZ_FUZZ_CHECK(e.status == Status::Ok);
    KEZ_FUZZ_CHECK(decodeSettings(e.bytes) == s);
    return 0;
}
