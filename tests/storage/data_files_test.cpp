#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "storage/data_files.h"
#include "storage_test_support.h"

namespace kez::storage {
namespace {

namespace fs = std::filesystem;
using DataFiles = testing::ProgramFolder;

NGSet sampleNGSet() {
    NGSet n;
    n.ratedMode = 1;
    n.ratedName = "Ren\u00E9e";
    n.firstTurnIndex = 4;
    n.dealIndex = 1;
    n.setupName = {"", "Ren\u00E9e", "Marco", "Talia", "Omar"};
    return n;
}

TEST_F(DataFiles, EachFileIsOneWhole128ByteRecordUnderItsName) {
    ASSERT_TRUE(writeSettings(folder, {2, 1, 1, true}).ok());
    ASSERT_TRUE(writeNGSet(folder, sampleNGSet()).ok());
    ASSERT_TRUE(writeScreenNames(folder, {"Player 1", "Ren\u00E9e"}).ok());
    SeatRatings seats{};
    seats[1] = {1, 0, 0, 0, 12};
    seats[2] = {0, 1, 0, 0, 5};
    seats[3] = {0, 0, 1, 0, 2};
    seats[4] = {0, 0, 0, 1, 0};
    ASSERT_TRUE(writeSeatRatings(folder, "Ren\u00E9e", seats).ok());

    EXPECT_EQ(contents(folder / "set.kez"), asVector(testing::record({2, 0, 1, 0, 1, 0, 0xFF, 0xFF})));
    EXPECT_EQ(contents(folder / "NGSet.kez"), asVector(encodeNGSet(sampleNGSet()).bytes));
    EXPECT_EQ(contents(folder / "player.kez"), asVector(encodeScreenNames({"Player 1", "Ren\u00E9e"}).bytes));
    EXPECT_EQ(contents(folder / u8"Ren\u00E9e.up"), asVector(testing::record({1, 0, 0, 0, 0, 0, 0, 0, 12})));
    EXPECT_EQ(contents(folder / "cpu4.up"), asVector(testing::record({0, 0, 0, 0, 0, 0, 1, 0})));

    EXPECT_EQ(readSettings(folder), (Settings{2, 1, 1, true}));
    EXPECT_EQ(readNGSet(folder), sampleNGSet());
    EXPECT_EQ(readScreenNames(folder), (std::vector<std::string>{"Player 1", "Ren\u00E9e"}));
    EXPECT_EQ(readSeatRatings(folder, "Ren\u00E9e"), seats);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
        EXPECT_EQ(entry.file_size(), 128u) << entry.path();
    }
    EXPECT_EQ(files.size(), 7u) << "no temporary file may be left behind";
}

TEST_F(DataFiles, MissingFilesGiveDefaultsAndAreNotCreated) {
    EXPECT_EQ(readSettings(folder), (Settings{2, 1, 1, false}));
    EXPECT_EQ(readNGSet(folder), NGSet{});
    EXPECT_EQ(readScreenNames(folder), std::vector<std::string>{"Player 1"});
    EXPECT_EQ(readSeatRatings(folder, "Never Played"), SeatRatings{});
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(DataFiles, GarbageShortAndOverlongFilesReadSafely) {
    put(folder / "set.kez", {});
    put(folder / "NGSet.kez", std::vector<std::uint8_t>(5000, 0xFF));
    put(folder / "player.kez", {1});
    std::vector<std::uint8_t> rating = asVector(encodeRating({3, 2, 1, 0, 77}).bytes);
    rating.resize(4096, 0xEE);
    put(folder / "cpu2.up", rating);
    put(folder / "cpu3.up", {9, 0, 8});

    EXPECT_EQ(readSettings(folder), Settings{});
    const NGSet n = readNGSet(folder);
    EXPECT_EQ(n.ratedMode, 0);                   // 0xFFFF is -1, out of range
    EXPECT_EQ(n.ratedName, "");                  // length 65535 runs past the record
    EXPECT_EQ(n.setupName[4], "");
    EXPECT_EQ(readScreenNames(folder), std::vector<std::string>{"Player 1"});
    EXPECT_EQ(readComputerRating(folder, 2), (RatingRecord{3, 2, 1, 0, 77}));
    EXPECT_EQ(readComputerRating(folder, 3), (RatingRecord{9, 8, 0, 0, 0}));
}

TEST_F(DataFiles, AFolderInPlaceOfAFileReadsAsMissing) {
    fs::create_directory(folder / "set.kez");
    fs::create_directory(folder / "cpu3.up");
    EXPECT_EQ(readSettings(folder), Settings{});
    EXPECT_EQ(readComputerRating(folder, 3), RatingRecord{});
}

#ifndef _WIN32
// Opening a FIFO for reading waits for a writer that never comes. Windows has no FIFOs among
// its files.
TEST_F(DataFiles, AFifoInPlaceOfAFileDoesNotHangTheRead) {
    ASSERT_EQ(::mkfifo((folder / "player.kez").c_str(), 0600), 0);
    EXPECT_EQ(readScreenNames(folder), std::vector<std::string>{"Player 1"});
}
#endif

TEST_F(DataFiles, TamperedNamesNeverReachOutsideTheFolder) {
    const fs::path outside = folder.parent_path() / "victim.up";
    const std::vector<std::uint8_t> precious = asVector(encodeRating({100, 0, 0, 0, 999}).bytes);
    put(outside, precious);

    // A "player.kez" written by hand with a name climbing out of the folder.
    std::vector<int> list = {1, 0, 2, 0, 0, 0, 1, 0, 0, 0};
    testing::appendText(list, "../victim");
    testing::appendText(list, "Ann");
    put(folder / "player.kez", asVector(testing::record(list)));
    const auto names = readScreenNames(folder);
    EXPECT_EQ(names, std::vector<std::string>{"Ann"});

    // Callers holding such a name anyway: reads give zeros, writes refuse, deletes do nothing.
    for (const std::string& bad : std::vector<std::string>{"../victim", "..\\victim", "/tmp/victim", "sub/../../victim"}) {
        EXPECT_EQ(readRatingFile(folder, bad), RatingRecord{}) << bad;
        SeatRatings seats{};
        seats[1] = {0, 0, 0, 50, 0};
        const WriteResult w = writeSeatRatings(folder, bad, seats);
        EXPECT_EQ(w.status, Status::BadName) << bad;
        EXPECT_TRUE(w.file.empty());
        EXPECT_EQ(resetAllRatings(folder, {"Ann", bad}).status, Status::BadName);
        deleteRatingFile(folder, bad);
        EXPECT_TRUE(ratingFilePath(folder, bad).empty());
    }
    EXPECT_EQ(contents(outside), precious);
    EXPECT_EQ(contents(folder.parent_path() / "victim.up"), precious);
    // The seats with safe names were still stored.
    EXPECT_EQ(readComputerRating(folder, 2), RatingRecord{});
    EXPECT_TRUE(fs::exists(folder / "cpu2.up"));
    EXPECT_TRUE(fs::exists(folder / "Ann.up"));
}

TEST_F(DataFiles, RecordsThatDoNotFitAreRefusedAndTheOldFileKept) {
    ASSERT_TRUE(writeScreenNames(folder, {"Player 1"}).ok());
    ASSERT_TRUE(writeNGSet(folder, sampleNGSet()).ok());
    const auto oldNames = contents(folder / "player.kez");
    const auto oldNGSet = contents(folder / "NGSet.kez");

    const std::vector<std::string> six(6, std::string(20, 'x'));
    const WriteResult tooMany = writeScreenNames(folder, six);
    EXPECT_EQ(tooMany.status, Status::TooLong);
    EXPECT_EQ(tooMany.file, folder / "player.kez");

    NGSet longNames = sampleNGSet();
    longNames.setupName[2] = std::string(100, 'M');
    EXPECT_EQ(writeNGSet(folder, longNames).status, Status::TooLong);
    NGSet emoji = sampleNGSet();
    emoji.setupName[2] = "\U0001F600";
    EXPECT_EQ(writeNGSet(folder, emoji).status, Status::NotEncodable);

    EXPECT_EQ(contents(folder / "player.kez"), oldNames);
    EXPECT_EQ(contents(folder / "NGSet.kez"), oldNGSet);
}

TEST_F(DataFiles, AWriteIntoAFolderThatCannotHoldFilesIsReported) {
    const fs::path notAFolder = folder / "regular-file";
    put(notAFolder, {1, 2, 3});
    const fs::path missing = folder / "does-not-exist";
    for (const fs::path& where : {notAFolder, missing}) {
        const WriteResult settings = writeSettings(where, {});
        EXPECT_EQ(settings.status, Status::IoError) << where;
        EXPECT_EQ(settings.file, where / "set.kez");
        EXPECT_EQ(writeNGSet(where, sampleNGSet()).status, Status::IoError);
        EXPECT_EQ(writeScreenNames(where, {"A"}).status, Status::IoError);
        const WriteResult seats = writeSeatRatings(where, "Ann", SeatRatings{});
        EXPECT_EQ(seats.status, Status::IoError);
        EXPECT_EQ(seats.file, where / "Ann.up");
        EXPECT_EQ(resetAllRatings(where, {}).file, where / "cpu2.up");
    }
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(DataFiles, AFailedWriteLeavesTheOldFileWhole) {
    SeatRatings before{};
    before[1] = {4, 3, 2, 1, 321};
    before[3] = {1, 1, 1, 1, 1};
    ASSERT_TRUE(writeSeatRatings(folder, "Ann", before).ok());
    const auto oldAnn = contents(folder / "Ann.up");

    // The temporary file cannot be created: its name is taken by a folder that is not empty.
    fs::create_directories(folder / "Ann.up.tmp" / "inside");
    SeatRatings after = before;
    after[1].winCount = 5;
    after[3].loseCount = 2;
    const WriteResult w = writeSeatRatings(folder, "Ann", after);
    EXPECT_EQ(w.status, Status::IoError);
    EXPECT_EQ(w.file, folder / "Ann.up");
    EXPECT_EQ(contents(folder / "Ann.up"), oldAnn);
    // The other seats were still written.
    EXPECT_EQ(readComputerRating(folder, 3), after[3]);
}

TEST_F(DataFiles, AFailedRenameRemovesItsTemporaryFile) {
    // The target is a folder that is not empty, so the finished temporary file cannot replace it.
    fs::create_directories(folder / "set.kez" / "inside");
    EXPECT_EQ(writeSettings(folder, {3, 3, 2, false}).status, Status::IoError);
    EXPECT_FALSE(fs::exists(folder / "set.kez.tmp"));
    EXPECT_TRUE(fs::is_directory(folder / "set.kez" / "inside"));
}

TEST_F(DataFiles, AStaleTemporaryFileFromACrashIsReplaced) {
    put(folder / "cpu2.up.tmp", {0xDE, 0xAD});
    SeatRatings seats{};
    seats[2] = {2, 2, 2, 2, 2};
    ASSERT_TRUE(writeSeatRatings(folder, "Ann", seats).ok());
    EXPECT_EQ(readComputerRating(folder, 2), seats[2]);
    EXPECT_FALSE(fs::exists(folder / "cpu2.up.tmp"));
}

TEST_F(DataFiles, ALinkPlantedAsTheTemporaryFileIsNotFollowed) {
    const fs::path outside = folder.parent_path() / "outside.txt";
    put(outside, {'k', 'e', 'e', 'p'});
    std::error_code ec;
    fs::create_symlink(outside, folder / "NGSet.kez.tmp", ec);
    if (ec) {
        GTEST_SKIP() << "symbolic links are not available here";
    }
    ASSERT_TRUE(writeNGSet(folder, sampleNGSet()).ok());
    EXPECT_EQ(contents(outside), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(readNGSet(folder), sampleNGSet());
}

TEST_F(DataFiles, DeleteRatingFileRemovesOnlyThatFileAndIgnoresAMissingOne) {
    SeatRatings seats{};
    seats[1] = {1, 1, 1, 1, 1};
    ASSERT_TRUE(writeSeatRatings(folder, "Ann", seats).ok());
    ASSERT_TRUE(writeSeatRatings(folder, "Bo", seats).ok());

    deleteRatingFile(folder, "Ann");
    deleteRatingFile(folder, "Ann");
    deleteRatingFile(folder, "Never There");
    EXPECT_FALSE(fs::exists(folder / "Ann.up"));
    EXPECT_TRUE(fs::exists(folder / "Bo.up"));
    EXPECT_TRUE(fs::exists(folder / "cpu2.up"));
    EXPECT_EQ(readRatingFile(folder, "Ann"), RatingRecord{});
}

TEST_F(DataFiles, ResetWritesTheZeroRecordForEveryNameAndSeat) {
    SeatRatings seats{};
    for (auto& s : seats) {
        s = {3, 3, 3, 3, 33};
    }
    ASSERT_TRUE(writeSeatRatings(folder, "Ann", seats).ok());

    ASSERT_TRUE(resetAllRatings(folder, {"Ann", "New One"}).ok());
    const auto zero = asVector(RecordBytes{});
    for (const char* file : {"Ann.up", "New One.up", "cpu2.up", "cpu3.up", "cpu4.up"}) {
        EXPECT_EQ(contents(folder / file), zero) << file;
    }
}

TEST_F(DataFiles, AScreenNameSpelledLikeAComputerSeatSharesItsFile) {
    SeatRatings seats{};
    seats[1] = {1, 0, 0, 0, 10};
    seats[2] = {0, 0, 0, 1, 0};
    // Seat 2 is written after seat 1, so its record is what the shared file keeps.
    ASSERT_TRUE(writeSeatRatings(folder, "cpu2", seats).ok());
    EXPECT_EQ(readRatingFile(folder, "cpu2"), seats[2]);
}

// The names of the files in the folder, as the file system spells them, but for the computer
// seats' files.
std::vector<std::u16string> playerFiles(const fs::path& folder) {
    std::vector<std::u16string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::u16string name = entry.path().filename().u16string();
        if (name != u"cpu2.up" && name != u"cpu3.up" && name != u"cpu4.up") {
            names.push_back(name);
        }
    }
    return names;
}

// Windows will not replace a file marked read-only, so there the write is reported and the old
// record stays; Linux asks only whether the folder may change, so there the new record takes
// the file's place.
TEST_F(DataFiles, ARatingFileMarkedReadOnly) {
    SeatRatings before{};
    before[1] = {4, 3, 2, 1, 321};
    ASSERT_TRUE(writeSeatRatings(folder, "Ann", before).ok());
    const auto oldAnn = contents(folder / "Ann.up");
    fs::permissions(folder / "Ann.up", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    SeatRatings after = before;
    after[1].winCount = 5;
    after[2].loseCount = 7;
    const WriteResult w = writeSeatRatings(folder, "Ann", after);
#ifdef _WIN32
    EXPECT_EQ(w.status, Status::IoError);
    EXPECT_EQ(w.file, folder / "Ann.up");
    EXPECT_EQ(contents(folder / "Ann.up"), oldAnn);
#else
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(readRatingFile(folder, "Ann"), after[1]);
#endif
    EXPECT_FALSE(fs::exists(folder / "Ann.up.tmp"));
    // The other seats were written either way.
    EXPECT_EQ(readComputerRating(folder, 2), after[2]);
}

// The file system has the last word on a name, so each system checks it for real: a name that
// is accepted gets exactly its own file back from the disk, never a shortened or respelled one,
// and a refused name touches nothing. On Windows "CON.up" would be the console and "a:b.up"
// a hidden stream of a file "a". A trailing dot or blank is harmless here: ".up" follows it.
TEST_F(DataFiles, AnAcceptedNameGetsExactlyItsOwnFileAndARefusedNameNone) {
    const std::vector<std::pair<std::string, std::u16string>> accepted = {
        {"Ann.", u"Ann..up"},         {"Bob ", u"Bob .up"},     {" Cy", u" Cy.up"},
        {"...x", u"...x.up"},         {".hidden", u".hidden.up"}, {"a.b", u"a.b.up"},
        {"Console", u"Console.up"},   {"CON1", u"CON1.up"},     {"COM10", u"COM10.up"},
        {"LPTX", u"LPTX.up"},
    };
    RatingRecord record{1, 2, 3, 4, 5};
    for (const auto& [name, file] : accepted) {
        SeatRatings seats{};
        seats[1] = record;
        ASSERT_TRUE(writeSeatRatings(folder, name, seats).ok()) << name;
        EXPECT_EQ(playerFiles(folder), std::vector<std::u16string>{file}) << name;
        EXPECT_EQ(readRatingFile(folder, name), record) << name;
        deleteRatingFile(folder, name);
        EXPECT_TRUE(playerFiles(folder).empty()) << name;
    }

    const std::string refused[] = {"CON", "aux.txt", "a:b", "Nul .x", "com1", "LPT\u00B9", "conout$",
                                   "C:\\x", "?"};
    for (const auto& name : refused) {
        SeatRatings seats{};
        seats[1] = record;
        EXPECT_EQ(writeSeatRatings(folder, name, seats).status, Status::BadName) << name;
        EXPECT_EQ(resetAllRatings(folder, {name}).status, Status::BadName) << name;
        EXPECT_EQ(readRatingFile(folder, name), RatingRecord{}) << name;
        EXPECT_TRUE(playerFiles(folder).empty()) << name;
    }
}

// A screen name is UTF-8 in memory; its file must carry the same letters on disk (UTF-8 bytes
// on Linux, UTF-16 on Windows), or another program, or the game after an upgrade, would find
// the ratings under a garbled name.
TEST_F(DataFiles, AScreenNameBeyondAsciiNamesItsRatingFileInTheSameLetters) {
    const std::vector<std::pair<std::string, std::u16string>> names = {
        {"Zo\u00EB", u"Zo\u00EB.up"},
        {"Ren\u00E9e", u"Ren\u00E9e.up"},
        {"\u00C6r\u00F8 Stra\u00DFe", u"\u00C6r\u00F8 Stra\u00DFe.up"},
        {"\u20AC\u0160\u0152\u2122", u"\u20AC\u0160\u0152\u2122.up"},  // Windows-1252's 0x80..0x9F letters
    };
    for (const auto& [name, file] : names) {
        SeatRatings seats{};
        seats[1] = {2, 0, 1, 0, 40};
        ASSERT_TRUE(writeSeatRatings(folder, name, seats).ok()) << name;
        EXPECT_EQ(playerFiles(folder), std::vector<std::u16string>{file}) << name;
        EXPECT_EQ(readRatingFile(folder, name), seats[1]) << name;
        EXPECT_EQ(ratingFilePath(folder, name).filename().u16string(), file) << name;
        deleteRatingFile(folder, name);
        EXPECT_TRUE(playerFiles(folder).empty()) << name;
    }
}

// Windows' file names ignore letter case, so two screen names that differ only in case share
// one rating file there and have one each on Linux.
TEST_F(DataFiles, ScreenNamesThatDifferOnlyInLetterCase) {
    SeatRatings upper{};
    upper[1] = {1, 0, 0, 0, 10};
    SeatRatings lower{};
    lower[1] = {0, 0, 0, 1, 20};
    ASSERT_TRUE(writeSeatRatings(folder, "Ann", upper).ok());
    ASSERT_TRUE(writeSeatRatings(folder, "ann", lower).ok());
#ifdef _WIN32
    EXPECT_EQ(playerFiles(folder).size(), 1u);
    EXPECT_EQ(readRatingFile(folder, "Ann"), lower[1]);
    deleteRatingFile(folder, "ann");
    EXPECT_EQ(readRatingFile(folder, "Ann"), RatingRecord{});
#else
    EXPECT_EQ(playerFiles(folder).size(), 2u);
    EXPECT_EQ(readRatingFile(folder, "Ann"), upper[1]);
    deleteRatingFile(folder, "ann");
    EXPECT_EQ(readRatingFile(folder, "Ann"), upper[1]);
#endif
    EXPECT_EQ(readRatingFile(folder, "ann"), RatingRecord{});
}

// The data folder: the program folder whenever it takes a file, the user's folder otherwise.
// A read-only program folder proper is tried with the installed program run as an ordinary
// user (tests/install); here the program folder is a path no one can make a file in.
TEST_F(DataFiles, AProgramFolderThatTakesFilesHoldsTheDataAndIsLeftAsItWas) {
    const fs::path user = folder.parent_path() / "user" / "kez-cards";
    EXPECT_TRUE(folderAcceptsFiles(folder));
    EXPECT_EQ(chooseDataFolder(folder, user), folder);
    EXPECT_FALSE(fs::exists(user));
    EXPECT_TRUE(fs::is_empty(folder)) << "the probe file was left behind";
}

TEST_F(DataFiles, AProgramFolderThatTakesNoFileSendsTheDataToTheUserFolder) {
    put(folder / "regular-file", {1});
    for (const fs::path& program : {folder / "regular-file", folder / "missing"}) {
        const fs::path user = folder.parent_path() / "data home" / program.filename() / "kez-cards";
        EXPECT_FALSE(folderAcceptsFiles(program)) << program;
        EXPECT_EQ(chooseDataFolder(program, user), user);
        EXPECT_TRUE(fs::is_directory(user)) << "created on first use";
        // The same files in the same format go there.
        const Settings settings{2, 3, 1, true};
        ASSERT_TRUE(writeSettings(user, settings).ok());
        EXPECT_EQ(readSettings(user), settings);
        EXPECT_FALSE(fs::exists(program / "set.kez"));
    }
}

TEST_F(DataFiles, AUserFolderThatCannotBeMadeIsStillNamedForTheFailureReport) {
    put(folder / "regular-file", {1});
    const fs::path user = folder / "regular-file" / "kez-cards";
    EXPECT_EQ(chooseDataFolder(folder / "regular-file", user), user);
    const WriteResult w = writeSettings(user, {});
    EXPECT_EQ(w.status, Status::IoError);
    EXPECT_EQ(w.file, user / "set.kez");
}

}  // namespace
}  // namespace kez::storage
