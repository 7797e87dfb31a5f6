/*
 * Encodes and decodes the fixed-size data records as little-endian fields in a set order. Reader
 * copies the bytes into a zero-filled record and hands out fields in turn; the first field that
 * would run past the record ends it for good, and every later field reads as zero or empty. Writer
 * fills a zeroed record the same way, so unused bytes stay zero. Decoders fall back to defaults
 * for values out of range, while encoders convert and measure every text before anything is
 * written, so a refusal returns no bytes. Each encoder writes fields in the order its decoder
 * reads them.
 */
#include "storage/records.h"

#include <algorithm>
#include <optional>

#include "storage/cp1252.h"
#include "storage/screen_name.h"

namespace kez::storage {
namespace {

class Reader {
public:
    // Bytes past kRecordSize are ignored.
    explicit Reader(std::span<const std::uint8_t> bytes) {
        // Zero-filling a copy reads the missing bytes of a short file as zero, as they must.
        std::copy_n(bytes.begin(), std::min(bytes.size(), kRecordSize), buffer_.begin());
    }

    std::int16_t int16() {
        // The cast reads the two bytes as signed, so FF FF gives -1.
        return static_cast<std::int16_t>(unsignedField(2));
    }
    std::int32_t int32() {
        return static_cast<std::int32_t>(unsignedField(4));
    }
    std::string text() {
        const auto length = static_cast<std::size_t>(unsignedField(2));
        // The length counts Windows-1252 bytes; a length that runs past the record ends reading
        // instead of yielding a cut text.
        if (ended_ || length > kRecordSize - pos_) {
            ended_ = true;
            return {};
        }
        std::string_view raw(reinterpret_cast<const char*>(buffer_.data()) + pos_, length);
        pos_ += length;
        return fromCp1252(raw);
    }
    bool ended() const { return ended_; }

private:
    std::uint32_t unsignedField(std::size_t width) {
        if (ended_ || width > kRecordSize - pos_) {
            ended_ = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            // The least significant byte comes first: 34 12 gives 0x1234.
            value |= static_cast<std::uint32_t>(buffer_[pos_ + k]) << (8 * k);
        }
        pos_ += width;
        return value;
    }

    RecordBytes buffer_{};
    std::size_t pos_ = 0;
    bool ended_ = false;
};

class Writer {
public:
    void int16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
    void int32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    // Callers have checked the total length, so this never runs past the record.
    void text(const std::string& cp1252) {
        put(static_cast<std::uint32_t>(cp1252.size()), 2);
        std::copy(cp1252.begin(), cp1252.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ += cp1252.size();
    }
    // The whole record, trailing zeros included, becomes the file's bytes.
    Encoded done() const { return {Status::Ok, bytes_}; }

private:
    // Only the low width bytes of v are kept.
    void put(std::uint32_t v, std::size_t width) {
        for (std::size_t k = 0; k < width; ++k) {
            bytes_[pos_ + k] = static_cast<std::uint8_t>(v >> (8 * k));
        }
        pos_ += width;
    }

    RecordBytes bytes_{};
    std::size_t pos_ = 0;
};

std::int16_t inRangeOr(std::int16_t value, std::int16_t low, std::int16_t high, std::int16_t fallback) {
    return value >= low && value <= high ? value : fallback;
}

}  // namespace

Settings decodeSettings(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    Settings s;
    // A missing file reads as zeros, which lie outside 1..4, so the default index is taken.
    s.speedIndex = inRangeOr(r.int16(), 1, 4, kDefaultSpeedIndex);
    s.surfaceIndex = inRangeOr(r.int16(), 1, 5, kDefaultSurfaceIndex);
    s.scoreView = inRangeOr(r.int16(), 1, 2, kDefaultScoreView);
    // Only exactly -1 counts as true, the value encodeSettings writes for it.
    s.speedMaxWhenFinish = r.int16() == -1;
    return s;
}

NGSet decodeNGSet(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    NGSet n;
    n.ratedMode = inRangeOr(r.int16(), 0, 2, 0);
    n.ratedName = r.text();
    n.firstTurnIndex = inRangeOr(r.int16(), 0, 4, 0);
    n.dealIndex = inRangeOr(r.int16(), 0, 2, 0);
    n.directionIndex = inRangeOr(r.int16(), 0, 1, 0);
    // setupName[0] is never read or written here.
    for (int seat = 1; seat <= 4; ++seat) {
        n.setupName[seat] = r.text();
    }
    return n;
}

std::vector<std::string> decodeScreenNames(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    r.int16();  // number of dimensions, always 1
    const std::int32_t count = r.int32();
    r.int32();  // index of the first name, always 1
    std::vector<std::string> names;
    // The record itself bounds the loop: a huge count runs out of bytes after at most 59 names.
    for (std::int32_t i = 0; i < count && !r.ended(); ++i) {
        std::string name = r.text();
        // A name that reads whole but fails the check is skipped while reading goes on; a name cut
        // off by the record's end is dropped.
        if (!r.ended() && checkScreenName(name) == NameProblem::None) {
            names.push_back(std::move(name));
        }
    }
    if (names.empty()) {
        names.emplace_back(kDefaultScreenName);
    }
    return names;
}

RatingRecord decodeRating(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    RatingRecord rec;
    // Counts and points are kept as read, negatives included.
    rec.winCount = r.int16();
    rec.secCount = r.int16();
    rec.thirdCount = r.int16();
    rec.loseCount = r.int16();
    rec.cardPoint = r.int32();
    return rec;
}

Encoded encodeSettings(const Settings& s) {
    Writer w;
    w.int16(s.speedIndex);
    w.int16(s.surfaceIndex);
    w.int16(s.scoreView);
    w.int16(s.speedMaxWhenFinish ? -1 : 0);
    return w.done();
}

Encoded encodeNGSet(const NGSet& n) {
    std::array<std::string, 5> texts;
    const std::array<const std::string*, 5> sources = {&n.ratedName, &n.setupName[1], &n.setupName[2],
                                                       &n.setupName[3], &n.setupName[4]};
    std::size_t total = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto bytes = toCp1252(*sources[i]);
        if (!bytes) {
            return {Status::NotEncodable, {}};
        }
        texts[i] = std::move(*bytes);
        total += texts[i].size();
    }
    // The limit counts text bytes only, not their length fields.
    if (total > kNGSetTextBytes) {
        return {Status::TooLong, {}};
    }
    Writer w;
    w.int16(n.ratedMode);
    w.text(texts[0]);
    w.int16(n.firstTurnIndex);
    w.int16(n.dealIndex);
    w.int16(n.directionIndex);
    for (std::size_t i = 1; i < texts.size(); ++i) {
        w.text(texts[i]);
    }
    return w.done();
}

Encoded encodeScreenNames(const std::vector<std::string>& names) {
    std::vector<std::string> texts;
    std::size_t total = 0;
    for (const auto& name : names) {
        const auto problem = checkScreenName(name);
        if (problem == NameProblem::NotEncodable) {
            return {Status::NotEncodable, {}};
        }
        if (problem == NameProblem::TooLong) {
            return {Status::TooLong, {}};
        }
        if (problem != NameProblem::None) {
            return {Status::BadName, {}};
        }
        // A None from checkScreenName is taken to mean the name converts, so the optional is
        // dereferenced without a test.
        texts.push_back(*toCp1252(name));
        // Each name costs its length field plus its bytes, so two names of 5 bytes each total 2 ×
        // (kTextLengthBytes + 5).
        total += kTextLengthBytes + texts.back().size();
        if (total > kScreenNameBytes) {
            return {Status::TooLong, {}};
        }
    }
    Writer w;
    // The leading 1, the count and the trailing 1 are the fields decodeScreenNames skips or reads
    // as the count. An empty list writes a count of 0, which decodes to the default name.
    w.int16(1);
    w.int32(static_cast<std::int32_t>(texts.size()));
    w.int32(1);
    for (const auto& t : texts) {
        w.text(t);
    }
    return w.done();
}

Encoded encodeRating(const RatingRecord& rec) {
    Writer w;
    w.int16(rec.winCount);
    w.int16(rec.secCount);
    w.int16(rec.thirdCount);
    w.int16(rec.loseCount);
    w.int32(rec.cardPoint);
    return w.done();
}

}  // namespace kez::storage
