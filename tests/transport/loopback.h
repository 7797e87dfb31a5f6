#pragma once
// What the transport's tests share: a loop bounded by its own deadline, a server handler and a
// client that write down what they are told, and a peer that speaks WebSocket by hand.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "transport/connection.h"
#include "transport/ws_client.h"
#include "transport/ws_server.h"

namespace kez::transport::test {

namespace asio = boost::asio;
using namespace std::chrono_literals;

// One test's event loop. Its deadline fails the test instead of letting a fault hang it.
class Loop {
public:
    explicit Loop(std::chrono::milliseconds limit = 5s) : deadline_(io) {
        deadline_.expires_after(limit);
        deadline_.async_wait([this](const boost::system::error_code& ec) {
            if (!ec) expired_ = true;
        });
    }

    // Runs the loop until `done` holds; false when the deadline comes first.
    bool runUntil(const std::function<bool()>& done) {
        while (!done()) {
            if (expired_) return false;
            io.run_one();
        }
        return true;
    }

    // Lets the loop end by itself once it has no other work: false when the deadline comes first.
    bool runOut() {
        deadline_.cancel();
        io.run_for(deadline_.expiry() - std::chrono::steady_clock::now() + 10ms);
        return io.stopped();
    }

    asio::io_context io;

private:
    asio::steady_timer deadline_;
    bool expired_ = false;
};

// The server's handler: notes every call; answers a message as `reply` says.
struct Recorder : ServerHandler {
    std::map<ConnectionId, std::string> opens;  // id -> peer address
    std::vector<std::pair<ConnectionId, std::string>> messages;
    std::map<ConnectionId, int> closes;
    std::function<void(ConnectionId, const std::string&)> reply;
    std::function<void(ConnectionId)> onOpen;

    void opened(ConnectionId id, const std::string& peerAddress) override {
        opens[id] = peerAddress;
        if (onOpen) onOpen(id);
    }
    void received(ConnectionId id, std::string message) override {
        messages.emplace_back(id, message);
        if (reply) reply(id, message);
    }
    void closed(ConnectionId id) override { ++closes[id]; }

    bool isClosed(ConnectionId id) const { return closes.count(id) != 0; }
    std::vector<std::string> from(ConnectionId id) const {
        std::vector<std::string> found;
        for (const auto& [who, text] : messages)
            if (who == id) found.push_back(text);
        return found;
    }
    // Every connection opened to the handler was closed to it exactly once, and no other.
    bool eachClosedOnce() const {
        if (closes.size() != opens.size()) return false;
        for (const auto& [id, count] : closes)
            if (count != 1 || !opens.count(id)) return false;
        return true;
    }
};

// A client and what it was told.
struct Client {
    explicit Client(asio::io_context& io, ClientOptions options = {}) : ws(io, std::move(options)) {}

    void connect(const std::string& url) {
        ws.connect(url, {[this] { opened = true; }, [this](std::string m) { messages.push_back(std::move(m)); },
                         [this](const Phrase& why) {
                             ++closedCalls;
                             reason = why.english();
                         }});
    }

    WsClient ws;
    bool opened = false;
    std::vector<std::string> messages;
    std::optional<std::string> reason;
    int closedCalls = 0;
};

inline std::string url(const std::string& host, std::uint16_t port, const std::string& scheme = "ws") {
    const bool v6 = host.find(':') != std::string::npos;
    return scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

// A peer that speaks WebSocket by hand, to do what the client never does: send a binary frame,
// stop reading, ignore pings.
class RawPeer {
public:
    explicit RawPeer(asio::io_context& io) : socket_(io) {}

    // Connects and sends the upgrade request; `upgraded` once the server's 101 is read.
    void open(std::uint16_t port) {
        const asio::ip::tcp::endpoint server(asio::ip::make_address("127.0.0.1"), port);
        socket_.async_connect(server, [this](const boost::system::error_code& ec) {
            if (ec) return end();
            request_ =
                "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
            asio::async_write(socket_, asio::buffer(request_), [this](const boost::system::error_code& ec, std::size_t) {
                if (ec) return end();
                asio::async_read_until(socket_, asio::dynamic_buffer(incoming), "\r\n\r\n",
                                       [this](const boost::system::error_code& ec, std::size_t n) {
                                           if (ec) return end();
                                           upgraded = incoming.rfind("HTTP/1.1 101", 0) == 0;
                                           incoming.erase(0, n);
                                       });
            });
        });
    }

    // A client frame of one piece, masked as a client must.
    void sendFrame(unsigned opcode, const std::string& payload) {
        const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
        frame_.clear();
        frame_ += static_cast<char>(0x80 | opcode);
        frame_ += static_cast<char>(0x80 | payload.size());  // short payloads only
        for (unsigned char m : mask) frame_ += static_cast<char>(m);
        for (std::size_t i = 0; i < payload.size(); ++i) frame_ += static_cast<char>(payload[i] ^ mask[i % 4]);
        asio::async_write(socket_, asio::buffer(frame_), [this](const boost::system::error_code& ec, std::size_t) {
            if (ec) end();
        });
    }

    // Reads whatever comes until the server closes, and answers its close frame as a peer must.
    void readToEnd() {
        asio::async_read(socket_, asio::dynamic_buffer(incoming), asio::transfer_at_least(1),
                         [this](const boost::system::error_code& ec, std::size_t) {
                             if (ec) return end();
                             if (const auto code = closeCode(); code && !closeAnswered_) {
                                 closeAnswered_ = true;
                                 sendFrame(0x8, {static_cast<char>(*code >> 8), static_cast<char>(*code & 0xff)});
                             }
                             readToEnd();
                         });
    }

    // The close code of a close frame at the front of what was read; nullopt if none is there.
    std::optional<unsigned> closeCode() const {
        if (incoming.size() < 4 || static_cast<unsigned char>(incoming[0]) != 0x88) return std::nullopt;
        return static_cast<unsigned>(static_cast<unsigned char>(incoming[2]) << 8 | static_cast<unsigned char>(incoming[3]));
    }

    bool upgraded = false;
    bool ended = false;
    std::string incoming;

private:
    void end() {
        ended = true;
        boost::system::error_code ignored;
        socket_.close(ignored);
    }

    asio::ip::tcp::socket socket_;
    std::string request_;
    std::string frame_;
    bool closeAnswered_ = false;
};

}  // namespace kez::transport::test
