/*
 * Tests the WebSocket server and client over the loopback with real sockets. Each test builds a
 * Loop, a Served server on a system-chosen port with a Recorder handler, and Client or RawPeer
 * peers, then runs the loop until the expected state holds. The tests cover message order and size
 * both ways, each ServerLimits cap, shutdown, refused connections, bad addresses and binary
 * frames. Recorder::eachClosedOnce is the shared check that every opened connection got exactly
 * one closed call.
 */
#include <gtest/gtest.h>

#include "tests/transport/loopback.h"

namespace kez::transport::test {
namespace {

// A server on the loopback with a handler that notes everything; replies are switched on per test.
struct Served {
    // Listens at once on port 0 so the system picks a free port. The error is kept as English text
    // rather than asserted, so a test can choose to skip, as the IPv6 case does.
    explicit Served(Loop& loop, ServerLimits limits = {}, const std::string& address = "127.0.0.1")
        : server(loop.io, limits, handler) {
        const ListenResult result = server.listen(address, 0);
        listenError = result.error.english();
        port = result.port;
    }
    void echo() {
        handler.reply = [this](ConnectionId id, const std::string& m) { server.send(id, "echo " + m); };
    }
    Recorder handler;
    // Members are built in declaration order, so the handler exists before the server constructor
    // receives it, and the server is destroyed before the handler.
    WsServer server;
    std::uint16_t port = 0;
    std::string listenError;
};

class RoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, MessagesArriveWholeAndInOrderBothWays) {
    Loop loop;
    Served served(loop, {}, GetParam());
    // Where the host has no IPv6 loopback, listening on ::1 fails. Only that case is skipped; any
    // other listen error fails the test.
    if (!served.listenError.empty() && std::string(GetParam()) == "::1")
        GTEST_SKIP() << "no IPv6 loopback here: " << served.listenError;
    ASSERT_EQ(served.listenError, "");
    ASSERT_NE(served.port, 0);
    served.echo();
    served.handler.onOpen = [&](ConnectionId id) { served.server.send(id, "welcome"); };

    Client client(loop.io);
    client.connect(url(GetParam(), served.port));
    ASSERT_TRUE(loop.runUntil([&] { return client.opened; }));
    // The messages are a short one, one of 5000 bytes, an empty one and one with UTF-8 bytes, and
    // each must arrive whole and unchanged.
    const std::vector<std::string> sent = {"one", std::string(5000, 'x'), "", "drei \xc3\xa4", "five"};
    for (const std::string& m : sent) client.ws.send(m);
    // One more than sent, because the welcome sent on open arrives first.
    ASSERT_TRUE(loop.runUntil([&] { return client.messages.size() == sent.size() + 1; }));

    ASSERT_EQ(served.handler.opens.size(), 1u);
    const ConnectionId id = served.handler.opens.begin()->first;
    // The handler is told the peer's address without a port, which must equal the loopback address
    // the client dialled.
    EXPECT_EQ(served.handler.opens.begin()->second, GetParam());
    EXPECT_EQ(served.handler.from(id), sent);
    std::vector<std::string> expected = {"welcome"};
    for (const std::string& m : sent) expected.push_back("echo " + m);
    EXPECT_EQ(client.messages, expected);

    client.ws.close();
    ASSERT_TRUE(loop.runUntil([&] { return client.reason && served.handler.isClosed(id); }));
    EXPECT_EQ(*client.reason, "closed");
    EXPECT_EQ(client.closedCalls, 1);
    EXPECT_TRUE(served.handler.eachClosedOnce());
}

INSTANTIATE_TEST_SUITE_P(Loopback, RoundTrip, testing::Values("127.0.0.1", "::1"));

TEST(WsServer, ClosingAConnectionWritesWhatWasQueuedFirst) {
    Loop loop;
    Served served(loop);
    served.handler.onOpen = [&](ConnectionId id) {
        served.server.send(id, "a");
        served.server.send(id, "b");
        // Close comes after two sends and before a third. The two queued messages must still be
        // written, and the send after the close must never arrive.
        served.server.close(id);
        served.server.send(id, "after the close");
    };
    Client client(loop.io);
    client.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return client.reason.has_value(); }));
    EXPECT_EQ(client.messages, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*client.reason, "closed by the server");
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.closes.size() == 1; }));
    EXPECT_TRUE(served.handler.eachClosedOnce());
}

TEST(WsServer, AMessageOverTheCapClosesOnlyItsSender) {
    Loop loop;
    ServerLimits limits;
    limits.maxMessageBytes = 1024;
    Served served(loop, limits);
    served.echo();
    Client offender(loop.io), other(loop.io);
    offender.connect(url("127.0.0.1", served.port));
    other.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return offender.opened && other.opened; }));

    offender.ws.send(std::string(1024, 'a'));  // at the cap: still fine
    offender.ws.send(std::string(1025, 'b'));
    ASSERT_TRUE(loop.runUntil([&] { return offender.reason.has_value(); }));
    EXPECT_EQ(*offender.reason, "message too big");
    // Only the message at the cap was echoed; the 1025-byte one closed the offender without
    // reaching the handler.
    EXPECT_EQ(offender.messages, std::vector<std::string>{"echo " + std::string(1024, 'a')});

    other.ws.send("still here");
    ASSERT_TRUE(loop.runUntil([&] { return other.messages.size() == 1; }));
    EXPECT_EQ(other.messages[0], "echo still here");
    EXPECT_FALSE(other.reason.has_value());
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.closes.size() == 1; }));
    // No message over the cap reached the handler from either client. The two it did receive are
    // the 1024-byte one and "still here".
    for (const auto& [id, text] : served.handler.messages) EXPECT_LE(text.size(), 1024u);
    EXPECT_EQ(served.handler.messages.size(), 2u);
}

TEST(WsServer, AFloodClosesOnlyTheFlooder) {
    Loop loop;
    ServerLimits limits;
    limits.messagesPerSecond = 5;
    limits.messageBurst = 10;
    Served served(loop, limits);
    ConnectionId flooderId = 0;
    served.handler.onOpen = [&](ConnectionId id) {
        // Only the first id opened is kept. It is the flooder's, because the calm client connects
        // only after the flooder is seen open.
        if (!flooderId) flooderId = id;
    };
    served.echo();
    Client flooder(loop.io);
    flooder.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return flooder.opened && flooderId != 0; }));
    Client calm(loop.io);
    calm.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return calm.opened; }));

    for (int i = 0; i < 100; ++i) flooder.ws.send("spam " + std::to_string(i));
    ASSERT_TRUE(loop.runUntil([&] { return flooder.reason.has_value(); }));
    EXPECT_EQ(*flooder.reason, "too many messages");
    // The burst went through, and hardly anything refilled while the flood came in.
    const std::size_t delivered = served.handler.from(flooderId).size();
    // At 5 messages per second one token returns every 200 ms. So the 10 of the burst, plus at
    // most one refilled, are delivered before the flooder is closed.
    EXPECT_GE(delivered, 10u);
    EXPECT_LE(delivered, 11u);

    // The calm client sends 5 at once, within its own burst of 10, so the flooder's limit does not
    // count against it.
    for (int i = 0; i < 5; ++i) calm.ws.send("move " + std::to_string(i));
    ASSERT_TRUE(loop.runUntil([&] { return calm.messages.size() == 5; }));
    EXPECT_EQ(calm.messages.back(), "echo move 4");
    EXPECT_FALSE(calm.reason.has_value());
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.isClosed(flooderId); }));
    EXPECT_EQ(served.handler.closes.size(), 1u);
}

TEST(WsServer, ConnectionsBeyondThePerAddressCapAreRefusedAtTheHandshake) {
    Loop loop;
    ServerLimits limits;
    limits.connectionsPerAddress = 2;
    Served served(loop, limits);
    Client first(loop.io), second(loop.io), third(loop.io);
    first.connect(url("127.0.0.1", served.port));
    second.connect(url("127.0.0.1", served.port));
    // The handler's two opens are awaited, not just the clients' flags, so the server already
    // counts two from the address when the third connects.
    ASSERT_TRUE(loop.runUntil([&] { return first.opened && second.opened && served.handler.opens.size() == 2; }));
    third.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return third.reason.has_value(); }));
    // The third is refused during the handshake: it never opens and the handler never hears of it.
    EXPECT_EQ(*third.reason, "too many connections from this address");
    EXPECT_FALSE(third.opened);
    EXPECT_EQ(served.handler.opens.size(), 2u);

    // A place given up is a place free again.
    first.ws.close();
    // Waiting for the handler's closed call makes sure the server has freed the place before the
    // fourth tries.
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.closes.size() == 1; }));
    Client fourth(loop.io);
    fourth.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return (fourth.opened && served.handler.opens.size() == 3) || fourth.reason; }));
    EXPECT_TRUE(fourth.opened) << fourth.reason.value_or("");
    EXPECT_EQ(served.handler.opens.size(), 3u);
}

TEST(WsServer, ConnectionsBeyondTheTotalCapAreTold) {
    Loop loop;
    ServerLimits limits;
    limits.maxConnections = 1;
    Served served(loop, limits);
    Client first(loop.io), second(loop.io);
    first.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return first.opened && served.handler.opens.size() == 1; }));
    second.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return second.reason.has_value(); }));
    EXPECT_EQ(*second.reason, "the server is full");
    EXPECT_EQ(served.handler.opens.size(), 1u);
}

TEST(WsServer, StopTellsEveryClientAndTheLoopThenRunsOut) {
    Loop loop;
    Served served(loop);
    Client a(loop.io), b(loop.io);
    a.connect(url("127.0.0.1", served.port));
    b.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return a.opened && b.opened && served.handler.opens.size() == 2; }));
    served.server.stop();
    ASSERT_TRUE(loop.runUntil([&] { return a.reason && b.reason && served.handler.closes.size() == 2; }))
        << a.reason.value_or("(open)") << ", " << b.reason.value_or("(open)") << ", closed on the server "
        << served.handler.closes.size();
    EXPECT_EQ(*a.reason, "server stopping");
    EXPECT_EQ(*b.reason, "server stopping");
    EXPECT_TRUE(served.handler.eachClosedOnce());
    // runOut being true shows that stop left no pending accept, read, write or timer on the loop.
    EXPECT_TRUE(loop.runOut());
    EXPECT_EQ(served.server.connectionCount(), 0u);
}

TEST(WsClient, APortNobodyListensOnIsConnectionRefused) {
    Loop loop;
    std::uint16_t port = 0;
    {
        // Binding to port 0 and closing the acceptor at the end of the block leaves a port that
        // was just free and now has no listener.
        asio::ip::tcp::acceptor taken(loop.io, {asio::ip::make_address("127.0.0.1"), 0});
        port = taken.local_endpoint().port();
    }
    Client client(loop.io);
    client.connect(url("127.0.0.1", port));
    ASSERT_TRUE(loop.runUntil([&] { return client.reason.has_value(); }));
    EXPECT_EQ(*client.reason, "connection refused");
    EXPECT_FALSE(client.opened);
    // A failed connect still calls the closed callback exactly once, carrying the reason.
    EXPECT_EQ(client.closedCalls, 1);
}

TEST(WsClient, AnAddressThatIsNoWebSocketAddressIsToldAtOnce) {
    Loop loop;
    // The cases are a scheme other than ws or wss, no host, an unclosed IPv6 bracket and a port
    // that is not a number. Each is reported with the address as given.
    for (const char* bad : {"http://127.0.0.1:1/", "ws://", "ws://[::1/", "ws://127.0.0.1:port/"}) {
        Client client(loop.io);
        client.connect(bad);
        ASSERT_TRUE(loop.runUntil([&] { return client.reason.has_value(); })) << bad;
        EXPECT_EQ(*client.reason, std::string("not a ws:// or wss:// address: ") + bad);
    }
}

TEST(WsServer, ABinaryFrameIsRefused) {
    Loop loop;
    Served served(loop);
    RawPeer peer(loop.io);
    peer.open(served.port);
    ASSERT_TRUE(loop.runUntil([&] { return peer.upgraded && served.handler.opens.size() == 1; }));
    // Opcode 0x2 marks a binary frame. The server must close rather than pass it to the handler.
    peer.sendFrame(0x2, "\x01\x02");
    // The raw peer keeps reading so it sees the server's close frame and sends the code back,
    // finishing the closing handshake.
    peer.readToEnd();
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.closes.size() == 1; }));
    EXPECT_TRUE(served.handler.messages.empty());
    EXPECT_EQ(peer.closeCode(), 1003u);  // unsupported data
    EXPECT_TRUE(served.handler.eachClosedOnce());
}

TEST(WsServer, APeerThatStopsAnsweringIsDroppedAndALiveOneKept) {
    Loop loop;
    ServerLimits limits;
    limits.idleTimeout = 400ms;
    Served served(loop, limits);
    served.echo();
    Client live(loop.io);
    live.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return live.opened; }));
    RawPeer silent(loop.io);  // never reads, so never answers a ping
    silent.open(served.port);
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.opens.size() == 2; }));
    // opens is a map keyed by id, so rbegin gives the largest id. It is taken as the silent peer's
    // because that peer opened second.
    const ConnectionId silentId = served.handler.opens.rbegin()->first;
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.isClosed(silentId); }));
    // The live client answered the pings of the same stretch of time and more.
    const auto waitedUntil = std::chrono::steady_clock::now() + 500ms;
    asio::steady_timer wait(loop.io, waitedUntil);
    bool waited = false;
    wait.async_wait([&](const boost::system::error_code&) { waited = true; });
    ASSERT_TRUE(loop.runUntil([&] { return waited; }));
    live.ws.send("still here");
    ASSERT_TRUE(loop.runUntil([&] { return live.messages.size() == 1 || live.reason; }));
    EXPECT_EQ(live.messages, std::vector<std::string>{"echo still here"});
    EXPECT_EQ(served.handler.closes.size(), 1u);
}

TEST(WsServer, AClientThatStopsReadingIsClosedWhenItsQueueIsFull) {
#ifdef _WIN32
    // Under Wine the reading client sometimes falls minutes behind once hundreds of these
    // large messages are in flight, so the test waits out its deadline; the queue's cap is the
    // same code on every system and is held here natively and under the sanitizers.
    GTEST_SKIP() << "not under Wine's loopback";
#endif
    Loop loop;
    ServerLimits limits;
    // Each 128 KiB chunk is half of this cap, so a few chunks queued behind a full socket buffer
    // exceed it.
    limits.maxQueuedBytes = 256 * 1024;
    Served served(loop, limits);
    served.echo();
    // The raw peer completes the upgrade but never reads again, so the server's writes to it back
    // up.
    RawPeer stalled(loop.io);
    stalled.open(served.port);
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.opens.size() == 1; }));
    const ConnectionId stalledId = served.handler.opens.begin()->first;
    Client other(loop.io);
    other.connect(url("127.0.0.1", served.port));
    ASSERT_TRUE(loop.runUntil([&] { return other.opened && served.handler.opens.size() == 2; }));

    // The same messages to both, each once the reading client has the one before: that client
    // keeps up, while the other's queue grows once the socket's buffers (megabytes on a
    // loopback) are full.
    const std::string chunk(128 * 1024, 'z');
    const ConnectionId otherId = served.handler.opens.rbegin()->first;
    std::size_t sent = 0;
    // Each round waits until the reading client has its copy, so the server is never far ahead of
    // it. A close of that client fails the test at once.
    while (!served.handler.isClosed(stalledId)) {
        served.server.send(stalledId, chunk);
        served.server.send(otherId, chunk);
        ++sent;
        ASSERT_TRUE(loop.runUntil([&] { return other.messages.size() == sent || other.reason; })) << sent;
        ASSERT_FALSE(other.reason.has_value()) << *other.reason;
    }
    EXPECT_GT(sent, 2u);
    other.messages.clear();
    other.ws.send("after");
    ASSERT_TRUE(loop.runUntil([&] { return other.messages.size() == 1; }));
    EXPECT_EQ(other.messages[0], "echo after");
}

TEST(WsServer, ClosedIsToldOnceForEveryWayAConnectionEnds) {
    Loop loop;
    Served served(loop);
    served.echo();
    std::vector<std::unique_ptr<Client>> clients;
    // Eight clients, so each of the five ways to end gets its own connection and three are left
    // for stop.
    for (int i = 0; i < 8; ++i) {
        clients.push_back(std::make_unique<Client>(loop.io));
        clients.back()->connect(url("127.0.0.1", served.port));
    }
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.opens.size() == clients.size(); }));
    ASSERT_TRUE(loop.runUntil([&] {
        for (auto& c : clients)
            if (!c->opened) return false;
        return true;
    }));
    std::vector<ConnectionId> ids;
    // The map yields ids in ascending order; ids[1] and ids[4] are the ones closed from the server
    // side.
    for (const auto& [id, address] : served.handler.opens) ids.push_back(id);

    clients[0]->ws.close();                 // the client closes
    served.server.close(ids[1]);            // the server closes one, twice
    served.server.close(ids[1]);
    clients[2].reset();                     // a client vanishes without a close frame
    clients[3]->ws.send(std::string(20 * 1024, 'x'));  // over the cap
    served.server.close(ids[4]);            // closed by both sides at once
    clients[4]->ws.close();
    // Five connections have ended: by client close, by a double server close, by a vanished
    // client, by an oversized message and by a close from both sides. Each must be reported once.
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.closes.size() == 5; }));
    served.server.stop();                   // the rest
    ASSERT_TRUE(loop.runUntil([&] { return served.handler.closes.size() == 8; }));
    EXPECT_TRUE(loop.runOut());
    EXPECT_TRUE(served.handler.eachClosedOnce());
    // Nothing reaches a connection that is gone, and nothing breaks for trying.
    for (ConnectionId id : ids) served.server.send(id, "late");
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // clients[2] was reset and is skipped. Every other client, including those the server
        // closed, got exactly one closed callback.
        if (clients[i]) { EXPECT_EQ(clients[i]->closedCalls, 1) << i; }
    }
}

TEST(WsServer, AnOccupiedPortIsToldInWords) {
    Loop loop;
    Served first(loop);
    Recorder handler;
    WsServer second(loop.io, {}, handler);
    // Listening on the first server's port must fail rather than share it, and the error names the
    // port.
    const ListenResult result = second.listen("127.0.0.1", first.port);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error.english(), "Port " + std::to_string(first.port) + " is in use by another program.");
    // An address that does not parse is reported with its text as given.
    EXPECT_EQ(second.listen("no address", 0).error.english(), "no address is not an IP address.");
}

}  // namespace
}  // namespace kez::transport::test
