#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/records.h"

namespace kez::storage {

// The data files of the program folder. Each operation opens one file at a time and closes it
// before the next; nothing stays open in between.
//
// Reads never fail and never create a file: a missing, unreadable, short, over-long or garbage
// file gives the zero record or the defaults described at the decoders.
//
// A write encodes the whole record first and refuses what does not fit, then writes a
// temporary file beside the target and renames it over the target, so the old file stays
// whole until the new one is complete. A failed write is reported, never ignored.

struct WriteResult {
    Status status = Status::Ok;
    // The first file that was not written; empty when all were, and for a refused screen name,
    // which names no file.
    std::filesystem::path file;
    bool ok() const { return status == Status::Ok; }
};

// True when a new file can be made in `folder`. Asked by making one and removing it, since the
// permission bits tell nothing of a read-only mount, an access list or the super-user.
bool folderAcceptsFiles(const std::filesystem::path& folder);

// Where the data files live: the program's own folder when it accepts files, so that a copy of
// the program carries its results with it; otherwise `userFolder`, which is created when
// missing. A user folder that cannot be created is still returned, so that the first write
// names it in its failure report.
std::filesystem::path chooseDataFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& userFolder);

inline constexpr int kFirstComputerSeat = 2;
inline constexpr int kLastSeat = 4;

// Seat 1 is the human's screen name, seats 2..4 the computer seats; index 0 is unused.
using SeatRatings = std::array<RatingRecord, kLastSeat + 1>;

// The file of a screen name's rating, or an empty path when the name would not be a safe file
// name (checkScreenName), so that no name can lead outside the folder.
std::filesystem::path ratingFilePath(const std::filesystem::path& folder, const std::string& screenName);
std::filesystem::path computerRatingFilePath(const std::filesystem::path& folder, int seat);

Settings readSettings(const std::filesystem::path& folder);
NGSet readNGSet(const std::filesystem::path& folder);
std::vector<std::string> readScreenNames(const std::filesystem::path& folder);

[[nodiscard]] WriteResult writeSettings(const std::filesystem::path& folder, const Settings& settings);
[[nodiscard]] WriteResult writeNGSet(const std::filesystem::path& folder, const NGSet& ngSet);
[[nodiscard]] WriteResult writeScreenNames(const std::filesystem::path& folder,
                                           const std::vector<std::string>& names);

// One rating file. A screen name that is not a safe file name reads as the zero record
// without anything being opened.
RatingRecord readRatingFile(const std::filesystem::path& folder, const std::string& screenName);
RatingRecord readComputerRating(const std::filesystem::path& folder, int seat);

SeatRatings readSeatRatings(const std::filesystem::path& folder, const std::string& screenName);

// Writes all four seats even when one fails, so that one bad file costs no other seat its
// result; the result names the first failure.
[[nodiscard]] WriteResult writeSeatRatings(const std::filesystem::path& folder,
                                           const std::string& screenName, const SeatRatings& seats);

// Every error is ignored, a missing file included; an unsafe name deletes nothing.
void deleteRatingFile(const std::filesystem::path& folder, const std::string& screenName);

// Writes the zero record for every screen name in list order, then for seats 2, 3, 4. Zeroing
// the seat records held in memory is the caller's part. Goes on past a failure, like
// writeSeatRatings.
[[nodiscard]] WriteResult resetAllRatings(const std::filesystem::path& folder,
                                          const std::vector<std::string>& screenNames);

}  // namespace kez::storage
