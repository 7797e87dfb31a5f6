#include "storage/data_files.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#elif __has_include(<unistd.h>)
#include <unistd.h>
#define KEZ_HAVE_FSYNC 1
#endif

#include "storage/screen_name.h"

namespace kez::storage {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSettingsFile = "set.kez";
constexpr std::string_view kNGSetFile = "NGSet.kez";
constexpr std::string_view kScreenNamesFile = "player.kez";

fs::path fromUtf8(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Only a regular file is read: a FIFO or device planted under a data file's name would
// otherwise block the program or feed it endless bytes.
RecordBytes readRecord(const fs::path& file) {
    RecordBytes bytes{};
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return bytes;
    }
    std::ifstream in(file, std::ios::binary);
    if (in) {
        // A short file stops the read early and leaves the rest of the buffer zero.
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return bytes;
}

std::FILE* openNew(const fs::path& file) {
    // "x" refuses to open a name that already exists, so a link planted under the temporary
    // name is never followed into a file elsewhere.
#ifdef _WIN32
    return _wfopen(file.c_str(), L"wbx");
#else
    return std::fopen(file.c_str(), "wbx");
#endif
}

Status replaceFile(const fs::path& target, const RecordBytes& bytes) {
    fs::path temporary = target;
    temporary += ".tmp";
    std::error_code ec;
    fs::remove(temporary, ec);  // a leftover of a crash; a failure shows at the open below

    std::FILE* f = openNew(temporary);
    if (f == nullptr) {
        return Status::IoError;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    written = std::fflush(f) == 0 && written;
    // The rename must not reach the disk before the data it points to.
#ifdef _WIN32
    written = ::_commit(::_fileno(f)) == 0 && written;
#elif defined(KEZ_HAVE_FSYNC)
    written = ::fsync(::fileno(f)) == 0 && written;
#endif
    written = std::fclose(f) == 0 && written;
    if (written) {
#ifdef _WIN32
        // Replaces the old file in one step, and returns only once the new name is on disk.
        // Windows refuses to replace a file marked read-only, and so does the program where the
        // file system lets it through (Wine does), so the mark protects a record everywhere.
        const DWORD attributes = ::GetFileAttributesW(target.c_str());
        const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
        if (!readOnly && ::MoveFileExW(temporary.c_str(), target.c_str(),
                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return Status::Ok;
        }
#else
        fs::rename(temporary, target, ec);
        if (!ec) {
            return Status::Ok;
        }
#endif
    }
    fs::remove(temporary, ec);
    return Status::IoError;
}

WriteResult writeRecord(const fs::path& file, const Encoded& encoded) {
    if (encoded.status != Status::Ok) {
        return {encoded.status, file};
    }
    return {replaceFile(file, encoded.bytes), file};
}

void keepFirstFailure(WriteResult& first, const WriteResult& next) {
    if (first.ok() && !next.ok()) {
        first = next;
    }
}

WriteResult writeScreenNameRating(const fs::path& folder, const std::string& screenName,
                                  const RatingRecord& record) {
    const fs::path file = ratingFilePath(folder, screenName);
    if (file.empty()) {
        return {Status::BadName, {}};
    }
    return writeRecord(file, encodeRating(record));
}

}  // namespace

bool folderAcceptsFiles(const fs::path& folder) {
    // A name of its own per call, so that two copies of the program starting together do not
    // take each other's probe for a refusal.
    std::random_device random;
    const fs::path probe = folder / (".kez-probe-" + std::to_string(random()) + ".tmp");
    std::FILE* f = openNew(probe);
    if (f == nullptr) {
        return false;
    }
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    fs::remove(probe, ec);
    return closed;
}

fs::path chooseDataFolder(const fs::path& programFolder, const fs::path& userFolder) {
    if (folderAcceptsFiles(programFolder)) {
        return programFolder;
    }
    std::error_code ec;
    fs::create_directories(userFolder, ec);
    return userFolder;
}

fs::path ratingFilePath(const fs::path& folder, const std::string& screenName) {
    if (checkScreenName(screenName) != NameProblem::None) {
        return {};
    }
    const fs::path name = fromUtf8(screenName + ".up");
    // The name check already keeps separators out; this guards the rule itself.
    if (name.has_parent_path() || name.has_root_path() || name != name.filename()) {
        return {};
    }
    return folder / name;
}

fs::path computerRatingFilePath(const fs::path& folder, int seat) {
    if (seat < kFirstComputerSeat || seat > kLastSeat) {
        return {};
    }
    return folder / ("cpu" + std::to_string(seat) + ".up");
}

Settings readSettings(const fs::path& folder) {
    return decodeSettings(readRecord(folder / kSettingsFile));
}

NGSet readNGSet(const fs::path& folder) {
    return decodeNGSet(readRecord(folder / kNGSetFile));
}

std::vector<std::string> readScreenNames(const fs::path& folder) {
    return decodeScreenNames(readRecord(folder / kScreenNamesFile));
}

WriteResult writeSettings(const fs::path& folder, const Settings& settings) {
    return writeRecord(folder / kSettingsFile, encodeSettings(settings));
}

WriteResult writeNGSet(const fs::path& folder, const NGSet& ngSet) {
    return writeRecord(folder / kNGSetFile, encodeNGSet(ngSet));
}

WriteResult writeScreenNames(const fs::path& folder, const std::vector<std::string>& names) {
    return writeRecord(folder / kScreenNamesFile, encodeScreenNames(names));
}

RatingRecord readRatingFile(const fs::path& folder, const std::string& screenName) {
    const fs::path file = ratingFilePath(folder, screenName);
    return file.empty() ? RatingRecord{} : decodeRating(readRecord(file));
}

RatingRecord readComputerRating(const fs::path& folder, int seat) {
    const fs::path file = computerRatingFilePath(folder, seat);
    return file.empty() ? RatingRecord{} : decodeRating(readRecord(file));
}

SeatRatings readSeatRatings(const fs::path& folder, const std::string& screenName) {
    SeatRatings seats{};
    seats[1] = readRatingFile(folder, screenName);
    for (int seat = kFirstComputerSeat; seat <= kLastSeat; ++seat) {
        seats[static_cast<std::size_t>(seat)] = readComputerRating(folder, seat);
    }
    return seats;
}

WriteResult writeSeatRatings(const fs::path& folder, const std::string& screenName, const SeatRatings& seats) {
    WriteResult result = writeScreenNameRating(folder, screenName, seats[1]);
    for (int seat = kFirstComputerSeat; seat <= kLastSeat; ++seat) {
        keepFirstFailure(result, writeRecord(computerRatingFilePath(folder, seat),
                                             encodeRating(seats[static_cast<std::size_t>(seat)])));
    }
    return result;
}

void deleteRatingFile(const fs::path& folder, const std::string& screenName) {
    const fs::path file = ratingFilePath(folder, screenName);
    if (!file.empty()) {
        std::error_code ec;
        fs::remove(file, ec);
    }
}

WriteResult resetAllRatings(const fs::path& folder, const std::vector<std::string>& screenNames) {
    WriteResult result;
    for (const auto& name : screenNames) {
        keepFirstFailure(result, writeScreenNameRating(folder, name, RatingRecord{}));
    }
    for (int seat = kFirstComputerSeat; seat <= kLastSeat; ++seat) {
        keepFirstFailure(result, writeRecord(computerRatingFilePath(folder, seat), encodeRating({})));
    }
    return result;
}

}  // namespace kez::storage
