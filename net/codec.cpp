/*
 * Turns the protocol's message values into one-line JSON text and back again. Encoding uses
 * std::visit on the message variant to build a json object tagged by "type", then dumps it.
 * Decoding parses the text under a length cap, reads "type", and builds the matching struct
 * through small accessors that throw Bad on a wrong JSON type, a missing key or a number out of
 * range. Each decoder catches everything and returns nothing, so one bad field rejects the whole
 * message. Seat-indexed arrays hold seat s at index s and travel as lists of kSeatCount entries,
 * with index 0 left out.
 */
#include <algorithm>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "protocol.h"
#include "storage/screen_name.h"

namespace kez::net {

using nlohmann::json;

namespace {

// ---- names of the wire ----

constexpr std::array<std::string_view, 9> kRefusalNames = {"version",     "no-table", "table-full",  "started",  "bad-name",
                                                           "bad-token",   "server-full", "not-allowed", "malformed"};
// Both name tables are read by position: eventName and refusalName index them by the enum's value,
// and the decoders cast a found position back to the enum. Their order must therefore follow
// EventKind and Refusal exactly.
constexpr std::array<std::string_view, 10> kEventNames = {"started", "laid",        "took",        "overflow",   "refill",
                                                          "out",     "player-left", "player-back", "timed-out", "ended"};

// Returns the position of an exact, case-sensitive match, or nothing. For example, "took" in
// kEventNames gives 2, which becomes EventKind::Took.
template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

// Reading a value of the wire: anything not of the expected type or range makes the message
// malformed. Every accessor throws Bad, which the decoders turn into "no message".
struct Bad {};

// Rejects a value that is not a JSON object as well as a missing key, so callers can chain lookups
// into nested objects without checking types first.
const json& field(const json& object, const char* key) {
    if (!object.is_object()) throw Bad{};
    const auto it = object.find(key);
    if (it == object.end()) throw Bad{};
    return *it;
}

// Bounds are inclusive, and only JSON integers pass. A float such as 3.0 is rejected even though
// its value is whole.
std::int64_t integer(const json& value, std::int64_t low, std::int64_t high) {
    if (!value.is_number_integer()) throw Bad{};
    const std::int64_t n = value.get<std::int64_t>();
    if (n < low || n > high) throw Bad{};
    return n;
}

std::int64_t integer(const json& object, const char* key, std::int64_t low, std::int64_t high) {
    return integer(field(object, key), low, high);
}

// The limit counts bytes, not characters, so a UTF-8 name needs a byte limit several times its
// character limit.
std::string textField(const json& object, const char* key, std::size_t longest) {
    const json& value = field(object, key);
    if (!value.is_string()) throw Bad{};
    std::string s = value.get<std::string>();
    if (s.size() > longest) throw Bad{};
    return s;
}

// Only JSON true or false passes; 0, 1 or "true" make the message malformed.
bool flag(const json& object, const char* key) {
    const json& value = field(object, key);
    if (!value.is_boolean()) throw Bad{};
    return value.get<bool>();
}

// Zero stands for an empty slot and is accepted only where the caller allows it, as for showCase,
// active and an event's card. Otherwise the range is 1..kCardCount.
Card card(const json& value, bool zeroAllowed) {
    return static_cast<Card>(integer(value, zeroAllowed ? 0 : 1, kCardCount));
}

// The list may hold at most kCardCount entries, each a nonzero card. Repeated cards are not
// checked and pass.
std::vector<Card> cards(const json& object, const char* key) {
    const json& list = field(object, key);
    if (!list.is_array() || list.size() > static_cast<std::size_t>(kCardCount)) throw Bad{};
    std::vector<Card> out;
    out.reserve(list.size());
    for (const json& c : list) out.push_back(card(c, false));
    return out;
}

// The wire list must have exactly kSeatCount entries. Entry k goes to out[k + 1], so the first
// entry fills seat 1, and out[0] stays zero.
template <typename T>
std::array<T, kSeatCount + 1> perSeat(const json& object, const char* key, std::int64_t low, std::int64_t high) {
    const json& list = field(object, key);
    if (!list.is_array() || list.size() != static_cast<std::size_t>(kSeatCount)) throw Bad{};
    std::array<T, kSeatCount + 1> out{};
    for (int seat = 1; seat <= kSeatCount; ++seat) out[seat] = static_cast<T>(integer(list[seat - 1], low, high));
    return out;
}

// Same layout as perSeat, but each entry must be a JSON boolean.
std::array<bool, kSeatCount + 1> perSeatFlags(const json& object, const char* key) {
    const json& list = field(object, key);
    if (!list.is_array() || list.size() != static_cast<std::size_t>(kSeatCount)) throw Bad{};
    std::array<bool, kSeatCount + 1> out{};
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (!list[seat - 1].is_boolean()) throw Bad{};
        out[seat] = list[seat - 1].get<bool>();
    }
    return out;
}

// The inverse of perSeat: index 0 is dropped and seats 1..kSeatCount are written in order.
template <typename T>
json seatList(const std::array<T, kSeatCount + 1>& values) {
    json out = json::array();
    for (int seat = 1; seat <= kSeatCount; ++seat) out.push_back(values[seat]);
    return out;
}

// A phrase's context is a pointer into the program's own texts; one read from the wire is kept
// here once, so it lives as long as the program. The set is small: only the server's texts.
const char* keptContext(const std::string& context) {
    // The lock serialises decoders running on several threads. A std::set node never moves, so a
    // returned c_str() stays valid after later inserts. Once 64 distinct contexts are kept, a
    // message with a new one is rejected, while known ones still pass.
    static std::mutex guard;
    static std::set<std::string> kept;
    const std::lock_guard lock(guard);
    if (kept.size() >= 64 && !kept.contains(context)) throw Bad{};
    return kept.insert(context).first->c_str();
}

// A null context is sent as the empty string, and phraseOf turns an empty string back into null.
// Arguments are encoded recursively in order.
json phraseJson(const Phrase& p) {
    json out = {{"context", p.context != nullptr ? p.context : ""}, {"source", p.source}, {"count", p.count}};
    json args = json::array();
    for (const Phrase& a : p.args) args.push_back(phraseJson(a));
    out["args"] = std::move(args);
    return out;
}

// Depth 0 is the top phrase, so at most five levels nest. Each phrase may have up to 9 arguments,
// a context of up to 64 bytes and a source of up to 1024 bytes. The count must lie between -1 and
// 2^20.
Phrase phraseOf(const json& value, int depth) {
    if (depth > 4) throw Bad{};
    const std::string context = textField(value, "context", 64);
    Phrase p(context.empty() ? nullptr : keptContext(context), textField(value, "source", 1024),
             static_cast<int>(integer(value, "count", -1, 1 << 20)));
    const json& args = field(value, "args");
    if (!args.is_array() || args.size() > 9) throw Bad{};
    for (const json& a : args) p.args.push_back(phraseOf(a, depth + 1));
    return p;
}

json optionsJson(const TableOptions& o) {
    return {{"computers", o.computers == Strength::Strong ? "strong" : "normal"},
            {"speed", o.speedIndex},
            {"turnLimit", o.turnLimitSeconds},
            {"deal", o.dealIndex},
            {"direction", o.directionIndex}};
}

// The "computers" field must be the word "normal" or "strong"; any other word throws. "normal"
// keeps the default Strength::Normal.
TableOptions optionsOf(const json& value) {
    TableOptions o;
    const std::string computers = textField(value, "computers", 16);
    if (computers == "strong") o.computers = Strength::Strong;
    else if (computers != "normal") throw Bad{};
    o.speedIndex = static_cast<int>(integer(value, "speed", 0, 4));
    o.turnLimitSeconds = static_cast<int>(integer(value, "turnLimit", 0, 600));
    o.dealIndex = static_cast<int>(integer(value, "deal", 0, 2));
    o.directionIndex = static_cast<int>(integer(value, "direction", 0, 1));
    return o;
}

// Players go as an array of objects in seat order, card lists go as plain integer arrays, and the
// turn phase goes as its underlying integer.
json viewJson(const SeatView& v) {
    json players = json::array();
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const PlayerInfo& p = v.players[seat];
        players.push_back({{"name", p.name}, {"person", p.person}, {"connected", p.connected}, {"computerPlays", p.computerPlays}});
    }
    return {{"seat", v.seat},
            {"started", v.started},
            {"gameOver", v.gameOver},
            {"players", std::move(players)},
            {"hand", v.hand},
            {"taken", v.taken},
            {"handCount", seatList(v.handCount)},
            {"deckCount", v.deckCount},
            {"showCase", v.showCase},
            {"active", v.active},
            {"passive", v.passive},
            {"putThisTurn", v.putThisTurn},
            {"played", v.played},
            {"whoseTurn", v.whoseTurn},
            {"direction", v.direction},
            {"drawPenalty", v.drawPenalty},
            {"skipCount", v.skipCount},
            {"reverseCount", v.reverseCount},
            {"phase", static_cast<int>(v.phase)},
            {"maySelect", v.maySelect},
            {"mayDraw", v.mayDraw},
            {"toAct", v.toAct},
            {"step", v.step},
            {"secondsLeft", v.secondsLeft},
            {"stillPlaying", seatList(v.stillPlaying)},
            {"placing", seatList(v.placing)},
            {"cardPoints", seatList(v.cardPoints)}};
}

// Every field is required, so a view missing any key is rejected. Step's upper bound of 2^53 is
// the largest range in which every integer fits exactly in a double.
SeatView viewOf(const json& value) {
    SeatView v;
    v.seat = static_cast<Seat>(integer(value, "seat", 1, kSeatCount));
    v.started = flag(value, "started");
    v.gameOver = flag(value, "gameOver");
    const json& players = field(value, "players");
    if (!players.is_array() || players.size() != static_cast<std::size_t>(kSeatCount)) throw Bad{};
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const json& p = players[seat - 1];
        // A name may take up to 4 × kMaxNameLength bytes, because one UTF-8 character can take as
        // many as four bytes.
        v.players[seat] = {textField(p, "name", 4 * kMaxNameLength), flag(p, "person"), flag(p, "connected"), flag(p, "computerPlays")};
    }
    v.hand = cards(value, "hand");
    v.taken = cards(value, "taken");
    v.handCount = perSeat<std::int16_t>(value, "handCount", 0, kCardCount);
    v.deckCount = static_cast<std::int16_t>(integer(value, "deckCount", 0, kCardCount));
    v.showCase = card(field(value, "showCase"), true);
    v.active = card(field(value, "active"), true);
    v.passive = cards(value, "passive");
    v.putThisTurn = cards(value, "putThisTurn");
    v.played = cards(value, "played");
    v.whoseTurn = static_cast<Seat>(integer(value, "whoseTurn", 0, kSeatCount));
    v.direction = static_cast<std::int16_t>(integer(value, "direction", 1, 2));
    v.drawPenalty = static_cast<std::int16_t>(integer(value, "drawPenalty", 0, kCardCount * 4));
    v.skipCount = static_cast<std::int16_t>(integer(value, "skipCount", 0, kCardCount));
    v.reverseCount = static_cast<std::int16_t>(integer(value, "reverseCount", 0, kCardCount));
    // Any integer from 0 to the value of TurnPhase::CardsTaken is cast straight to a TurnPhase.
    v.phase = static_cast<TurnPhase>(integer(value, "phase", 0, static_cast<int>(TurnPhase::CardsTaken)));
    v.maySelect = flag(value, "maySelect");
    v.mayDraw = flag(value, "mayDraw");
    v.toAct = flag(value, "toAct");
    v.step = integer(value, "step", 0, std::int64_t{1} << 53);
    v.secondsLeft = static_cast<int>(integer(value, "secondsLeft", 0, 3600));
    v.stillPlaying = perSeatFlags(value, "stillPlaying");
    v.placing = perSeat<std::int16_t>(value, "placing", 0, kSeatCount);
    v.cardPoints = perSeat<std::int32_t>(value, "cardPoints", -1'000'000, 1'000'000);
    return v;
}

// The kind goes as its wire name rather than its number, so the text stays readable.
json eventJson(const Event& e) {
    return {{"n", e.number}, {"kind", eventName(e.kind)}, {"seat", e.seat}, {"card", e.card}, {"value", e.value}};
}

// Event numbers start at 1. A kind name not found in kEventNames rejects the event, and with it
// the whole update.
Event eventOf(const json& value) {
    Event e;
    e.number = integer(value, "n", 1, std::int64_t{1} << 53);
    const json& kind = field(value, "kind");
    if (!kind.is_string()) throw Bad{};
    const auto k = indexOf(kEventNames, kind.get<std::string>());
    if (!k) throw Bad{};
    e.kind = static_cast<EventKind>(*k);
    e.seat = static_cast<Seat>(integer(value, "seat", 0, kSeatCount));
    e.card = card(field(value, "card"), true);
    e.value = static_cast<int>(integer(value, "value", 0, kCardCount));
    return e;
}

// Writes two lowercase digits per byte, high nibble first; for example, byte 0x3c becomes "3c".
std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * bytes.size());
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Accepts only lowercase digits: "3C" or an odd length throws. Each pair becomes one byte, high
// nibble first.
std::vector<std::uint8_t> unhex(const std::string& text) {
    if (text.size() % 2 != 0) throw Bad{};
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw Bad{};
    };
    std::vector<std::uint8_t> out(text.size() / 2);
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = static_cast<std::uint8_t>(nibble(text[2 * k]) << 4 | nibble(text[2 * k + 1]));
    return out;
}

std::string dump(const json& message) {
    // Names typed by people may hold any bytes; a broken UTF-8 sequence is replaced rather
    // than failing the whole message.
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The length is checked before any parsing work is done. With exceptions turned off, bad JSON
// comes back as a discarded value rather than a throw, and a top-level array or scalar is also
// refused.
std::optional<json> parse(std::string_view text, std::size_t longest) {
    if (text.size() > longest) return std::nullopt;
    json message = json::parse(text.begin(), text.end(), nullptr, false);
    if (message.is_discarded() || !message.is_object()) return std::nullopt;
    return message;
}

std::string typeOf(const json& message) {
    const json& type = field(message, "type");
    if (!type.is_string()) throw Bad{};
    return type.get<std::string>();
}

}  // namespace

// Valid only for values of Refusal; the cast value indexes kRefusalNames directly.
std::string_view refusalName(Refusal refusal) { return kRefusalNames[static_cast<std::size_t>(refusal)]; }

// The empty string is reached only for a value outside Refusal's enumerators.
std::string_view refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::Version: return "The server runs another version of the game.";
        case Refusal::NoTable: return "There is no table with that code and password.";
        case Refusal::TableFull: return "The table is full.";
        case Refusal::Started: return "The game at that table has begun.";
        case Refusal::BadName: return "That name cannot be used.";
        case Refusal::BadToken: return "The seat cannot be taken back.";
        case Refusal::ServerFull: return "The server has no room for another table.";
        case Refusal::NotAllowed: return "That is not possible now.";
        case Refusal::Malformed: return "The server did not understand the message.";
    }
    return "";
}

std::string_view eventName(EventKind kind) { return kEventNames[static_cast<std::size_t>(kind)]; }

// A character is counted for each byte that is not a UTF-8 continuation byte (10xxxxxx). For
// example, "é" is two bytes but counts as one character.
bool acceptableName(std::string_view name) {
    std::size_t characters = 0;
    for (unsigned char c : name) characters += (c & 0xC0) != 0x80 ? 1 : 0;
    return characters <= kMaxNameLength && storage::checkScreenName(name) == storage::NameProblem::None;
}

// Some tags differ from the struct names: EndTurn is sent as "next", ConfirmTake as "ok", and
// Resume's lastEvent as "last". The final else encodes Leave.
std::string encode(const ClientMessage& message) {
    const json out = std::visit(
        [](const auto& m) -> json {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Create>)
                return {{"type", "create"}, {"version", m.version}, {"name", m.name}, {"password", m.password}, {"options", optionsJson(m.options)}};
            else if constexpr (std::is_same_v<T, Join>)
                return {{"type", "join"}, {"version", m.version}, {"table", m.table}, {"name", m.name}, {"password", m.password}};
            else if constexpr (std::is_same_v<T, Resume>)
                return {{"type", "resume"}, {"version", m.version}, {"table", m.table}, {"token", m.token}, {"last", m.lastEvent}};
            else if constexpr (std::is_same_v<T, StartGame>) return {{"type", "start"}};
            else if constexpr (std::is_same_v<T, RemoveSeat>) return {{"type", "remove"}, {"seat", m.seat}};
            else if constexpr (std::is_same_v<T, PutCard>) return {{"type", "put"}, {"card", m.card}};
            else if constexpr (std::is_same_v<T, TakeCards>) return {{"type", "take"}};
            else if constexpr (std::is_same_v<T, EndTurn>) return {{"type", "next"}};
            else if constexpr (std::is_same_v<T, ConfirmTake>) return {{"type", "ok"}};
            else return {{"type", "leave"}};
        },
        message);
    return dump(out);
}

// A refusal goes by its wire name, and a game record goes as a hex string so it fits in JSON text.
std::string encode(const ServerMessage& message) {
    const json out = std::visit(
        [](const auto& m) -> json {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Welcome>)
                return {{"type", "welcome"}, {"table", m.table}, {"seat", m.seat}, {"token", m.token}, {"creator", m.creator}, {"options", optionsJson(m.options)}};
            else if constexpr (std::is_same_v<T, Refused>)
                return {{"type", "refused"}, {"reason", refusalName(m.reason)}, {"serverVersion", m.serverVersion}};
            else if constexpr (std::is_same_v<T, Illegal>) return {{"type", "illegal"}, {"reason", phraseJson(m.reason)}};
            else if constexpr (std::is_same_v<T, Update>) {
                json events = json::array();
                for (const Event& e : m.events) events.push_back(eventJson(e));
                return {{"type", "update"}, {"events", std::move(events)}, {"view", viewJson(m.view)}, {"snapshot", m.snapshot}};
            } else if constexpr (std::is_same_v<T, GameRecordMessage>) return {{"type", "record"}, {"record", hex(m.record)}};
            else return {{"type", "closing"}, {"reason", m.reason}};
        },
        message);
    return dump(out);
}

// The version is only range-checked here, never compared with kProtocolVersion. An unknown type
// leaves the try block and yields nothing, just like a thrown Bad.
std::optional<ClientMessage> decodeClient(std::string_view text) {
    const std::optional<json> parsed = parse(text, kMaxClientMessageBytes);
    if (!parsed) return std::nullopt;
    const json& m = *parsed;
    try {
        const std::string type = typeOf(m);
        if (type == "create")
            return Create{static_cast<int>(integer(m, "version", 0, 1 << 20)), textField(m, "name", 256), textField(m, "password", kMaxPasswordLength),
                          optionsOf(field(m, "options"))};
        if (type == "join")
            return Join{static_cast<int>(integer(m, "version", 0, 1 << 20)), textField(m, "table", 32), textField(m, "name", 256),
                        textField(m, "password", kMaxPasswordLength)};
        if (type == "resume")
            return Resume{static_cast<int>(integer(m, "version", 0, 1 << 20)), textField(m, "table", 32), textField(m, "token", 128),
                          integer(m, "last", 0, std::int64_t{1} << 53)};
        if (type == "start") return StartGame{};
        if (type == "remove") return RemoveSeat{static_cast<Seat>(integer(m, "seat", 1, kSeatCount))};
        if (type == "put") return PutCard{card(field(m, "card"), false)};
        if (type == "take") return TakeCards{};
        if (type == "next") return EndTurn{};
        if (type == "ok") return ConfirmTake{};
        if (type == "leave") return Leave{};
    } catch (...) {
    }
    return std::nullopt;
}

// The cap is larger than the client's, because a record message carries up to 200 KiB of hex text
// plus its wrapper.
std::optional<ServerMessage> decodeServer(std::string_view text) {
    // A whole record in hex is the longest a server sends: a few kilobytes.
    const std::optional<json> parsed = parse(text, 256 * 1024);
    if (!parsed) return std::nullopt;
    const json& m = *parsed;
    try {
        const std::string type = typeOf(m);
        if (type == "welcome")
            return Welcome{textField(m, "table", 32), static_cast<Seat>(integer(m, "seat", 1, kSeatCount)), textField(m, "token", 128),
                           flag(m, "creator"), optionsOf(field(m, "options"))};
        // The reason must be one of kRefusalNames' words; its position becomes the Refusal.
        if (type == "refused") {
            const json& reason = field(m, "reason");
            if (!reason.is_string()) throw Bad{};
            const auto k = indexOf(kRefusalNames, reason.get<std::string>());
            if (!k) throw Bad{};
            return Refused{static_cast<Refusal>(*k), static_cast<int>(integer(m, "serverVersion", 0, 1 << 20))};
        }
        if (type == "illegal") return Illegal{phraseOf(field(m, "reason"), 0)};
        if (type == "update") {
            Update u;
            const json& events = field(m, "events");
            // At most 4096 events are accepted in one update. Events are decoded oldest first, as
            // they are listed.
            if (!events.is_array() || events.size() > 4096) throw Bad{};
            for (const json& e : events) u.events.push_back(eventOf(e));
            u.view = viewOf(field(m, "view"));
            u.snapshot = flag(m, "snapshot");
            return u;
        }
        // 200 KiB of hex text decodes to at most 102,400 bytes of record.
        if (type == "record") return GameRecordMessage{unhex(textField(m, "record", 200 * 1024))};
        if (type == "closing") return Closing{textField(m, "reason", 256)};
    } catch (...) {
    }
    return std::nullopt;
}

// Reads only "version" and ignores the rest of the message. Zero comes back for text that does not
// parse, is too long, has no version, or has one outside 0..2^20. A message that says version 0
// gives the same result.
int versionOf(std::string_view text) {
    const std::optional<json> parsed = parse(text, kMaxClientMessageBytes);
    if (!parsed) return 0;
    try {
        return static_cast<int>(integer(*parsed, "version", 0, 1 << 20));
    } catch (...) {
        return 0;
    }
}

}  // namespace kez::net
