#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kez::storage {

// Every data file holds one 128-byte record at offset 0: little-endian integers, texts as an
// unsigned 16-bit length followed by that many Windows-1252 bytes, then padding to 128 bytes.
inline constexpr std::size_t kRecordSize = 128;
inline constexpr std::size_t kTextLengthBytes = 2;
// Room left for the five texts of "NGSet.kez" after its three int16 and five length fields.
inline constexpr std::size_t kNGSetTextBytes = 110;
// Room left for the names of "player.kez", length fields included, after its 10-byte header.
inline constexpr std::size_t kScreenNameBytes = 118;

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

inline constexpr std::int16_t kDefaultSpeedIndex = 2;    // "Normal"
inline constexpr std::int16_t kDefaultSurfaceIndex = 1;  // "Green Carpet"
inline constexpr std::int16_t kDefaultScoreView = 1;     // "Simple View"
inline constexpr std::string_view kDefaultScreenName = "Player 1";

// "set.kez".
struct Settings {
    std::int16_t speedIndex = kDefaultSpeedIndex;      // 1..4
    std::int16_t surfaceIndex = kDefaultSurfaceIndex;  // 1..5
    std::int16_t scoreView = kDefaultScoreView;        // 1..2
    bool speedMaxWhenFinish = false;                   // -1 on disk when set, 0 when clear
    friend bool operator==(const Settings&, const Settings&) = default;
};

// The new game's choices, each kept as the index of its item in the new-game dialog. Until
// the first game is started there is no rated mode, which the dialog opens as rated; the game
// state takes a game nobody chose as unrated.
inline constexpr std::int16_t kNoRatedMode = 0;
inline constexpr std::int16_t kRatedMode = 1;
inline constexpr std::int16_t kUnratedMode = 2;
// A game nobody chose: "Player 1" begins, "3 cards", "Clock wise".
inline constexpr std::int16_t kDefaultFirstTurnIndex = 0;
inline constexpr std::int16_t kDefaultDealIndex = 0;
inline constexpr std::int16_t kDefaultDirectionIndex = 0;
// A rated game is always played so: "Random" begins, "5 cards", "Clock wise".
inline constexpr std::int16_t kRatedFirstTurnIndex = 4;
inline constexpr std::int16_t kRatedDealIndex = 1;
inline constexpr std::int16_t kRatedDirectionIndex = 0;

// "NGSet.kez", and the new game's choices as the game state holds them (NewGameSettings).
// The zero record, what a missing file reads as, is the default value.
struct NGSet {
    std::int16_t ratedMode = kNoRatedMode;                 // kRatedMode, kUnratedMode, or neither
    std::string ratedName;
    std::int16_t firstTurnIndex = kDefaultFirstTurnIndex;  // 0..3 "Player 1".."Player 4", 4 "Random"
    std::int16_t dealIndex = kDefaultDealIndex;            // 0 "3 cards", 1 "5 cards", 2 "7 cards"
    std::int16_t directionIndex = kDefaultDirectionIndex;  // 0 "Clock wise", 1 "Anti Clock wise"
    std::array<std::string, 5> setupName;  // seats 1..4; index 0 is never stored
    friend bool operator==(const NGSet&, const NGSet&) = default;
};

// Screen name + ".up" and "cpu2.up".."cpu4.up": a seat's placings and card points, which the
// game state also counts for every seat of a rated game.
struct RatingRecord {
    std::int16_t winCount = 0;
    std::int16_t secCount = 0;
    std::int16_t thirdCount = 0;
    std::int16_t loseCount = 0;
    std::int32_t cardPoint = 0;
    friend bool operator==(const RatingRecord&, const RatingRecord&) = default;
};

// Why a record was not encoded or a file not written. A caller tests it and tells the user.
enum class Status {
    Ok,
    TooLong,       // the record would take more than 128 bytes
    NotEncodable,  // a text holds a character Windows-1252 cannot hold
    BadName,       // a screen name that cannot be a file name (checkScreenName)
    IoError,       // the file could not be written; the old file, if any, is untouched
};

struct Encoded {
    Status status = Status::Ok;
    RecordBytes bytes{};  // all zero unless status is Ok
};

// Bytes to records. Any input is accepted: only the first 128 bytes count, missing bytes read
// as zero, and a text whose length runs past byte 128 ends the record, so it and every later
// field read as empty or zero.
//
// Settings: a field that is zero or out of range takes its default; only -1 sets the flag.
// NGSet: an index or mode out of range reads as 0, as in the zero record.
// Screen names: a name that fails checkScreenName is dropped, and an empty list becomes the
// one name "Player 1", so every name returned is safe to use as a file name.
Settings decodeSettings(std::span<const std::uint8_t> bytes);
NGSet decodeNGSet(std::span<const std::uint8_t> bytes);
std::vector<std::string> decodeScreenNames(std::span<const std::uint8_t> bytes);
RatingRecord decodeRating(std::span<const std::uint8_t> bytes);

// Records to bytes, refusing instead of cutting what does not fit.
Encoded encodeSettings(const Settings& settings);
Encoded encodeNGSet(const NGSet& ngSet);
Encoded encodeScreenNames(const std::vector<std::string>& names);  // also refuses a bad name
Encoded encodeRating(const RatingRecord& record);

}  // namespace kez::storage
