// The server and its bots over real WebSockets on this machine's loopback: whole games, each
// the game four persons would play at one machine from the same seed.
#include <gtest/gtest.h>

#include <set>

#include <boost/asio/io_context.hpp>

#include "client/bot_run.h"
#include "server/lobby.h"
#include "transport/asio_timers.h"
#include "tests/server/local_game.h"
#include "transport/ws_server.h"

namespace kez {
namespace {

class OutboxRelay final : public transport::Outbox {
public:
    transport::Outbox* to = nullptr;
    void send(transport::ConnectionId id, std::string message) override { to->send(id, std::move(message)); }
    void close(transport::ConnectionId id) override { to->close(id); }
};

void playOver(const std::string& address, const std::string& urlHost) {
    boost::asio::io_context io;
    transport::AsioTimers timers(io);
    OutboxRelay relay;
    server::Lobby lobby(relay, timers);
    std::uint64_t nextSeed = 0;
    lobby.setSeeds([&] { return ++nextSeed; });
    // Bots at a table without pauses answer every update at once, far faster than a person
    // clicks: the rate limit that stops a flood would stop them too.
    transport::ServerLimits limits;
    limits.messagesPerSecond = 100'000;
    limits.messageBurst = 100'000;
    transport::WsServer server(io, limits, lobby);
    relay.to = &server;
    const transport::ListenResult listening = server.listen(address, 0);
    if (!listening.ok()) GTEST_SKIP() << "no loopback at " << address << ": " << listening.error.english();

    client::BotRunOptions options;
    options.url = "ws://" + urlHost + ":" + std::to_string(listening.port);
    options.tables = 2;
    options.games = 2;
    options.table.speedIndex = 0;
    options.timeLimit = std::chrono::seconds(120);
    const client::BotRunResult result = client::runBots(io, options);
    for (const std::string& p : result.problems) ADD_FAILURE() << p;
    EXPECT_EQ(result.games, 4);
    EXPECT_EQ(result.lost, 0);
    EXPECT_FALSE(result.latencyMs.empty());
    // The tables drew seeds 1 to 4 in whatever order they were opened: each record is the local
    // game of one of them, and every seed was played.
    std::set<std::uint64_t> matched;
    for (const record::GameRecord& r : result.records)
        for (std::uint64_t seed = 1; seed <= 4; ++seed)
            if (testing::localGame(seed, r.names) == r) matched.insert(seed);
    EXPECT_EQ(matched, (std::set<std::uint64_t>{1, 2, 3, 4}));
}

TEST(Loopback, BotGamesOverIPv4EqualTheGamesAtOneMachine) { playOver("127.0.0.1", "127.0.0.1"); }

TEST(Loopback, BotGamesOverIPv6) { playOver("::1", "[::1]"); }

TEST(Loopback, OnlyLoopbackAddressesArePlayedAgainst) {
    for (const char* url : {"ws://127.0.0.1:5000", "ws://[::1]:5000", "ws://localhost:5000"}) EXPECT_TRUE(client::loopbackUrl(url)) << url;
    for (const char* url : {"ws://10.0.0.1:5000", "ws://example.org:5000", "ws://127.0.0.1.example.org:5000", "http://127.0.0.1:5000",
                            "ws://[::ffff:10.0.0.1]:5000", "ws://0.0.0.0:5000"})
        EXPECT_FALSE(client::loopbackUrl(url)) << url;
}

}  // namespace
}  // namespace kez
