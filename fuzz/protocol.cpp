#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "net/protocol.h"

using namespace kez::net;

// Any bytes a player or a server could send: the decoders give a message or nothing, never
// read past the input, and a message they give says the same once written and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto client = decodeClient(text)) {
        const auto again = decodeClient(encode(*client));
        KEZ_FUZZ_CHECK(again.has_value());
        KEZ_FUZZ_CHECK(encode(*again) == encode(*client));
    }
    if (const auto server = decodeServer(text)) {
        const auto again = decodeServer(encode(*server));
        KEZ_FUZZ_CHECK(again.has_value());
        KEZ_FUZZ_CHECK(encode(*again) == encode(*server));
    }
    (void)versionOf(text);
    return 0;
}
