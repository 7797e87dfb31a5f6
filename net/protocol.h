#pragma once
// The messages between a game server and its players, as values, and their text form: JSON,
// one message a WebSocket frame. JSON because a browser could join the same server later with
// nothing but its own parser, because a person can read a captured exchange, and because the
// messages are small (a whole seat's view is a few hundred bytes), so a compact binary form
// would save little that matters on a turn-based table.
//
// What a seat is sent is decided in one place, viewFor() and the events of server/, never by
// the encoder: a message can only carry what its value holds.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/game_state.h"
#include "text/phrase.h"

namespace kez::net {

// Raised whenever a message changes meaning; a client of another version is told so plainly.
inline constexpr int kProtocolVersion = 1;
// No message of a player's is near this; a longer one is abuse and closes its connection.
inline constexpr std::size_t kMaxClientMessageBytes = 8 * 1024;
// Names are screen names: printable, at most this many characters.
inline constexpr std::size_t kMaxNameLength = 20;
inline constexpr std::size_t kMaxPasswordLength = 64;

enum class Strength : std::uint8_t { Normal, Strong };

// The table's options, chosen by the person who creates it.
struct TableOptions {
    Strength computers = Strength::Normal;  // who plays the seats no person takes
    int speedIndex = 2;                     // the Speed menu's levels 1..4; 0 plays without pauses
    int turnLimitSeconds = 0;               // 0: no limit
    int dealIndex = 0;                      // 3, 5 or 7 cards
    int directionIndex = 0;                 // clockwise, anticlockwise
    friend bool operator==(const TableOptions&, const TableOptions&) = default;
};

// A player's messages.
struct Create {  // a new table, this person at seat 1
    int version = kProtocolVersion;
    std::string name, password;
    TableOptions options;
};
struct Join {
    int version = kProtocolVersion;
    std::string table, name, password;
};
struct Resume {  // back after a lost connection, with the token given at joining
    int version = kProtocolVersion;
    std::string table, token;
    std::int64_t lastEvent = 0;  // the number of the last event received
};
struct StartGame {};  // the creator only
struct RemoveSeat {   // the creator only, before the start
    Seat seat = 0;
};
struct PutCard {
    Card card = 0;
};
struct TakeCards {};  // from the deck: one card, or the penalty
struct EndTurn {};    // "Next turn" after cards were put
struct ConfirmTake {};  // "OK" after cards were taken
struct Leave {};
using ClientMessage = std::variant<Create, Join, Resume, StartGame, RemoveSeat, PutCard, TakeCards, EndTurn, ConfirmTake, Leave>;

// Why the server refuses a player.
enum class Refusal : std::uint8_t {
    Version,       // another version of the protocol
    NoTable,       // no table with that code and password (never says which was wrong)
    TableFull,
    Started,       // the game has begun; only its own players may come back
    BadName,       // empty, too long, or with characters no screen name has
    BadToken,      // not a token of this table, or one already in use
    ServerFull,    // as many tables as the server takes
    NotAllowed,    // an action only the creator may take, or not now
    Malformed,     // not a message of this protocol
};
std::string_view refusalName(Refusal refusal);
// What the refusal says to a person, in English (the window translates its own words).
std::string_view refusalText(Refusal refusal);

struct PlayerInfo {
    std::string name;
    bool person = false;      // a person took this seat
    bool connected = false;   // ... and is connected now
    bool computerPlays = true;  // the computer plays the seat now (none took it, or its person is away)
    friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;
};

// Everything one seat may see of its table at one moment: its own hand, the counts of the
// others, and what lies face up.
struct SeatView {
    Seat seat = 0;
    bool started = false;
    bool gameOver = false;
    std::array<PlayerInfo, kSeatCount + 1> players{};
    std::vector<Card> hand;    // its own, ascending
    std::vector<Card> taken;   // its own cards of the take not yet confirmed, first taken first
    std::array<std::int16_t, kSeatCount + 1> handCount{};
    std::int16_t deckCount = 0;
    Card showCase = 0;           // the reference card
    Card active = 0;             // the card laid last in this turn
    std::vector<Card> passive;   // the others laid in this turn, ascending
    std::vector<Card> putThisTurn;  // the cards of this turn in laying order
    std::vector<Card> played;    // the face-up pile, ascending
    Seat whoseTurn = 0;
    std::int16_t direction = 1;
    std::int16_t drawPenalty = 0;
    std::int16_t skipCount = 0;
    std::int16_t reverseCount = 0;
    TurnPhase phase = TurnPhase::Idle;
    bool maySelect = false;
    bool mayDraw = false;
    // The server waits for this seat's person to act (the table is not in a pause).
    bool toAct = false;
    // How many actions of persons the table has carried out: a player that sent one knows it
    // was handled once this number has grown.
    std::int64_t step = 0;
    int secondsLeft = 0;  // of the turn limit while this seat is to act; 0 without a limit
    std::array<bool, kSeatCount + 1> stillPlaying{};
    std::array<std::int16_t, kSeatCount + 1> placing{};
    std::array<std::int32_t, kSeatCount + 1> cardPoints{};  // won in this game, once it is over
    friend bool operator==(const SeatView&, const SeatView&) = default;
};

// Something the table saw happen, numbered in the table's order.
enum class EventKind : std::uint8_t {
    Started,     // a game began
    Laid,        // `seat` laid `card`
    Took,        // `seat` took a card from the deck; `card` only to that seat, else 0
    Overflow,    // a card from the deck went face up onto the pile (a full hand)
    Refill,      // the pile was shuffled into the deck
    Out,         // `seat` finished, placing `value`
    PlayerLeft,  // `seat`'s person lost the connection; a computer plays for them
    PlayerBack,  // `seat`'s person is back
    TimedOut,    // `seat`'s person did not act in time; a computer played the turn
    Ended,       // the game is over
};
std::string_view eventName(EventKind kind);

struct Event {
    std::int64_t number = 0;
    EventKind kind = EventKind::Started;
    Seat seat = 0;
    Card card = 0;
    int value = 0;
    friend bool operator==(const Event&, const Event&) = default;
};

// The server's messages.
struct Welcome {  // joined (or created, or resumed) a table
    std::string table;
    Seat seat = 0;
    std::string token;  // to come back with after a lost connection
    bool creator = false;
    TableOptions options;
};
struct Refused {
    Refusal reason = Refusal::Malformed;
    int serverVersion = kProtocolVersion;
};
struct Illegal {  // a move the rules refuse; nothing changed
    Phrase reason;
};
struct Update {
    std::vector<Event> events;  // since the last update, oldest first
    SeatView view;
    bool snapshot = false;  // events were missed and not all are kept: the view stands alone
};
struct GameRecordMessage {  // at the end of a game, the whole record, as the history keeps it
    std::vector<std::uint8_t> record;
};
struct Closing {  // the server stops
    std::string reason;
};
using ServerMessage = std::variant<Welcome, Refused, Illegal, Update, GameRecordMessage, Closing>;

std::string encode(const ClientMessage& message);
std::string encode(const ServerMessage& message);
// Nothing for text that is not a well-formed message of this protocol, or is too long; a
// decoder never throws and never reads past its input.
std::optional<ClientMessage> decodeClient(std::string_view text);
std::optional<ServerMessage> decodeServer(std::string_view text);
// A hello that names another version still decodes as far as its version, so the server can
// tell the client plainly why it is refused; 0 when the text names none.
int versionOf(std::string_view text);

// The checks of a name a person gives: printable, not empty, at most kMaxNameLength characters.
bool acceptableName(std::string_view name);

}  // namespace kez::net
