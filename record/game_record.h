#pragma once
// A whole game as a compact record: the options and names, every card drawn from the deck in
// the order it was drawn (the deal first), and every decision of every seat in order. The
// rest of a game (effects, penalties, passes, refills, placings) follows from these by the
// rules, so a replay through the engine rebuilds every state without a player, a clock or a
// random number.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chronicle.h"
#include "engine/game_state.h"
#include "engine/move.h"
#include "storage/records.h"

namespace kez::record {

// Who an action of the record is: a person's step, a computer seat's move, or a seat passing
// between a person and the computer (a network player who left or came back).
enum class ActionKind : std::uint8_t { Person, Computer, ToPerson, ToComputer };

// One decision: a step of a person's controls, a computer seat's move, or a change of who
// plays a seat. A game at one table has its person at seat 1 and never changes who plays.
struct RecordedAction {
    Seat seat = 1;
    HumanAction step = HumanAction::Go;  // a person's step
    Card card = 0;                       // the card of HumanAction::Put
    ComputerMove move;                   // a computer seat's move
    ActionKind kind = ActionKind::Person;
    friend bool operator==(const RecordedAction&, const RecordedAction&) = default;

    bool byPerson() const { return kind == ActionKind::Person; }
    bool byComputer() const { return kind == ActionKind::Computer; }
    bool changesPlayer() const { return kind == ActionKind::ToPerson || kind == ActionKind::ToComputer; }

    static RecordedAction human(HumanAction step, Card card = 0) { return person(1, step, card); }
    static RecordedAction person(Seat seat, HumanAction step, Card card = 0) {
        return {seat, step, card, {}, ActionKind::Person};
    }
    static RecordedAction computer(Seat seat, ComputerMove move) {
        return {seat, HumanAction::Go, 0, std::move(move), ActionKind::Computer};
    }
    static RecordedAction playedBy(Seat seat, bool person) {
        return {seat, HumanAction::Go, 0, {}, person ? ActionKind::ToPerson : ActionKind::ToComputer};
    }
};

struct GameRecord {
    std::int16_t ratedMode = storage::kUnratedMode;                  // 1 rated, 2 unrated
    std::int16_t firstTurnIndex = storage::kDefaultFirstTurnIndex;  // as chosen: 0..3 a seat, 4 random
    Seat firstSeat = 1;                                             // the seat that moved first
    std::int16_t dealIndex = storage::kDefaultDealIndex;            // 3, 5 or 7 cards
    std::int16_t directionIndex = storage::kDefaultDirectionIndex;  // clockwise, anticlockwise
    std::array<std::string, kSeatCount + 1> names;  // 1..4, as the table showed them
    // Every card taken from the deck, in order: the hands of seats 1 to 4 (each in ascending
    // number), the first reference card, then every card a seat took.
    std::vector<Card> draws;
    std::vector<RecordedAction> actions;

    int cardsToDeal() const { return dealIndex == 1 ? 5 : dealIndex == 2 ? 7 : 3; }
    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// Version 1 holds games with a person at seat 1 and computers elsewhere; version 2 adds the
// steps of persons at other seats, computer moves of seat 1 and changes of who plays a seat.
// A record is written as version 1 whenever it fits, so a local game's bytes never change.
inline constexpr std::uint8_t kRecordVersion = 2;

std::vector<std::uint8_t> encodeRecord(const GameRecord& record);

enum class RecordError : std::uint8_t {
    None,
    Truncated,       // the bytes end inside the record
    NotARecord,      // no record's mark at the start
    NewerVersion,    // written by a later version of the game
    BadOptions,      // an option outside its range
    BadName,         // a name longer than any the game writes
    BadCount,        // a number written in more bytes than it needs
    BadCard,         // a card number outside 1..88, or a card counted twice in the deal
    BadAction,       // a code no version of the record uses
    BadChecksum,     // the bytes were changed after writing
    TrailingBytes,   // more bytes after the end of the record
};

// What the error means, in English, for tools and logs.
std::string_view recordErrorText(RecordError error);

struct DecodedRecord {
    RecordError error = RecordError::None;
    std::size_t offset = 0;  // where decoding stopped on an error
    GameRecord record;
    bool ok() const { return error == RecordError::None; }
};

// Reads only inside `bytes`; any damage stops it with an error and the offset it met it at.
DecodedRecord decodeRecord(std::span<const std::uint8_t> bytes);

// CRC-32 (the polynomial of zip and PNG) of the bytes.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace kez::record
