#pragma once
// The small binary forms kept in the history file (a game's record, a game's review) are read
// and written with these. Their bytes come from a file and are never trusted: a reader only
// moves forward inside its bytes, and the first fault it meets is the one it reports, after
// which it reads nothing more.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kez::record {

// Seven bits a byte, least significant first; the top bit says another byte follows.
inline void putVarint(std::vector<std::uint8_t>& out, std::size_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

// `Error` is the form's own list of faults; it has `None` and `Truncated`.
template <typename Error>
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool failed() const { return error_ != Error::None; }
    Error error() const { return error_; }
    std::size_t offset() const { return at_; }
    std::size_t remaining() const { return bytes_.size() - at_; }

    bool fail(Error error) {
        if (!failed()) error_ = error;
        return false;
    }
    bool byte(std::uint8_t& out) {
        if (failed()) return false;
        if (at_ >= bytes_.size()) return fail(Error::Truncated);
        out = bytes_[at_++];
        return true;
    }
    // A varint of at most `bits` bits, in its shortest form only, so that a value has exactly
    // one encoding and changed bytes cannot hide in padding; anything else is `bad`.
    bool varint(std::size_t& out, int bits, Error bad) {
        out = 0;
        for (int shift = 0; shift < bits; shift += 7) {
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            out |= static_cast<std::size_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return shift == 0 || b != 0 ? true : fail(bad);
        }
        return fail(bad);
    }

protected:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;

private:
    Error error_ = Error::None;
};

}  // namespace kez::record
