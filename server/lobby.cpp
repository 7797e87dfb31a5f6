/*
 * Lobby routes each connection's messages by whether it holds a seat: an unseated connection may
 * only create a table, join one by code and password, or resume a seat by token, and a seated one
 * is sent through atTable to the TableHost under its code. Connections and tables live in two maps
 * keyed by id and code, and a connection's `table` field is the only link between them. Timers for
 * the join timeout and for clearing a finished table capture the shared `alive_` flag, so they do
 * nothing once the Lobby is gone. A table leaves the map through dropIfEmpty or through the
 * cleanup timer set when its game ends.
 */
#include "lobby.h"

#include <random>

namespace kez::server {

namespace {

// Crockford's alphabet: no I, L, O or U to mistake for 1, 0 or V when a code is read aloud.
constexpr std::string_view kCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// 10 characters of 32 are 50 bits: with a handful of tries per connection and a cap on
// connections per address, no search reaches a table.
constexpr std::size_t kCodeLength = 10;
constexpr std::size_t kTokenLength = 26;  // 130 bits

}  // namespace

// The random_device is static and shared by every call. Each character is drawn uniformly from the
// 32 of the alphabet, so it carries 5 bits. A length of 0 gives an empty string.
std::string randomCode(std::size_t length) {
    static std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kCodeAlphabet.size() - 1);
    std::string out;
    for (std::size_t k = 0; k < length; ++k) out.push_back(kCodeAlphabet[pick(source)]);
    return out;
}

// The loop runs over the longer length whatever the contents, ORing every byte's XOR into `diff`
// and padding the shorter text with zero bytes. A length difference sets `diff` to 1 first, so
// "ab" and "ab\0" still differ. For "AB" against "AC", 'B' ^ 'C' is 1, so `diff` is 1 and the
// result is false.
bool sameSecret(const std::string& a, const std::string& b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char x = k < a.size() ? static_cast<unsigned char>(a[k]) : 0;
        const unsigned char y = k < b.size() ? static_cast<unsigned char>(b[k]) : 0;
        diff = static_cast<unsigned char>(diff | (x ^ y));
    }
    return diff == 0;
}

Lobby::Lobby(transport::Outbox& outbox, transport::Timers& timers, LobbyLimits limits, LobbyObserver observer)
    : outbox_(outbox), timers_(timers), limits_(limits), observer_(std::move(observer)) {
    // The default seed puts one 32-bit draw in the high half and XORs a second into the result;
    // setSeeds replaces this function.
    seeds_ = [] {
        static std::random_device source;
        return (static_cast<std::uint64_t>(source()) << 32) ^ source();
    };
}

Lobby::~Lobby() {
    *alive_ = false;
    for (auto& [id, c] : connections_)
        if (c.joinTimer != 0) timers_.cancel(c.joinTimer);
    for (auto& [code, entry] : tables_)
        if (entry.cleanup != 0) timers_.cancel(entry.cleanup);
}

const TableHost* Lobby::table(const std::string& code) const {
    const auto it = tables_.find(code);
    return it == tables_.end() ? nullptr : it->second.host.get();
}

void Lobby::opened(ConnectionId id, const std::string& peerAddress) {
    // operator[] creates the entry. If the connection holds no seat when the timer fires, it is
    // closed. The callback sets `joinTimer` to 0, so a spent timer is never cancelled later.
    Connection& c = connections_[id];
    c.address = peerAddress;
    c.joinTimer = timers_.after(limits_.joinTimeout, [this, id, alive = alive_] {
        if (!*alive) return;
        const auto it = connections_.find(id);
        if (it == connections_.end()) return;
        it->second.joinTimer = 0;
        if (it->second.table.empty()) outbox_.close(id);
    });
}

void Lobby::closed(ConnectionId id) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    // The entry is copied because it is still needed after erase.
    const Connection c = it->second;
    if (c.joinTimer != 0) timers_.cancel(c.joinTimer);
    connections_.erase(it);
    if (c.table.empty()) return;
    const auto t = tables_.find(c.table);
    if (t == tables_.end()) return;
    // The host is told only while this connection is still the one on record for the seat. A
    // connection that was removed or that left has an empty table and returns above.
    if (t->second.host->holder(c.seat).connection == id) t->second.host->connectionLost(c.seat);
    dropIfEmpty(c.table);
}

void Lobby::refuse(ConnectionId id, net::Refusal reason, bool close) {
    // The refusal carries the server's protocol version so the client can compare it with its own.
    outbox_.send(id, net::encode(net::Refused{reason, net::kProtocolVersion}));
    if (close) outbox_.close(id);
}

void Lobby::failedJoin(ConnectionId id, net::Refusal reason) {
    Connection& c = connections_[id];
    // The count is never reset. With the default limit of 5, failures 1 to 4 are refused with the
    // connection kept open, and the fifth closes it.
    refuse(id, reason, ++c.failures >= limits_.failedJoins);
}

void Lobby::received(ConnectionId id, std::string text) {
    const auto it = connections_.find(id);
    // Nothing is handled after stop(), or for an id that opened() never saw or closed() has
    // already removed.
    if (it == connections_.end() || stopping_) return;
    Connection& c = it->second;
    const std::optional<net::ClientMessage> message = net::decodeClient(text);
    if (!message) {
        // A player of another version is told so plainly; anything else that is not a message
        // of the protocol ends that connection.
        const int version = net::versionOf(text);
        // A version of 0, or the server's own, reads as Malformed: only a text that names another
        // version is told Version.
        refuse(id, version != 0 && version != net::kProtocolVersion ? net::Refusal::Version : net::Refusal::Malformed, true);
        return;
    }
    if (!c.table.empty()) return atTable(id, c, *message);
    const auto versionOk = [&](int version) {
        if (version == net::kProtocolVersion) return true;
        refuse(id, net::Refusal::Version, true);
        return false;
    };
    if (const auto* m = std::get_if<net::Create>(&*message)) {
        if (versionOk(m->version)) create(id, *m);
    } else if (const auto* j = std::get_if<net::Join>(&*message)) {
        if (versionOk(j->version)) join(id, *j);
    } else if (const auto* r = std::get_if<net::Resume>(&*message)) {
        if (versionOk(r->version)) resume(id, *r);
    } else {
        // Any other message from a connection without a seat is refused, but the connection stays
        // open.
        refuse(id, net::Refusal::NotAllowed, false);
    }
}

void Lobby::create(ConnectionId id, const net::Create& m) {
    // The code is drawn again until it is not in use by an open table.
    if (!net::acceptableName(m.name)) return refuse(id, net::Refusal::BadName, false);
    if (tables_.size() >= limits_.maxTables) return refuse(id, net::Refusal::ServerFull, false);
    std::string code;
    do code = newCode();
    while (tables_.contains(code));
    TableEntry& entry = tables_[code];
    // Lobby inherits TableOwner privately, so the conversion is made here, inside the class, where
    // that base can be reached.
    TableOwner& owner = *this;
    entry.host = std::make_unique<TableHost>(code, m.options, seeds_(), timers_, owner);
    entry.password = m.password;
    const std::string token = randomCode(kTokenLength);
    // On a fresh table seatPerson gives the first free seat, seat 1, and seat 1 alone may start
    // the game or remove seats.
    const Seat seat = entry.host->seatPerson(m.name, id, token);
    log("table " + code + " opened");
    welcome(id, entry, seat, true);
}

void Lobby::join(ConnectionId id, const net::Join& m) {
    const auto t = tables_.find(m.table);
    // A wrong code and a wrong password read the same, so neither can be found apart.
    if (t == tables_.end() || !sameSecret(t->second.password, m.password)) return failedJoin(id, net::Refusal::NoTable);
    TableEntry& entry = t->second;
    // Checked only after the password, so only someone with the right code and password learns
    // that the game has begun.
    if (entry.host->started()) return refuse(id, net::Refusal::Started, false);
    if (!net::acceptableName(m.name)) return refuse(id, net::Refusal::BadName, false);
    const Seat seat = entry.host->seatPerson(m.name, id, randomCode(kTokenLength));
    // seatPerson returns 0 when all seats are taken.
    if (seat == 0) return refuse(id, net::Refusal::TableFull, false);
    welcome(id, entry, seat, false);
}

void Lobby::resume(ConnectionId id, const net::Resume& m) {
    const auto t = tables_.find(m.table);
    if (t == tables_.end()) return failedJoin(id, net::Refusal::BadToken);
    TableEntry& entry = t->second;
    // Seats are tried in order and the first matching token wins. Empty tokens are skipped, so a
    // seat whose person left can never be resumed.
    for (Seat seat = 1; seat <= kSeatCount; ++seat) {
        const SeatHolder& h = entry.host->holder(seat);
        if (!h.taken || h.token.empty() || !sameSecret(h.token, m.token)) continue;
        // A token in use on another connection is not taken over: it would let whoever
        // copied it push the person off their seat.
        if (h.connection != 0) break;
        Connection& c = connections_[id];
        c.table = m.table;
        c.seat = seat;
        if (c.joinTimer != 0) timers_.cancel(std::exchange(c.joinTimer, 0));
        // Cancelling the cleanup keeps a finished table open while someone is back at it;
        // dropIfEmpty removes it once they have all gone.
        if (entry.cleanup != 0) timers_.cancel(std::exchange(entry.cleanup, 0));
        // The Welcome is sent before host->resume, so the client knows its seat before the first
        // update arrives.
        outbox_.send(id, net::encode(net::Welcome{m.table, seat, h.token, seat == 1, entry.host->options()}));
        entry.host->resume(seat, id, m.lastEvent);
        return;
    }
    failedJoin(id, net::Refusal::BadToken);
}

// Links the connection to the table, stops its join timeout, sends the seat's token, and then
// flushes the table, so every seat sees the newcomer in its view.
void Lobby::welcome(ConnectionId id, TableEntry& entry, Seat seat, bool creator) {
    Connection& c = connections_[id];
    c.table = entry.host->code();
    c.seat = seat;
    if (c.joinTimer != 0) timers_.cancel(std::exchange(c.joinTimer, 0));
    const SeatHolder& h = entry.host->holder(seat);
    outbox_.send(id, net::encode(net::Welcome{entry.host->code(), seat, h.token, creator, entry.host->options()}));
    entry.host->sendLobby();
}

void Lobby::atTable(ConnectionId id, Connection& c, const net::ClientMessage& m) {
    const auto t = tables_.find(c.table);
    if (t == tables_.end()) return refuse(id, net::Refusal::NotAllowed, false);
    TableHost& host = *t->second.host;
    if (std::holds_alternative<net::Create>(m) || std::holds_alternative<net::Join>(m) || std::holds_alternative<net::Resume>(m))
        return refuse(id, net::Refusal::NotAllowed, false);  // one seat a connection
    if (std::holds_alternative<net::StartGame>(m)) {
        // Only seat 1 may start, and only once.
        if (c.seat != 1 || host.started()) return refuse(id, net::Refusal::NotAllowed, false);
        host.start();
        int persons = 0;
        for (Seat seat = 1; seat <= kSeatCount; ++seat) persons += host.holder(seat).taken ? 1 : 0;
        log("table " + c.table + " started with " + std::to_string(persons) + " of 4 seats played by persons");
        return;
    }
    if (const auto* r = std::get_if<net::RemoveSeat>(&m)) {
        // Read before removePerson clears the holder, or the removed person's connection id would
        // be lost. The range check keeps holder() from being asked for a seat outside 1 to
        // kSeatCount.
        const ConnectionId removed = r->seat >= 1 && r->seat <= kSeatCount ? host.holder(r->seat).connection : 0;
        if (c.seat != 1 || r->seat == 1 || !host.removePerson(r->seat)) return refuse(id, net::Refusal::NotAllowed, false);
        if (removed != 0) {
            // Cleared before closing, so closed() returns early for this connection instead of
            // telling the host about a seat that is already free.
            connections_[removed].table.clear();
            outbox_.send(removed, net::encode(net::Closing{"removed from the table"}));
            outbox_.close(removed);
        }
        return;
    }
    if (std::holds_alternative<net::Leave>(m)) {
        // Copied because `c.table` is cleared before dropIfEmpty needs the code.
        const std::string code = c.table;
        host.leave(c.seat);
        c.table.clear();
        outbox_.close(id);
        dropIfEmpty(code);
        return;
    }
    // Every other message is left to the host, which checks whose turn it is and what that seat
    // may do.
    host.act(c.seat, m);
}

void Lobby::send(ConnectionId connection, std::string message) { outbox_.send(connection, std::move(message)); }

void Lobby::gameEnded(const std::string& code, const record::GameRecord& record, bool finished) {
    // The observer hears every end, even during stop(). The table itself is cleared only later, by
    // the timer.
    log("table " + code + (finished ? " ended" : " stopped before its game ended"));
    if (observer_.gameEnded) observer_.gameEnded(record, finished);
    const auto t = tables_.find(code);
    if (t == tables_.end() || stopping_) return;
    // Not now: the table is in the middle of its own call.
    t->second.cleanup = timers_.after(limits_.keepFinished, [this, code, alive = alive_] {
        if (!*alive) return;
        const auto it = tables_.find(code);
        if (it == tables_.end()) return;
        it->second.cleanup = 0;
        // Each connection is unlinked before it is closed, so closed() does not look up the table
        // that is about to be erased.
        for (auto& [id, c] : connections_)
            if (c.table == code) {
                c.table.clear();
                outbox_.close(id);
            }
        tables_.erase(it);
    });
}

void Lobby::dropIfEmpty(const std::string& code) {
    const auto t = tables_.find(code);
    if (t == tables_.end() || stopping_) return;
    const TableHost& host = *t->second.host;
    for (Seat seat = 1; seat <= kSeatCount; ++seat)
        if (host.holder(seat).connection != 0) return;
    // A game that goes on plays to its end with the computer at every seat, so that its
    // players find it when they come back; a table with no game and nobody at it is gone.
    if (host.started() && !host.over()) return;
    // Cancelled so that no timer is left pending for a table that is gone.
    if (t->second.cleanup != 0) timers_.cancel(t->second.cleanup);
    if (!host.started()) log("table " + code + " closed before its game began");
    tables_.erase(t);
}

void Lobby::stop(const std::string& reason) {
    // From here on, received, gameEnded and dropIfEmpty do nothing, so tables stay in the map
    // while the connections close. Each host reports its unfinished game from close().
    stopping_ = true;
    for (auto& [code, entry] : tables_) entry.host->close(reason);
    for (auto& [id, c] : connections_) outbox_.close(id);
}

std::string Lobby::newCode() const {
    // Ten characters are split five and five around a hyphen: "0123456789" becomes "01234-56789".
    // join looks codes up as they are given, so a client must send the hyphen too.
    const std::string raw = randomCode(kCodeLength);
    return raw.substr(0, kCodeLength / 2) + "-" + raw.substr(kCodeLength / 2);
}

}  // namespace kez::server
