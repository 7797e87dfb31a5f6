#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "storage/cp1252.h"
#include "storage/data_files.h"
#include "storage/screen_name.h"

using namespace kez::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Bytes from a file: always decodable, and written back byte for byte.
    const auto again = toCp1252(fromCp1252(input));
    KEZ_FUZZ_CHECK(again && *again == input);

    // A text typed by the user: either stored exactly or refused.
    if (const auto bytes = toCp1252(input)) {
        KEZ_FUZZ_CHECK(bytes->size() <= input.size());
        KEZ_FUZZ_CHECK(fromCp1252(*bytes) == input);
    }

    // A name that passes the check names a file directly inside the folder, nowhere else.
    const std::filesystem::path folder = "/program";
    const auto file = ratingFilePath(folder, std::string(input));
    KEZ_FUZZ_CHECK(file.empty() == (checkScreenName(input) != NameProblem::None));
    if (!file.empty()) {
        KEZ_FUZZ_CHECK(file.parent_path() == folder);
        KEZ_FUZZ_CHECK(file.filename() != "." && file.filename() != "..");
    }
    return 0;
}
