#pragma once
// The WebSocket server: accepts connections, holds each to the limits below, and hands whole
// text messages to its ServerHandler; the handler answers through the Outbox it implements.
// Everything runs on the one thread of the io_context it is given.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "text/phrase.h"
#include "transport/connection.h"

namespace boost::asio {
class io_context;
}

namespace kez::transport {

struct ServerLimits {
    // A table's whole state is a few KiB; a client's message is a move or a line of chat, so
    // anything larger is a fault or an attack. Closes with "too big".
    std::size_t maxMessageBytes = 16 * 1024;
    // A person acts a few times a second at most; 20 a second with a burst of 40 leaves a fast
    // client room and stops a flood before it costs the table's thread. Closes with "policy".
    double messagesPerSecond = 20;
    double messageBurst = 40;
    // Friends behind one home router share an address; 16 is a family with spare, and no one
    // machine can take the server's connections. Refused at the handshake.
    std::size_t connectionsPerAddress = 16;
    // Each connection costs its buffers and a descriptor; 5,000 fits a small server's memory
    // and its default descriptor limit raised once. Refused at the handshake.
    std::size_t maxConnections = 5000;
    // TCP, TLS and the upgrade request over a slow mobile link take well under this; a peer
    // that opens and says nothing gives up its slot after it.
    std::chrono::milliseconds handshakeTimeout{10'000};
    // A ping every half of this, and the connection dropped when no frame or pong at all came
    // in since the last ping: a ping every 20 s keeps home routers' address mappings (often
    // dropped after 30-60 s idle) open, and a dead peer is noticed within 40 s, well inside
    // the time a table waits for a dropped seat.
    std::chrono::milliseconds idleTimeout{40'000};
    // What a connection may have queued for it and not yet written: a client that stops reading
    // is closed when its queue passes this, long before the server's memory notices.
    std::size_t maxQueuedBytes = 1024 * 1024;
};

// Where listen() ended up: the bound port, or why nothing listens.
struct ListenResult {
    std::uint16_t port = 0;
    Phrase error;
    bool ok() const { return error.empty(); }
};

class WsServer final : public Outbox {
public:
    WsServer(boost::asio::io_context& io, ServerLimits limits, ServerHandler& handler);
    // Drops every connection at once, without calling the handler.
    ~WsServer() override;
    WsServer(const WsServer&) = delete;
    WsServer& operator=(const WsServer&) = delete;

    // Serve wss:// with this certificate chain and private key (PEM files) from now on; an empty
    // phrase on success, else why not (a file that cannot be read, no TLS in this build).
    Phrase useTls(const std::string& certificateChainFile, const std::string& privateKeyFile);
    static bool tlsAvailable();

    // Starts accepting on `address` ("127.0.0.1", "::", ...); port 0 takes any free port.
    // Once per server.
    ListenResult listen(const std::string& address, std::uint16_t port);
    // Closes the acceptor and every connection with "server stopping"; the loop ends once
    // the closing handshakes are done.
    void stop();

    void send(ConnectionId id, std::string message) override;
    void close(ConnectionId id) override;

    // Connections open or in their handshake.
    std::size_t connectionCount() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace kez::transport
