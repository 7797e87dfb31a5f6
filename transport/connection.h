#pragma once
// Where the game's network code meets its WebSocket transport. The lobby and the tables are
// written against these three interfaces alone, so they are tested without a socket; the
// WebSocket server and its timers implement them on an event loop. Every call in both
// directions happens on that loop's one thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kez::transport {

using ConnectionId = std::uint64_t;

// What a server does with its connections (the lobby implements it).
class ServerHandler {
public:
    virtual ~ServerHandler() = default;
    // A WebSocket handshake has completed; `peerAddress` is the remote IP address as text.
    virtual void opened(ConnectionId id, const std::string& peerAddress) = 0;
    // One whole message (one WebSocket frame's text), already within the size cap.
    virtual void received(ConnectionId id, std::string message) = 0;
    // The connection is gone, for whatever reason; nothing may be sent to it any more.
    virtual void closed(ConnectionId id) = 0;
};

// What the lobby can do to its connections (the WebSocket server implements it).
class Outbox {
public:
    virtual ~Outbox() = default;
    // Queued; never blocks. A message to a connection that is gone is dropped.
    virtual void send(ConnectionId id, std::string message) = 0;
    // Closes after the messages queued so far are written; closed() follows.
    virtual void close(ConnectionId id) = 0;
};

// Timers on the server's event loop.
class Timers {
public:
    using TimerId = std::uint64_t;
    virtual ~Timers() = default;
    // Calls `fn` once after `delay`, unless cancelled first. Never calls it from inside after().
    virtual TimerId after(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    // Cancelling a timer that has fired or was cancelled already does nothing.
    virtual void cancel(TimerId id) = 0;
};

}  // namespace kez::transport
