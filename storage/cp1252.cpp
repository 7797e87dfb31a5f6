/*
 * Converts text between UTF-8 and Windows-1252. Each byte maps to one code point, through the
 * 32-entry table for 0x80..0x9F or as its own value, and encoding searches the same table in
 * reverse, so both directions agree byte for byte. toCp1252 walks the input with a strict UTF-8
 * decoder and refuses the whole text at the first bad sequence or unmapped character; fromCp1252
 * cannot fail.
 */
#include "storage/cp1252.h"

#include <array>
#include <cstdint>

namespace kez::storage {
namespace {

// Code points of the bytes 0x80..0x9F; every other byte is the code point of its own value.
constexpr std::array<char32_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char32_t codePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighBlock[byte - 0x80];
    }
    return byte;
}

std::optional<unsigned char> byteOf(char32_t cp) {
    // Outside the identity ranges, a code point is found only as a table entry; one in 0x80..0x9F
    // that the table does not hold is refused.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<unsigned char>(cp);
    }
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == cp) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

// Strict decoding: overlong forms, surrogates and code points past U+10FFFF are refused, so a
// text has exactly one byte form on disk.
std::optional<char32_t> nextCodePoint(std::string_view s, std::size_t& i) {
    // i moves only on success, so a refused sequence leaves it at the lead byte.
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // The lead and all its extra bytes must lie inside s, so a sequence cut off at the end is
    // refused.
    if (s.size() - i <= static_cast<std::size_t>(extra)) {
        return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms fail the minimum: C0 80 gives 0, which is below 0x80. Lead bytes F5..F7 pass
    // the mask but go past U+10FFFF.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    i += extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Byte 0xE9 gives code point 0xE9, which becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3
        // A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Windows-1252 reaches no further than the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::optional<std::string> toCp1252(std::string_view utf8) {
    std::string out;
    // Each code point becomes one byte, so the output is never longer than the input.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto cp = nextCodePoint(utf8, i);
        if (!cp) {
            return std::nullopt;
        }
        const auto byte = byteOf(*cp);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string fromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace kez::storage
