#pragma once
// Tables of network bots against a running server: each table four bots, one creating it and
// three joining by its code, playing whole games; every game's record checked against the same
// game replayed here. The load runs of kez-selfplay and the loopback tests use it. Only
// loopback addresses are accepted: a run never reaches another machine.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol.h"
#include "record/game_record.h"

namespace boost::asio {
class io_context;
}

namespace kez::client {

struct BotRunOptions {
    std::string url;  // ws://127.0.0.1:P or ws://[::1]:P
    int tables = 1;   // at once
    int games = 1;    // one after another at each table
    net::TableOptions table;  // the creator's choices; speed 0 plays without pauses
    bool strong = false;      // the bots think with the Strong player instead of the card choice
    // How long a bot waits before each action, as a person looks before clicking; 0 acts at
    // once, which measures the server's throughput rather than what a player notices.
    std::chrono::milliseconds think{0};
    // The whole run stops after this, counting every game not finished as lost.
    std::chrono::seconds timeLimit{600};
};

struct BotRunResult {
    int tables = 0;
    int games = 0;  // finished, with their records checked
    int lost = 0;   // not finished in time, or a record that does not replay to the same end
    std::vector<double> latencyMs;  // from each action sent to the update that answered it
    std::vector<record::GameRecord> records;
    std::vector<std::string> problems;  // the first few, for the report
};

// Whether the run may connect to `url`: ws:// or wss:// to 127.0.0.1, ::1 or localhost.
bool loopbackUrl(const std::string& url);

// Runs on `io` until every table has played its games or the time is up.
BotRunResult runBots(boost::asio::io_context& io, const BotRunOptions& options);

// "T tables, N games, L lost, latency median M ms, p99 Q ms"
std::string summaryLine(const BotRunResult& result);

}  // namespace kez::client
