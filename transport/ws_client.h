#pragma once
// The WebSocket client of a game's window: one connection to a server at a time, on the
// io_context it is given. It answers the server's pings and pings a silent server itself, so
// a dead server is noticed by its idle timeout.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "text/phrase.h"

namespace boost::asio {
class io_context;
}

namespace kez::transport {

struct ClientCallbacks {
    std::function<void()> opened;
    std::function<void(std::string)> message;
    // Once per connect(), after opened or instead of it: why the connection ended, for a person
    // ("connection refused", "server stopping", "connection lost" ...).
    std::function<void(const Phrase& reason)> closed;
};

struct ClientOptions {
    // Verify the server's certificate against this PEM file instead of the system's authorities.
    std::string certificateAuthorityFile;
    // Only for a test server's own certificate: takes any certificate. Never the default.
    bool skipCertificateVerification = false;
    // As the server's: a ping every half of it, the server given up when nothing came back.
    std::chrono::milliseconds idleTimeout{40'000};
    std::chrono::milliseconds handshakeTimeout{10'000};
    // A table's state is larger than anything a client sends, and the server is trusted more.
    std::size_t maxMessageBytes = 1024 * 1024;
    std::size_t maxQueuedBytes = 1024 * 1024;
};

class WsClient {
public:
    explicit WsClient(boost::asio::io_context& io, ClientOptions options = {});
    // Drops the connection without calling back.
    ~WsClient();
    WsClient(const WsClient&) = delete;
    WsClient& operator=(const WsClient&) = delete;

    static bool tlsAvailable();

    // ws://host:port/path, or wss:// where TLS is available; host may be [::1]. A connection
    // still open is dropped first, without its closed callback.
    void connect(const std::string& url, ClientCallbacks callbacks);
    // Queued; dropped when not open.
    void send(std::string message);
    // Closes after what is queued is written; closed() follows with "closed".
    void close();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace kez::transport
