#include "review.h"

#include "record/byte_reader.h"

#include <array>

namespace kez::review {

namespace {

// Layout, version 1:
//   "KZV" version
//   seed: 8 bytes, little-endian
//   evaluator version: varint
//   varint number of decisions, each:
//     first action, last action: varints
//     penalty: varint
//     flags: bit 0 winning still open
//     deals: varint
//     varint number of moves, varint index of the move made, then each move:
//       count of cards (0 for a take), the cards, varint wins
//   CRC-32 of everything before it, little-endian
constexpr std::array<std::uint8_t, 3> kMagic{'K', 'Z', 'V'};
constexpr std::uint8_t kCodecVersion = 1;
// Far beyond any figure a review makes; a larger one is damage, not a figure.
constexpr std::size_t kMostDeals = 1'000'000;
constexpr std::size_t kMostPenalty = 4 * kCardCount;
constexpr std::size_t kMostMoves = 4096;

using record::putVarint;

class Reader final : public record::ByteReader<ReviewError> {
public:
    using ByteReader::ByteReader;
    // At most 5 bytes (2^35) and no more than `most`: one encoding for each review.
    bool varint(std::size_t& out, std::size_t most) {
        if (!ByteReader::varint(out, 35, ReviewError::BadValue)) return false;
        return out <= most ? true : fail(ReviewError::BadValue);
    }
};

bool readDecision(Reader& in, Decision& d, std::size_t earliest) {
    std::size_t first = 0, last = 0, penalty = 0, deals = 0, count = 0, made = 0;
    std::uint8_t flags = 0;
    if (!in.varint(first, SIZE_MAX >> 30) || !in.varint(last, SIZE_MAX >> 30) || !in.varint(penalty, kMostPenalty) ||
        !in.byte(flags) || !in.varint(deals, kMostDeals) || !in.varint(count, kMostMoves) || !in.varint(made, kMostMoves))
        return false;
    // Turns follow each other: each starts after the last one ended and ends where it starts
    // or after.
    if (first < earliest || last < first || (flags & ~1u) != 0 || count == 0 || made >= count ||
        count > in.remaining())
        return in.fail(ReviewError::BadValue);
    d.firstAction = first;
    d.lastAction = last;
    d.penalty = static_cast<std::int16_t>(penalty);
    d.winOpen = (flags & 1u) != 0;
    d.deals = static_cast<std::uint32_t>(deals);
    d.made = made;
    d.moves.resize(count);
    for (MoveChance& m : d.moves) {
        std::uint8_t cards = 0;
        if (!in.byte(cards)) return false;
        if (cards > kMaxPlayCards) return in.fail(ReviewError::BadValue);
        CardSet seen;
        m.cards.resize(cards);
        for (Card& c : m.cards) {
            std::uint8_t b = 0;
            if (!in.byte(b)) return false;
            if (!validCard(b) || seen.contains(b)) return in.fail(ReviewError::BadValue);
            seen.add(b);
            c = static_cast<Card>(b);
        }
        std::size_t wins = 0;
        if (!in.varint(wins, deals)) return false;
        m.wins = static_cast<std::uint32_t>(wins);
    }
    // Nothing was dealt when winning was no longer open.
    if (!d.winOpen && deals != 0) return in.fail(ReviewError::BadValue);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeReview(const ReviewResult& review) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    out.push_back(kCodecVersion);
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<std::uint8_t>(review.seed >> (8 * k)));
    putVarint(out, review.evaluatorVersion);
    putVarint(out, review.decisions.size());
    for (const Decision& d : review.decisions) {
        putVarint(out, d.firstAction);
        putVarint(out, d.lastAction);
        putVarint(out, static_cast<std::size_t>(std::max<std::int16_t>(0, d.penalty)));
        out.push_back(d.winOpen ? 1 : 0);
        putVarint(out, d.deals);
        putVarint(out, d.moves.size());
        putVarint(out, d.made);
        for (const MoveChance& m : d.moves) {
            out.push_back(static_cast<std::uint8_t>(m.cards.size()));
            for (Card c : m.cards) out.push_back(static_cast<std::uint8_t>(c));
            putVarint(out, m.wins);
        }
    }
    const std::uint32_t sum = record::crc32(out);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(sum >> (8 * k)));
    return out;
}

DecodedReview decodeReview(std::span<const std::uint8_t> bytes) {
    DecodedReview result;
    const auto refuse = [&](ReviewError error) {
        result.error = error;
        result.review = {};
        return result;
    };
    if (bytes.size() < kMagic.size() + 1) return refuse(ReviewError::Truncated);
    for (std::size_t k = 0; k < kMagic.size(); ++k)
        if (bytes[k] != kMagic[k]) return refuse(ReviewError::NotAReview);
    if (bytes[kMagic.size()] != kCodecVersion) return refuse(ReviewError::OtherVersion);
    if (bytes.size() < kMagic.size() + 1 + 8 + 4) return refuse(ReviewError::Truncated);
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t stored = static_cast<std::uint32_t>(bytes[body]) | static_cast<std::uint32_t>(bytes[body + 1]) << 8 |
                                 static_cast<std::uint32_t>(bytes[body + 2]) << 16 |
                                 static_cast<std::uint32_t>(bytes[body + 3]) << 24;
    if (record::crc32(bytes.first(body)) != stored) return refuse(ReviewError::BadChecksum);

    Reader in(bytes.first(body).subspan(kMagic.size() + 1));
    ReviewResult& r = result.review;
    for (int k = 0; k < 8; ++k) {
        std::uint8_t b = 0;
        in.byte(b);
        r.seed |= static_cast<std::uint64_t>(b) << (8 * k);
    }
    std::size_t version = 0, count = 0;
    in.varint(version, UINT32_MAX);
    r.evaluatorVersion = static_cast<std::uint32_t>(version);
    // Each decision takes several bytes: a count beyond the bytes left is damage, and checking
    // first keeps a bad count from reserving memory.
    if (in.varint(count, SIZE_MAX >> 30) && count > in.remaining()) in.fail(ReviewError::BadValue);
    if (!in.failed()) {
        r.decisions.resize(count);
        std::size_t earliest = 0;
        for (Decision& d : r.decisions) {
            if (!readDecision(in, d, earliest)) break;
            earliest = d.lastAction + 1;
        }
    }
    if (!in.failed() && in.remaining() != 0) in.fail(ReviewError::TrailingBytes);
    if (in.failed()) return refuse(in.error());
    return result;
}

std::string_view reviewErrorText(ReviewError error) {
    switch (error) {
        case ReviewError::None: return "no error";
        case ReviewError::Truncated: return "the review ends early";
        case ReviewError::NotAReview: return "not a review";
        case ReviewError::OtherVersion: return "a review of another version";
        case ReviewError::BadChecksum: return "the review was changed after it was written";
        case ReviewError::BadValue: return "a figure that cannot be";
        case ReviewError::TrailingBytes: return "bytes after the end of the review";
    }
    return "unknown error";
}

}  // namespace kez::review
