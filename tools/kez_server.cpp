// kez-server: hosts tables of the game for players on the network, without a window.
//   kez-server --port P [--bind ADDR] [--tls-cert F --tls-key F] [--max-tables N]
//              [--max-per-address N] [--messages-per-second N] [--history FILE]
// It binds to 127.0.0.1 unless told otherwise, logs a line when a table opens, starts and ends,
// and stops cleanly on SIGINT or SIGTERM: every table is told, every game kept in its history.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ctime>
#include <iostream>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include "record/replay.h"
#include "server/lobby.h"
#include "transport/asio_timers.h"
#include "transport/ws_server.h"
#ifdef KEZ_HAVE_HISTORY
#include "history/history.h"
#endif

namespace {

// Prints the usage to stderr and returns 2, so every bad argument in main can end the program with
// `return usage()`.
int usage() {
    std::cerr << "usage: kez-server --port P [--bind ADDR] [--tls-cert FILE --tls-key FILE] [--max-tables N]\n"
                 "                  [--max-per-address N] [--messages-per-second N] [--history FILE]\n"
                 "  --port P             the port to listen on (0: any free port, printed at start)\n"
                 "  --bind ADDR          the address to listen on (default 127.0.0.1: this machine only;\n"
                 "                       0.0.0.0 or :: for every network of the machine)\n"
                 "  --tls-cert, --tls-key  serve wss:// with this certificate chain and key (PEM)\n"
                 "  --max-tables N       tables at once (default 1000)\n"
                 "  --max-per-address N  connections from one address (default 16)\n"
                 "  --messages-per-second N  a player's messages a second before the connection is\n"
                 "                       closed as a flood (default 20; bots at a table without pauses\n"
                 "                       need far more)\n"
                 "  --history FILE       where the games are kept (default kez-server-history.sqlite)\n";
    return 2;
}

// Stamps each line with UTC time from gmtime. std::endl flushes, so each line shows at once even
// when stdout goes to a file or pipe.
void logLine(const std::string& line) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::gmtime(&now));
    std::cout << stamp << " " << line << std::endl;
}

// The lobby is made before the WebSocket server it sends through, which needs the lobby as
// its handler: this passes the lobby's messages on once both exist.
class OutboxRelay final : public kez::transport::Outbox {
public:
    // Stays null until main points it at the WebSocket server. Until then, send and close do
    // nothing.
    kez::transport::Outbox* to = nullptr;
    void send(kez::transport::ConnectionId id, std::string message) override {
        if (to != nullptr) to->send(id, std::move(message));
    }
    void close(kez::transport::ConnectionId id) override {
        if (to != nullptr) to->close(id);
    }
};

}  // namespace

int main(int argc, char** argv) {
    long port = -1;
    std::string bind = "127.0.0.1", cert, key;
    std::string historyFile = "kez-server-history.sqlite";
    kez::server::LobbyLimits limits;
    kez::transport::ServerLimits serverLimits;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const bool hasValue = k + 1 < argc;
        // Reads the next argument and moves k past it. It accepts the value only if the whole
        // string parses as a decimal inside [low, high]: "80x" stops at 'x' and fails, and so does
        // "70000" for a port.
        const auto number = [&](long low, long high, long& out) {
            char* end = nullptr;
            out = std::strtol(argv[++k], &end, 10);
            return end != nullptr && *end == '\0' && out >= low && out <= high;
        };
        long n = 0;
        // Each flag needs hasValue. A flag given as the last argument falls through to the final
        // else and prints the usage.
        if (arg == "--port" && hasValue) {
            if (!number(0, 65535, port)) return usage();
        } else if (arg == "--bind" && hasValue) {
            bind = argv[++k];
        } else if (arg == "--tls-cert" && hasValue) {
            cert = argv[++k];
        } else if (arg == "--tls-key" && hasValue) {
            key = argv[++k];
        } else if (arg == "--max-tables" && hasValue) {
            if (!number(1, 1'000'000, n)) return usage();
            limits.maxTables = static_cast<std::size_t>(n);
        } else if (arg == "--max-per-address" && hasValue) {
            if (!number(1, 1'000'000, n)) return usage();
            serverLimits.connectionsPerAddress = static_cast<std::size_t>(n);
        } else if (arg == "--messages-per-second" && hasValue) {
            if (!number(1, 1'000'000, n)) return usage();
            serverLimits.messagesPerSecond = static_cast<double>(n);
            // A burst of twice the rate, e.g. --messages-per-second 20 gives 20 a second with
            // bursts up to 40.
            serverLimits.messageBurst = static_cast<double>(2 * n);
        } else if (arg == "--history" && hasValue) {
            historyFile = argv[++k];
        } else {
            return usage();
        }
    }
    // The port is required, since it stays -1 unless given. A certificate and a key must be given
    // together or not at all.
    if (port < 0 || cert.empty() != key.empty()) return usage();

    boost::asio::io_context io;
    kez::transport::AsioTimers timers(io);
    OutboxRelay relay;
    kez::server::LobbyObserver observer;
    observer.log = logLine;
#ifdef KEZ_HAVE_HISTORY
    kez::history::History history{std::filesystem::path(historyFile)};
    // Runs when a game at a table ends. finished tells a completed game from one whose players
    // left.
    observer.gameEnded = [&history](const kez::record::GameRecord& record, bool finished) {
        kez::history::GameStart start;
        // The start time stored is the moment this callback runs, not when the game began.
        start.startedAt = static_cast<std::int64_t>(std::time(nullptr));
        // Copies the names of seats 1 to kSeatCount. Index 0 is not used.
        for (int seat = 1; seat <= kez::kSeatCount; ++seat) start.names[static_cast<std::size_t>(seat)] = record.names[static_cast<std::size_t>(seat)];
        start.record = kez::record::encodeRecord(record);
        if (!finished) {
            // Kept, never offered to go on with: the players are gone.
            if (const auto id = history.startGame(start)) history.leaveGame(*id);
        } else {
            // Replays the record to get the placing and card points that the history stores for a
            // completed game.
            const kez::record::ReplayResult replay = kez::record::replayRecord(record);
            kez::history::GameEnd end;
            end.placing = replay.results.placing;
            end.cardPoints = replay.results.cardPoints;
            end.record = start.record;
            history.storeGame(start, end);
        }
        // Logs whatever the history file reported while storing, prefixed with the file's path.
        for (const auto& notice : history.takeNotices()) logLine(history.file().string() + ": " + notice.detail);
    };
#else
    (void)historyFile;
#endif
    // The lobby gets the relay because the server does not exist yet. The server then takes the
    // lobby as its handler, and only after that does the relay point at the server.
    kez::server::Lobby lobby(relay, timers, limits, observer);
    kez::transport::WsServer server(io, serverLimits, lobby);
    relay.to = &server;
    // TLS is set up before listening. A certificate or key that cannot be used ends the program
    // with 1.
    if (!cert.empty()) {
        const kez::Phrase problem = server.useTls(cert, key);
        if (!problem.empty()) {
            std::cerr << "kez-server: " << problem.english() << "\n";
            return 1;
        }
    }
    // With --port 0, the system picks a free port and listening.port reports it.
    const kez::transport::ListenResult listening = server.listen(bind, static_cast<std::uint16_t>(port));
    if (!listening.ok()) {
        std::cerr << "kez-server: " << listening.error.english() << "\n";
        return 1;
    }
    logLine(std::string("listening on ") + (cert.empty() ? "ws://" : "wss://") + (bind.find(':') != std::string::npos ? "[" + bind + "]" : bind) +
            ":" + std::to_string(listening.port));

    // The tables' pauses and the lobby's timers would keep the loop going: once every player
    // has had the closing handshake (or a few seconds have passed), the loop ends.
    boost::asio::steady_timer closing(io);
    // Checks every 50 ms whether every connection has closed. After 100 polls, about 5 seconds, it
    // stops anyway. io.stop makes io.run return even while other timers are pending.
    std::function<void(int)> stopWhenClosed = [&](int polls) {
        if (server.connectionCount() == 0 || polls >= 100) return io.stop();
        closing.expires_after(std::chrono::milliseconds(50));
        // A cancelled wait reports an error and schedules no further poll.
        closing.async_wait([&stopWhenClosed, polls](const boost::system::error_code& error) {
            if (!error) stopWhenClosed(polls + 1);
        });
    };
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    // The lobby is told first so every table hears why it is closing, then the server stops, then
    // the polling waits for the connections to end.
    signals.async_wait([&](const boost::system::error_code& error, int) {
        if (error) return;
        logLine("stopping");
        lobby.stop("server stopping");
        server.stop();
        stopWhenClosed(0);
    });
    // Blocks here, serving the tables, until stopWhenClosed calls io.stop.
    io.run();
    logLine("stopped");
    return 0;
}
