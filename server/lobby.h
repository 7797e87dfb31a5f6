#pragma once
// The server's front desk: it reads every player's message, opens tables under codes that
// cannot be guessed, seats people, hands their actions to their table, and closes the
// connection of anyone who breaks the protocol, without touching anyone else.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/protocol.h"
#include "record/game_record.h"
#include "table_host.h"
#include "transport/connection.h"

namespace kez::server {

struct LobbyLimits {
    std::size_t maxTables = 1000;  // a table is a few kilobytes; the limit is against abuse
    // A connection that has not taken a seat by then is closed: a seat is one message away.
    std::chrono::seconds joinTimeout{30};
    // Wrong codes, passwords or tokens a connection may send before it is closed: enough for a
    // typo or two, far too few to search for a table.
    int failedJoins = 5;
    // How long a table stays after its game, for players coming back to fetch the record.
    std::chrono::seconds keepFinished{120};
};

// Told of tables and games; the server program logs them and keeps the games in its history.
struct LobbyObserver {
    std::function<void(const std::string& line)> log;
    std::function<void(const record::GameRecord& record, bool finished)> gameEnded;
};

class Lobby final : public transport::ServerHandler, private TableOwner {
public:
    Lobby(transport::Outbox& outbox, transport::Timers& timers, LobbyLimits limits = {}, LobbyObserver observer = {});
    ~Lobby() override;

    void opened(ConnectionId id, const std::string& peerAddress) override;
    void received(ConnectionId id, std::string message) override;
    void closed(ConnectionId id) override;

    // Every table told that the server stops (games kept as unfinished), every connection closed.
    void stop(const std::string& reason);

    std::size_t tableCount() const { return tables_.size(); }
    // The table under `code`, or none: for tests and the host window.
    const TableHost* table(const std::string& code) const;
    // A fixed seed for every new table's deck, so tests can replay a server's games; by
    // default each table draws its own seed.
    void setSeeds(std::function<std::uint64_t()> seeds) { seeds_ = std::move(seeds); }

private:
    struct Connection {
        std::string address;
        std::string table;  // empty until seated
        Seat seat = 0;
        int failures = 0;
        transport::Timers::TimerId joinTimer = 0;
    };
    struct TableEntry {
        std::unique_ptr<TableHost> host;
        std::string password;  // in memory only, never logged or written anywhere
        transport::Timers::TimerId cleanup = 0;
    };

    void send(ConnectionId connection, std::string message) override;
    void gameEnded(const std::string& code, const record::GameRecord& record, bool finished) override;

    void refuse(ConnectionId id, net::Refusal reason, bool close);
    void failedJoin(ConnectionId id, net::Refusal reason);
    void create(ConnectionId id, const net::Create& m);
    void join(ConnectionId id, const net::Join& m);
    void resume(ConnectionId id, const net::Resume& m);
    void atTable(ConnectionId id, Connection& c, const net::ClientMessage& m);
    void welcome(ConnectionId id, TableEntry& entry, Seat seat, bool creator);
    void dropIfEmpty(const std::string& code);
    std::string newCode() const;
    void log(const std::string& line) const {
        if (observer_.log) observer_.log(line);
    }

    transport::Outbox& outbox_;
    transport::Timers& timers_;
    LobbyLimits limits_;
    LobbyObserver observer_;
    std::function<std::uint64_t()> seeds_;
    std::map<ConnectionId, Connection> connections_;
    std::map<std::string, TableEntry> tables_;
    bool stopping_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A secret for a table code or a token: `length` characters from an alphabet without the
// letters people confuse, from the system's random source.
std::string randomCode(std::size_t length);

// Equal texts compare in the same time wherever they differ, so a token cannot be found a
// character at a time.
bool sameSecret(const std::string& a, const std::string& b);

}  // namespace kez::server
