#include <gtest/gtest.h>

#include <string>

#include "storage/cp1252.h"

namespace kez::storage {
namespace {

struct Pair {
    const char* utf8;
    std::string cp1252;
};

TEST(Cp1252, EncodesAndDecodesEachKindOfCharacter) {
    const Pair cases[] = {
        {"Player 1", "Player 1"},
        {"\u20AC", "\x80"},                        // euro sign
        {"\u201A\u0192\u201E", "\x82\x83\x84"},    // low quote, florin, low double quote
        {"\u0160\u0152\u017D", "\x8A\x8C\x8E"},
        {"\u2018\u2019\u201C\u201D", "\x91\x92\x93\x94"},
        {"\u2122\u0161\u0153\u017E\u0178", "\x99\x9A\x9C\x9E\x9F"},
        {"\u00A0\u00E9\u00FF", "\xA0\xE9\xFF"},    // Latin-1 half
        {"Ren\u00E9e \u00C5sa", "Ren\xE9" "e \xC5sa"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto bytes = toCp1252(c.utf8);
        ASSERT_TRUE(bytes.has_value()) << c.utf8;
        EXPECT_EQ(*bytes, c.cp1252) << c.utf8;
        EXPECT_EQ(fromCp1252(c.cp1252), c.utf8);
    }
}

TEST(Cp1252, RefusesWhatItCannotHoldInsteadOfMangling) {
    const char* cases[] = {
        "\u0100",            // Latin Extended-A outside the code page
        "\u20AD",            // next to the euro sign
        "Omar \U0001F600",   // outside the Basic Multilingual Plane
        "\u4E2D",            // CJK
        "\xC3",              // truncated sequence
        "\x80",              // lone continuation byte
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xAF",      // overlong slash
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xFF",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(toCp1252(text).has_value()) << ::testing::PrintToString(std::string(text));
    }
}

TEST(Cp1252, EveryByteSurvivesDecodingAndEncodingAgain) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const auto again = toCp1252(fromCp1252(all));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, all);
}

TEST(Cp1252, UndefinedBytesDecodeToTheirC1Controls) {
    EXPECT_EQ(fromCp1252("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

}  // namespace
}  // namespace kez::storage
