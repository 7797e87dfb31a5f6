#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "fuzz/fuzz_check.h"
#include "storage/data_files.h"
#include "storage/records.h"
#include "storage/screen_name.h"

using namespace kez::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto names = decodeScreenNames(std::span(data, size));
    // The dialogs need at least one name, and each one becomes a file name.
    KEZ_FUZZ_CHECK(!names.empty());
    const std::filesystem::path folder = "/program";
    for (const auto& name : names) {
        KEZ_FUZZ_CHECK(checkScreenName(name) == NameProblem::None);
        KEZ_FUZZ_CHECK(ratingFilePath(folder, name).parent_path() == folder);
    }
    // What was read always fits back into the record it came from.
    const Encoded e = encodeScreenNames(names);
    KEZ_FUZZ_CHECK(e.status == Status::Ok);
    KEZ_FUZZ_CHECK(decodeScreenNames(e.bytes) == names);
    return 0;
}
