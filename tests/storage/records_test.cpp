/*
 * Pins down the 128-byte records behind settings, rating, new-game setup (NGSet) and the
 * screen-name list. Each encoder returns an Encoded holding a Status and a RecordBytes, and each
 * decoder turns any byte sequence back into a value. Fields are little-endian 16- or 32-bit
 * integers, and texts are a 16-bit length followed by Windows-1252 bytes, zero padded to 128.
 * Golden bytes fix the layout and round trips tie writers to readers. The rest shows encoders
 * refusing what will not fit or encode, while decoders never fail but fall back to zeros, defaults
 * or the "Player 1" list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/records.h"
#include "storage_test_support.h"

namespace kez::storage {
namespace {

using testing::appendText;
using testing::record;

// A setup whose encoding takes 48 bytes: rated mode 1, all three indexes 1, seat 0 empty and seats
// 1 to 4 named. Later tests change single fields of it.
NGSet factoryNGSet() {
    NGSet n;
    n.ratedMode = 1;
    n.ratedName = "Player 1";
    n.firstTurnIndex = 1;
    n.dealIndex = 1;
    n.directionIndex = 1;
    n.setupName = {"", "Player 1", "Marco", "Talia", "Omar"};
    return n;
}

// --- Golden bytes, written from the field tables -------------------------------------------

TEST(Records, SettingsGoldenBytes) {
    // The three values are written as 16-bit fields, then the flag, which true writes as 0xFFFF
    // and false as 0.
    const Encoded e = encodeSettings({2, 1, 1, true});
    ASSERT_EQ(e.status, Status::Ok);
    EXPECT_EQ(e.bytes, record({0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0xFF, 0xFF}));

    EXPECT_EQ(encodeSettings({4, 5, 2, false}).bytes, record({0x04, 0, 0x05, 0, 0x02, 0, 0, 0}));
}

TEST(Records, RatingGoldenBytes) {
    const Encoded e = encodeRating({2, 1, 300, -2, 70000});
    ASSERT_EQ(e.status, Status::Ok);
    // 300 = 0x012C, -2 = 0xFFFE, 70000 = 0x00011170
    EXPECT_EQ(e.bytes, record({0x02, 0, 0x01, 0, 0x2C, 0x01, 0xFE, 0xFF, 0x70, 0x11, 0x01, 0x00}));
}

TEST(Records, NGSetGoldenBytesOfTheFactoryRecord) {
    std::vector<int> expected = {0x01, 0x00};
    appendText(expected, "Player 1");
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), {0x01, 0x00});
    }
    appendText(expected, "Player 1");
    appendText(expected, "Marco");
    appendText(expected, "Talia");
    appendText(expected, "Omar");
    // 18 bytes are fixed, namely the mode, three indexes and five text lengths at two bytes each;
    // the texts bring the total to 48.
    ASSERT_EQ(expected.size(), 18u + 8 + 8 + 5 + 5 + 4);

    const Encoded e = encodeNGSet(factoryNGSet());
    ASSERT_EQ(e.status, Status::Ok);
    EXPECT_EQ(e.bytes, record(expected));
}

TEST(Records, ScreenNameListGoldenBytes) {
    // The list starts with a 16-bit 1, a 32-bit count of 2 and a 32-bit 1, ten header bytes in
    // all, before the texts.
    std::vector<int> expected = {0x01, 0x00, 0x02, 0, 0, 0, 0x01, 0, 0, 0};
    appendText(expected, "Player 1");
    appendText(expected, "\x80uro Ren\xE9");  // Windows-1252 on disk

    // Names go in as UTF-8 and are stored one byte per character, so the euro sign and é take one
    // byte each and the second text is 9 bytes long.
    const Encoded e = encodeScreenNames({"Player 1", "\u20ACuro Ren\u00E9"});
    ASSERT_EQ(e.status, Status::Ok);
    EXPECT_EQ(e.bytes, record(expected));
}

TEST(Records, WhatAWriterStoresTheReaderGivesBack) {
    const NGSet n = factoryNGSet();
    EXPECT_EQ(decodeNGSet(encodeNGSet(n).bytes), n);

    NGSet accented;
    accented.ratedMode = 2;
    accented.ratedName = "Zo\u00EB";
    accented.firstTurnIndex = 4;
    accented.dealIndex = 2;
    accented.setupName = {"", "\u0160ime", "", "\u20AC", "Omar"};
    EXPECT_EQ(decodeNGSet(encodeNGSet(accented).bytes), accented);

    const std::vector<std::string> names = {"Player 1", "  spaced  ", "Ana\u00EFs", "x.y"};
    EXPECT_EQ(decodeScreenNames(encodeScreenNames(names).bytes), names);

    // The rating round trip covers both ends of the 16-bit counts and of the 32-bit card points.
    for (const auto& r : std::vector<RatingRecord>{RatingRecord{}, RatingRecord{32767, -32768, 7, 0, -2147483647 - 1},
                                 RatingRecord{1, 2, 3, 4, 2147483647}}) {
        EXPECT_EQ(decodeRating(encodeRating(r).bytes), r);
    }
    for (const auto& s : std::vector<Settings>{Settings{1, 5, 2, true}, Settings{4, 1, 1, false}}) {
        EXPECT_EQ(decodeSettings(encodeSettings(s).bytes), s);
    }
}

// --- Limits of the 128-byte record ---------------------------------------------------------

TEST(Records, NGSetTextsMayTakeExactly110Bytes) {
    // 30 + 4 * 20 = 110 text bytes plus the 18 fixed bytes fill the record exactly, so byte 127
    // holds the last 'd' of seat 4.
    NGSet n = factoryNGSet();
    n.ratedName = std::string(30, 'r');
    n.setupName = {"", std::string(20, 'a'), std::string(20, 'b'), std::string(20, 'c'), std::string(20, 'd')};
    const Encoded full = encodeNGSet(n);
    ASSERT_EQ(full.status, Status::Ok);
    EXPECT_EQ(full.bytes[127], 'd');
    EXPECT_EQ(decodeNGSet(full.bytes), n);

    // One more byte makes 129, which the encoder reports as TooLong.
    n.setupName[4] += "e";
    EXPECT_EQ(encodeNGSet(n).status, Status::TooLong);
}

TEST(Records, NGSetSeatZeroIsNeverStored) {
    NGSet n = factoryNGSet();
    // Seat 0 is not among the stored seats, so even a 200-byte name there leaves the bytes
    // identical.
    n.setupName[0] = std::string(200, 'z');
    EXPECT_EQ(encodeNGSet(n).bytes, encodeNGSet(factoryNGSet()).bytes);
}

TEST(Records, NGSetRefusesATextItCannotEncode) {
    NGSet n = factoryNGSet();
    // The emoji has no Windows-1252 byte, so the whole encoding is refused and the bytes stay all
    // zero rather than holding part of a record.
    n.setupName[3] = "Talia \U0001F600";
    const Encoded e = encodeNGSet(n);
    EXPECT_EQ(e.status, Status::NotEncodable);
    EXPECT_EQ(e.bytes, RecordBytes{});
}

TEST(Records, ScreenNameListCapacity) {
    struct Case {
        int count;
        std::size_t length;
        Status status;
    };
    // After the ten-byte header, each name costs its length plus a two-byte length field, and the
    // total must fit in 128 bytes.
    const Case cases[] = {
        {5, 20, Status::Ok},  // 10 + 5 * 22 = 120 bytes
        {6, 20, Status::TooLong},
        {9, 11, Status::Ok},  // 10 + 9 * 13 = 127 bytes
        {10, 11, Status::TooLong},
        {1, 116, Status::Ok},  // one name filling the whole record
        {1, 117, Status::TooLong},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (int i = 0; i < c.count; ++i) {
            // Names are c.length long and differ in their last letter, so the decoded list is
            // checked for order as well as content.
            names.push_back(std::string(c.length - 1, 'n') + static_cast<char>('A' + i));
        }
        const Encoded e = encodeScreenNames(names);
        EXPECT_EQ(e.status, c.status) << c.count << " names of " << c.length;
        if (c.status == Status::Ok) {
            EXPECT_EQ(decodeScreenNames(e.bytes), names);
        }
    }
}

TEST(Records, OneScreenNameIsTwelveBytesPlusItsLength) {
    const Encoded e = encodeScreenNames({"Bob"});
    ASSERT_EQ(e.status, Status::Ok);
    // The header is 1, count 1, then 1 again, followed by length 3 and the letters: 12 + 3 = 15
    // bytes, then zero padding.
    EXPECT_EQ(e.bytes, record({1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 'B', 'o', 'b'}));
}

TEST(Records, ScreenNameListRefusesANameThatCannotBeAFileName) {
    // Every name is also checked as a file name. A path separator or a device name gives BadName,
    // while a character outside Windows-1252 gives NotEncodable.
    EXPECT_EQ(encodeScreenNames({"Player 1", "../up"}).status, Status::BadName);
    EXPECT_EQ(encodeScreenNames({"CON"}).status, Status::BadName);
    EXPECT_EQ(encodeScreenNames({"\u4E2D"}).status, Status::NotEncodable);
}

// --- Reading tolerates anything ------------------------------------------------------------

TEST(Records, PaddingCarriesNoMeaning) {
    RecordBytes settings = encodeSettings({3, 4, 2, true}).bytes;
    RecordBytes ngSet = encodeNGSet(factoryNGSet()).bytes;
    RecordBytes names = encodeScreenNames({"Player 1", "Kez"}).bytes;
    RecordBytes rating = encodeRating({5, 6, 7, 8, 900}).bytes;
    // Meaningful lengths: 8, 18 + 30, 10 + 10 + 5, 12.
    std::fill(settings.begin() + 8, settings.end(), 0xAB);
    std::fill(ngSet.begin() + 48, ngSet.end(), 0xFF);
    std::fill(names.begin() + 25, names.end(), 0x7F);
    std::fill(rating.begin() + 12, rating.end(), 0x01);

    // Each decoder reads only to the end of its own fields, so the fill bytes behind them change
    // nothing.
    EXPECT_EQ(decodeSettings(settings), (Settings{3, 4, 2, true}));
    EXPECT_EQ(decodeNGSet(ngSet), factoryNGSet());
    EXPECT_EQ(decodeScreenNames(names), (std::vector<std::string>{"Player 1", "Kez"}));
    EXPECT_EQ(decodeRating(rating), (RatingRecord{5, 6, 7, 8, 900}));
}

TEST(Records, BytesPastTheRecordAreIgnored) {
    // Everything after the rating's twelve bytes is ignored, whether it lies inside the first 128
    // or beyond them.
    std::vector<std::uint8_t> longFile(1000, 0x55);
    const auto rating = encodeRating({1, 2, 3, 4, 5}).bytes;
    std::copy(rating.begin(), rating.end(), longFile.begin());
    EXPECT_EQ(decodeRating(longFile), (RatingRecord{1, 2, 3, 4, 5}));
}

TEST(Records, MissingBytesOfAShortFileReadAsZero) {
    const std::vector<std::uint8_t> empty;
    // An empty input decodes as all zeros. For the screen-name list that leaves no usable name, so
    // the default "Player 1" list comes back.
    EXPECT_EQ(decodeRating(empty), RatingRecord{});
    EXPECT_EQ(decodeNGSet(empty), NGSet{});
    EXPECT_EQ(decodeScreenNames(empty), std::vector<std::string>{"Player 1"});

    // The high byte of loseCount and all of cardPoint are missing.
    const std::vector<std::uint8_t> shortRating = {1, 0, 2, 0, 3, 0, 0x2C};
    // Only the low byte 0x2C of loseCount is present, so it reads 44 with a zero high byte.
    EXPECT_EQ(decodeRating(shortRating), (RatingRecord{1, 2, 3, 0x2C, 0}));

    // The name's length says 8 but only "Pla" is there: the rest reads as NUL bytes, which no
    // screen name may hold, so the list falls back to the default name.
    const std::vector<std::uint8_t> cutName = {1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 8, 0, 'P', 'l', 'a'};
    EXPECT_EQ(decodeScreenNames(cutName), std::vector<std::string>{"Player 1"});
}

TEST(Records, SettingsFieldsOutOfRangeTakeTheirDefaults) {
    struct Case {
        RecordBytes bytes;
        Settings expected;
    };
    // Each field falls back on its own. The first keeps 1 and 4, and the second keeps 1 and 5,
    // while 0, 5, 6, 3 and 256 become 2, 1 or 1. The flag is true only for exactly 0xFFFF, so 1
    // and 0x8000 read false.
    const Case cases[] = {
        {record({}), {2, 1, 1, false}},
        {record({0, 0, 0, 0, 0, 0, 0xFF, 0xFF}), {2, 1, 1, true}},
        {record({5, 0, 6, 0, 3, 0, 0, 0}), {2, 1, 1, false}},
        {record({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), {2, 1, 1, true}},
        {record({4, 0, 0, 1, 2, 0, 1, 0}), {4, 1, 2, false}},  // surface 256; flag 1 is not -1
        {record({1, 0, 5, 0, 2, 0, 0, 0x80}), {1, 5, 2, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeSettings(c.bytes), c.expected) << ::testing::PrintToString(c.bytes);
    }
}

TEST(Records, NGSetIndexesOutOfRangeReadAsZero) {
    // The encoder writes these values as given, since the seat names still come back. The decoder
    // turns each out-of-range mode or index into 0.
    NGSet n = factoryNGSet();
    n.ratedMode = 3;
    n.firstTurnIndex = 5;
    n.dealIndex = -1;
    n.directionIndex = 2;
    const NGSet read = decodeNGSet(encodeNGSet(n).bytes);
    EXPECT_EQ(read.ratedMode, 0);
    EXPECT_EQ(read.firstTurnIndex, 0);
    EXPECT_EQ(read.dealIndex, 0);
    EXPECT_EQ(read.directionIndex, 0);
    EXPECT_EQ(read.setupName, n.setupName);
}

TEST(Records, ALengthRunningPastTheRecordEndsIt) {
    // ratedName is read, then seat 1's length (0xFFFF) runs past byte 128: it and all later
    // texts read empty.
    std::vector<int> bytes = {1, 0};
    appendText(bytes, "Kez");
    bytes.insert(bytes.end(), {4, 0, 2, 0, 1, 0, 0xFF, 0xFF, 'a', 'b'});
    RecordBytes r = record(bytes);
    // The rest of the record is filled with 'x', so the texts would come back non-empty if the
    // oversized length were honoured.
    std::fill(r.begin() + static_cast<std::ptrdiff_t>(bytes.size()), r.end(), 'x');
    const NGSet n = decodeNGSet(r);
    EXPECT_EQ(n.ratedMode, 1);
    EXPECT_EQ(n.ratedName, "Kez");
    EXPECT_EQ(n.firstTurnIndex, 4);
    EXPECT_EQ(n.dealIndex, 2);
    EXPECT_EQ(n.directionIndex, 1);
    EXPECT_EQ(n.setupName, (std::array<std::string, 5>{}));

    // A length that lands exactly on byte 128 still fits.
    std::vector<int> exact = {0, 0, 124, 0};
    exact.resize(128, 'q');
    EXPECT_EQ(decodeNGSet(record(exact)).ratedName, std::string(124, 'q'));
    // A length of 125 would end at byte 129, so ratedName reads empty.
    exact[2] = 125;
    EXPECT_EQ(decodeNGSet(record(exact)).ratedName, "");
}

TEST(Records, TamperedScreenNameListKeepsOnlySafeNames) {
    std::vector<int> bytes = {1, 0, 0x7F, 0x7F, 0x7F, 0x7F, 1, 0, 0, 0};  // count 2 139 062 143
    appendText(bytes, "../../etc/passwd");
    appendText(bytes, "Ann");
    appendText(bytes, "");
    appendText(bytes, "nul");
    appendText(bytes, "C:\\x");
    appendText(bytes, "\x81");  // an undefined byte, read as a C1 control
    appendText(bytes, "Bo");
    // The huge count does not drive the reading, which stops at the record's end. Each name is
    // checked as at writing, so the path, the empty name, the device name nul, the drive-style
    // name and the control byte are dropped, and Ann and Bo stay in order.
    EXPECT_EQ(decodeScreenNames(record(bytes)), (std::vector<std::string>{"Ann", "Bo"}));

    const std::vector<int> negativeCount = {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 3, 0, 'A', 'n', 'n'};
    // A count of -1 yields the default list even though a valid "Ann" follows, so a negative count
    // reads as no names.
    EXPECT_EQ(decodeScreenNames(record(negativeCount)), std::vector<std::string>{"Player 1"});
}

}  // namespace
}  // namespace kez::storage
