#include "game_record.h"

#include "byte_reader.h"

#include <algorithm>
#include <array>

namespace kez::record {

namespace {

// Layout, version 1:
//   "KZR" version
//   options byte: bit 0 rated, bits 1-2 deal index, bit 3 anticlockwise, bits 4-6 first-turn index
//   first seat (1..4)
//   four names: varint length, UTF-8 bytes
//   varint number of draws, one byte per card
//   varint number of actions, each:
//     1..88              the human puts that card
//     0x60..0x63         the human's Go, Next turn, take, OK
//     0x80 + 8*(seat-2) + kind, then for a kind that lays cards: count, cards
//   CRC-32 of everything before it, little-endian
// Version 2 adds three kinds of action, each a code version 1 never uses:
//     0x70 + seat, then a step as above   a person at seat 2..4 puts a card or takes a step
//     0x98 + kind, then as for the others seat 1's move as a computer seat
//     0x68 + seat / 0x78 + seat           a person / the computer plays that seat from now on
constexpr std::array<std::uint8_t, 3> kMagic{'K', 'Z', 'R'};
constexpr std::uint8_t kHumanStepBase = 0x60;
constexpr std::uint8_t kComputerBase = 0x80;
constexpr std::uint8_t kPersonSeatBase = 0x70;
constexpr std::uint8_t kSeatOneComputerBase = 0x98;
constexpr std::uint8_t kToPersonBase = 0x68;
constexpr std::uint8_t kToComputerBase = 0x78;
constexpr std::uint8_t kFirstVersion = 1;
// No name the game writes comes near this; a longer one is damage, not a name.
constexpr std::size_t kLongestName = 1024;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

bool movesCards(MoveKind kind) { return kind != MoveKind::TakePenalty && kind != MoveKind::DrawOne; }

// A cursor that can only move forward inside its bytes and remembers the first error.
class Reader final : public ByteReader<RecordError> {
public:
    using ByteReader::ByteReader;
    // At most 4 bytes (up to 2^28), which is more than any count in a record.
    bool varint(std::size_t& out) { return ByteReader::varint(out, 28, RecordError::BadCount); }
    bool card(Card& out) {
        std::uint8_t b = 0;
        if (!byte(b)) return false;
        if (!validCard(b)) {
            --at_;
            return fail(RecordError::BadCard);
        }
        out = static_cast<Card>(b);
        return true;
    }
    bool text(std::string& out, std::size_t length) {
        if (failed()) return false;
        if (length > remaining()) return fail(RecordError::Truncated);
        out.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return true;
    }

};

bool readMove(Reader& in, Seat seat, MoveKind kind, RecordedAction& action) {
    ComputerMove move{kind, {}};
    if (movesCards(move.kind)) {
        std::uint8_t count = 0;
        if (!in.byte(count)) return false;
        // A turn lays at most the cards of one symbol and colour set: never more than the pack.
        if (count == 0 || count > kCardCount) return in.fail(RecordError::BadAction);
        move.cards.resize(count);
        for (Card& c : move.cards)
            if (!in.card(c)) return false;
    }
    action = RecordedAction::computer(seat, std::move(move));
    return true;
}

bool isStepCode(int code) {
    return code >= kHumanStepBase && code <= kHumanStepBase + static_cast<int>(HumanAction::ConfirmTake) &&
           code != kHumanStepBase + static_cast<int>(HumanAction::Put);
}

bool readPersonStep(Reader& in, Seat seat, std::uint8_t code, RecordedAction& action) {
    if (validCard(code)) {
        action = RecordedAction::person(seat, HumanAction::Put, static_cast<Card>(code));
        return true;
    }
    if (isStepCode(code)) {
        action = RecordedAction::person(seat, static_cast<HumanAction>(code - kHumanStepBase));
        return true;
    }
    return in.fail(RecordError::BadAction);
}

bool readAction(Reader& in, std::uint8_t version, RecordedAction& action) {
    std::uint8_t code = 0;
    if (!in.byte(code)) return false;
    if (validCard(code) || isStepCode(code)) return readPersonStep(in, 1, code, action);
    if (code >= kComputerBase && code < kSeatOneComputerBase) {
        const int seat = (code - kComputerBase) / 8 + 2;
        const int kind = (code - kComputerBase) % 8;
        if (kind < kMoveKindCount) return readMove(in, static_cast<Seat>(seat), static_cast<MoveKind>(kind), action);
        return in.fail(RecordError::BadAction);
    }
    if (version >= 2) {
        if (code >= kSeatOneComputerBase && code < kSeatOneComputerBase + kMoveKindCount)
            return readMove(in, 1, static_cast<MoveKind>(code - kSeatOneComputerBase), action);
        if (code >= kPersonSeatBase + 2 && code <= kPersonSeatBase + kSeatCount) {
            std::uint8_t step = 0;
            if (!in.byte(step)) return false;
            return readPersonStep(in, static_cast<Seat>(code - kPersonSeatBase), step, action);
        }
        if (code > kToPersonBase && code <= kToPersonBase + kSeatCount) {
            action = RecordedAction::playedBy(static_cast<Seat>(code - kToPersonBase), true);
            return true;
        }
        if (code > kToComputerBase && code <= kToComputerBase + kSeatCount) {
            action = RecordedAction::playedBy(static_cast<Seat>(code - kToComputerBase), false);
            return true;
        }
    }
    return in.fail(RecordError::BadAction);
}

// Whether version 1 can hold the action: a person at seat 1, a computer elsewhere.
bool fitsFirstVersion(const RecordedAction& a) {
    return (a.byPerson() && a.seat == 1) || (a.byComputer() && a.seat != 1);
}

void putPersonStep(std::vector<std::uint8_t>& out, const RecordedAction& a) {
    out.push_back(a.step == HumanAction::Put ? static_cast<std::uint8_t>(a.card)
                                             : static_cast<std::uint8_t>(kHumanStepBase + static_cast<int>(a.step)));
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> encodeRecord(const GameRecord& r) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    out.reserve(64 + r.draws.size() + 2 * r.actions.size());
    const bool firstVersion = std::all_of(r.actions.begin(), r.actions.end(), fitsFirstVersion);
    out.push_back(firstVersion ? kFirstVersion : kRecordVersion);
    const int options = (r.ratedMode == 1 ? 1 : 0) | ((r.dealIndex & 3) << 1) | ((r.directionIndex == 1 ? 1 : 0) << 3) |
                        ((r.firstTurnIndex & 7) << 4);
    out.push_back(static_cast<std::uint8_t>(options));
    out.push_back(static_cast<std::uint8_t>(r.firstSeat));
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        putVarint(out, r.names[seat].size());
        out.insert(out.end(), r.names[seat].begin(), r.names[seat].end());
    }
    putVarint(out, r.draws.size());
    for (Card c : r.draws) out.push_back(static_cast<std::uint8_t>(c));
    putVarint(out, r.actions.size());
    for (const RecordedAction& a : r.actions) {
        switch (a.kind) {
            case ActionKind::Person:
                if (a.seat != 1) out.push_back(static_cast<std::uint8_t>(kPersonSeatBase + a.seat));
                putPersonStep(out, a);
                continue;
            case ActionKind::ToPerson: out.push_back(static_cast<std::uint8_t>(kToPersonBase + a.seat)); continue;
            case ActionKind::ToComputer: out.push_back(static_cast<std::uint8_t>(kToComputerBase + a.seat)); continue;
            case ActionKind::Computer: break;
        }
        out.push_back(a.seat == 1 ? static_cast<std::uint8_t>(kSeatOneComputerBase + static_cast<int>(a.move.kind))
                                  : static_cast<std::uint8_t>(kComputerBase + 8 * (a.seat - 2) + static_cast<int>(a.move.kind)));
        if (movesCards(a.move.kind)) {
            out.push_back(static_cast<std::uint8_t>(a.move.cards.size()));
            for (Card c : a.move.cards) out.push_back(static_cast<std::uint8_t>(c));
        }
    }
    const std::uint32_t sum = crc32(out);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(sum >> (8 * k)));
    return out;
}

DecodedRecord decodeRecord(std::span<const std::uint8_t> bytes) {
    DecodedRecord result;
    Reader in(bytes);
    const auto stop = [&]() {
        result.error = in.error();
        result.offset = in.offset();
        result.record = {};
        return result;
    };

    for (std::uint8_t expected : kMagic) {
        std::uint8_t b = 0;
        if (!in.byte(b)) return stop();
        if (b != expected) {
            in.fail(RecordError::NotARecord);
            return stop();
        }
    }
    std::uint8_t version = 0;
    if (!in.byte(version)) return stop();
    if (version < kFirstVersion || version > kRecordVersion) {
        in.fail(version > kRecordVersion ? RecordError::NewerVersion : RecordError::NotARecord);
        return stop();
    }
    // The checksum comes before the contents are trusted: a changed byte anywhere is damage,
    // even where it would still read as a record.
    if (bytes.size() < 4 + 4) {
        in.fail(RecordError::Truncated);
        return stop();
    }
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t stored = static_cast<std::uint32_t>(bytes[body]) | static_cast<std::uint32_t>(bytes[body + 1]) << 8 |
                                 static_cast<std::uint32_t>(bytes[body + 2]) << 16 |
                                 static_cast<std::uint32_t>(bytes[body + 3]) << 24;

    GameRecord& r = result.record;
    Reader content(bytes.first(body));
    std::uint8_t skip = 0;
    for (int k = 0; k < 4; ++k) content.byte(skip);
    std::uint8_t options = 0, seat = 0;
    content.byte(options);
    content.byte(seat);
    r.ratedMode = (options & 1) ? 1 : 2;
    r.dealIndex = static_cast<std::int16_t>((options >> 1) & 3);
    r.directionIndex = static_cast<std::int16_t>((options >> 3) & 1);
    r.firstTurnIndex = static_cast<std::int16_t>((options >> 4) & 7);
    r.firstSeat = static_cast<Seat>(seat);
    if (!content.failed() && ((options & 0x80) != 0 || r.dealIndex > 2 || r.firstTurnIndex > 4 || seat < 1 ||
                              seat > kSeatCount || (r.firstTurnIndex < 4 && r.firstTurnIndex + 1 != seat)))
        content.fail(RecordError::BadOptions);

    for (int s = 1; s <= kSeatCount && !content.failed(); ++s) {
        std::size_t length = 0;
        if (!content.varint(length)) break;
        if (length > kLongestName) {
            content.fail(RecordError::BadName);
            break;
        }
        content.text(r.names[s], length);
    }

    std::size_t count = 0;
    if (content.varint(count)) {
        // Each card is drawn at most once from a full deck before any refill, so a count
        // larger than the bytes left is damage; checking first keeps a bad count from
        // reserving memory.
        if (count > content.remaining()) {
            content.fail(RecordError::Truncated);
        } else {
            r.draws.resize(count);
            for (Card& c : r.draws)
                if (!content.card(c)) break;
        }
    }
    // The deal is drawn from a full deck: no card in it twice.
    const std::size_t dealt = static_cast<std::size_t>(kSeatCount * r.cardsToDeal() + 1);
    if (!content.failed()) {
        CardSet seen;
        for (std::size_t k = 0; k < r.draws.size() && k < dealt; ++k) {
            if (seen.contains(r.draws[k])) {
                content.fail(RecordError::BadCard);
                break;
            }
            seen.add(r.draws[k]);
        }
    }

    if (content.varint(count)) {
        if (count > content.remaining()) {
            content.fail(RecordError::Truncated);
        } else {
            r.actions.reserve(count);
            for (std::size_t k = 0; k < count; ++k) {
                RecordedAction action;
                if (!readAction(content, version, action)) break;
                r.actions.push_back(std::move(action));
            }
            // Every record has one form: one that version 1 holds is never written as version 2.
            if (!content.failed() && version != kFirstVersion && std::all_of(r.actions.begin(), r.actions.end(), fitsFirstVersion))
                content.fail(RecordError::BadAction);
        }
    }
    if (!content.failed() && content.remaining() != 0) content.fail(RecordError::TrailingBytes);

    if (crc32(bytes.first(body)) != stored) {
        // The contents may have read well; the checksum says they are not what was written.
        result.error = RecordError::BadChecksum;
        result.offset = body;
        result.record = {};
        return result;
    }
    if (content.failed()) {
        result.error = content.error();
        result.offset = content.offset();
        result.record = {};
    }
    return result;
}

std::string_view recordErrorText(RecordError error) {
    switch (error) {
        case RecordError::None: return "no error";
        case RecordError::Truncated: return "the record ends early";
        case RecordError::NotARecord: return "not a game record";
        case RecordError::NewerVersion: return "a record of a newer version";
        case RecordError::BadOptions: return "an option outside its range";
        case RecordError::BadName: return "a name too long to be one";
        case RecordError::BadCount: return "a number written longer than it needs";
        case RecordError::BadCard: return "a card that cannot be there";
        case RecordError::BadAction: return "an unknown action";
        case RecordError::BadChecksum: return "the record was changed after it was written";
        case RecordError::TrailingBytes: return "bytes after the end of the record";
    }
    return "unknown error";
}

}  // namespace kez::record
