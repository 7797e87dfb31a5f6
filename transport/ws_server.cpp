/*
 * A WebSocket server that accepts TCP connections and decides each one's admission from the total
 * and per-address counts. It then runs the optional TLS handshake and reads the HTTP upgrade
 * request with its own parser. A refused or non-upgrade request gets a fixed HTTP answer;
 * otherwise Beast completes the upgrade and the ServerHandler hears opened(). A connection sits in
 * `connections` from accept until forget(), which keeps admitted, perAddress and refusals in step
 * and aborts its channel. Channels report messages and their end through the ChannelOwner methods.
 * Only connections marked opened ever reach the handler, so it sees opened() and closed() in
 * pairs.
 */
#include "transport/ws_server.h"

#include <cstring>
#include <unordered_map>

#include "transport/channel.h"

namespace kez::transport {

using namespace detail;

namespace {


// A connection refused at the handshake still costs a socket until its answer is written;
// beyond this many at once the rest are dropped without one.
constexpr std::size_t maxRefusalsAnswered = 64;

// An accept that fails for want of descriptors would fail again at once; the next try waits.
constexpr std::chrono::milliseconds acceptRetry{100};

// The result keys perAddress and is the address passed to opened().
std::string addressText(const net::ip::address& address) {
    // A dual-stack listener sees IPv4 peers as ::ffff:a.b.c.d; they count as the IPv4 address.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

// Without TLS support this is always false, so the TLS branch in handshake() compiles to nothing.
template <class Ws>
constexpr bool isTls() {
#if KEZ_TRANSPORT_TLS
    return std::is_same_v<Ws, TlsWs>;
#else
    return false;
#endif
}

}  // namespace

// Held through a shared_ptr that every pending handler captures, so it outlives the WsServer until
// its last handler runs. A null handler tells those handlers the server is gone.
struct WsServer::Impl final : ChannelOwner, std::enable_shared_from_this<WsServer::Impl> {
    Impl(net::io_context& io_, ServerLimits limits_, ServerHandler& handler_)
        : io(io_), limits(limits_), handler(&handler_), acceptor(io_.get_executor()), retryTimer(io_.get_executor()) {}

    // Decided once, at accept. A refused connection still has its request read and answered with a
    // status.
    enum class Admission { Admitted, TooManyFromAddress, Full };

    struct Entry {
        std::shared_ptr<Channel> channel;
        std::string address;
        Admission admission = Admission::Admitted;
        // stop() leaves these to the accept handler, which checks stopping itself.
        bool upgrading = false;  // the upgrade is being answered; its end is still to come
        // Set just before handler->opened(); only such connections accept send() and close(), and
        // only they produce closed().
        bool opened = false;
    };

    // What a connection needs until its upgrade request is answered.
    struct Handshake {
        beast::flat_buffer buffer;
        http::request_parser<http::empty_body> parser;
        // Kept in the shared state so the buffer outlives the async_write that sends it.
        std::string refusal;
    };

    net::io_context& io;
    ServerLimits limits;
    ServerHandler* handler;  // null once the server is destroyed
    Acceptor acceptor;
    Timer retryTimer;
#if KEZ_TRANSPORT_TLS
    std::unique_ptr<ssl::context> tls;
#endif
    std::unordered_map<ConnectionId, Entry> connections;
    // Counts admitted connections only. An entry is erased when it reaches zero, so the map holds
    // just addresses with live connections.
    std::unordered_map<std::string, std::size_t> perAddress;
    std::size_t admitted = 0;
    // Refused connections whose answer is still pending, capped by maxRefusalsAnswered.
    std::size_t refusals = 0;
    ConnectionId nextId = 1;
    bool stopping = false;

    // One accept is outstanding at a time; onAccept() starts the next.
    void accept() {
        acceptor.async_accept([self = shared_from_this()](error_code ec, Socket socket) {
            self->onAccept(ec, std::move(socket));
        });
    }

    void onAccept(error_code ec, Socket socket) {
        // After stop(), destruction or a failed listen, the accept loop ends here without starting
        // again.
        if (stopping || !handler || !acceptor.is_open()) return;
        if (ec) {
            // Any accept error waits acceptRetry, 100 ms, instead of failing again at once.
            retryTimer.expires_after(acceptRetry);
            retryTimer.async_wait([self = shared_from_this()](error_code waited) {
                if (!waited && !self->stopping && self->handler) self->accept();
            });
            return;
        }
        // The next accept is queued before this socket is examined, so the early returns below
        // still leave the server listening.
        accept();
        error_code endpointError;
        const tcp::endpoint peer = socket.remote_endpoint(endpointError);
        if (endpointError) return;  // gone already; the socket closes with this scope
        std::string address = addressText(peer.address());
        // A move is a small message that should leave now, not wait to be joined by the next.
        socket.set_option(tcp::no_delay(true), endpointError);

        // Worked example: with maxConnections 100 and 100 admitted, the result is Full whatever
        // the address. With 99 admitted, connectionsPerAddress 4 and 4 already from this address,
        // it is TooManyFromAddress.
        Admission admission = Admission::Admitted;
        if (admitted >= limits.maxConnections)
            admission = Admission::Full;
        else if (const auto counted = perAddress.find(address);
                 counted != perAddress.end() && counted->second >= limits.connectionsPerAddress)
            admission = Admission::TooManyFromAddress;
        // The 65th refusal in flight is dropped unanswered; its socket closes with this scope.
        if (admission != Admission::Admitted && refusals >= maxRefusalsAnswered) return;

        const ConnectionId id = nextId++;
        // The server's channels rate-limit messages and refuse binary ones.
        ChannelLimits channelLimits{limits.maxQueuedBytes, limits.messagesPerSecond, limits.messageBurst, true};
#if KEZ_TRANSPORT_TLS
        if (tls) {
            auto channel = std::make_shared<WsChannel<TlsWs>>(id, shared_from_this(), channelLimits,
                                                              std::move(socket), *tls);
            enter(id, channel, std::move(address), admission);
            handshake(id, std::move(channel), admission);
            return;
        }
#endif
        auto channel = std::make_shared<WsChannel<PlainWs>>(id, shared_from_this(), channelLimits, std::move(socket));
        enter(id, channel, std::move(address), admission);
        handshake(id, std::move(channel), admission);
    }

    // Each counter raised here is lowered by forget(), chosen by the same admission value.
    void enter(ConnectionId id, std::shared_ptr<Channel> channel, std::string address, Admission admission) {
        if (admission == Admission::Admitted) {
            ++admitted;
            ++perAddress[address];
        } else {
            ++refusals;
        }
        connections.emplace(id, Entry{std::move(channel), std::move(address), admission, false, false});
    }

    // Forgets a connection; true when it had been opened to the handler.
    bool forget(ConnectionId id) {
        const auto it = connections.find(id);
        if (it == connections.end()) return false;
        const bool opened = it->second.opened;
        if (it->second.admission == Admission::Admitted) {
            --admitted;
            const auto counted = perAddress.find(it->second.address);
            if (counted != perAddress.end() && --counted->second == 0) perAddress.erase(counted);
        } else {
            --refusals;
        }
        it->second.channel->abort();
        connections.erase(it);
        return opened;
    }

    // The stream expiry, handshakeTimeout, bounds the TLS handshake, the request read and any
    // refusal write. An 8 KiB header cap and a body limit of 0 mean any request carrying a body
    // fails the read.
    template <class Ws>
    void handshake(ConnectionId id, std::shared_ptr<WsChannel<Ws>> channel, Admission admission) {
        auto state = std::make_shared<Handshake>();
        state->parser.header_limit(8 * 1024);
        state->parser.body_limit(0);
        beast::get_lowest_layer(channel->ws).expires_after(limits.handshakeTimeout);
        auto readRequest = [self = shared_from_this(), id, channel, state, admission]() {
            http::async_read(channel->ws.next_layer(), state->buffer, state->parser,
                             [self, id, channel, state, admission](error_code ec, std::size_t) {
                                 // Any failure here, a timeout included, forgets the connection
                                 // without the handler ever hearing of it.
                                 if (ec)
                                     self->forget(id);
                                 else
                                     self->answerUpgrade(id, channel, state, admission);
                             });
        };
        if constexpr (isTls<Ws>()) {
#if KEZ_TRANSPORT_TLS
            channel->ws.next_layer().async_handshake(ssl::stream_base::server,
                                                     [self = shared_from_this(), id, readRequest](error_code ec) {
                                                         if (ec)
                                                             self->forget(id);
                                                         else
                                                             readRequest();
                                                     });
#endif
        } else {
            readRequest();
        }
    }

    template <class Ws>
    void answerUpgrade(ConnectionId id, std::shared_ptr<WsChannel<Ws>> channel, std::shared_ptr<Handshake> state,
                       Admission admission) {
        const auto& request = state->parser.get();
        // A request that is not a WebSocket upgrade gets 426 even when admitted.
        if (admission != Admission::Admitted || !websocket::is_upgrade(request)) {
            // A refusal is a fixed text, written as it stands rather than through Beast's
            // serializer, whose templates would cost more than the whole answer.
            const char* status = "426 Upgrade Required";
            const char* why = "this is a WebSocket server\n";
            if (admission == Admission::TooManyFromAddress) {
                status = "429 Too Many Requests";
                why = "too many connections from this address\n";
            } else if (admission == Admission::Full) {
                status = "503 Service Unavailable";
                why = "the server is full\n";
            }
            // Worked example: for Full this is "HTTP/1.1 503 Service Unavailable", then
            // "Content-Length: 19" for "the server is full\n".
            state->refusal = std::string("HTTP/1.1 ") + status +
                             "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                             std::to_string(std::strlen(why)) + "\r\n\r\n" + why;
            net::async_write(channel->ws.next_layer(), net::buffer(state->refusal),
                             [self = shared_from_this(), id, channel, state](error_code, std::size_t) {
                                 // The connection is forgotten whether or not the write succeeded,
                                 // which closes the socket.
                                 self->forget(id);
                             });
            return;
        }
        // From here Beast's own timeouts watch the connection.
        beast::get_lowest_layer(channel->ws).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = limits.handshakeTimeout;
        timeout.idle_timeout = limits.idleTimeout;
        timeout.keep_alive_pings = true;
        channel->ws.set_option(timeout);
        // A larger message ends the read loop, and the connection with it.
        channel->ws.read_message_max(limits.maxMessageBytes);
        // Marked so that stop() leaves this connection alone until the accept below settles it.
        if (const auto it = connections.find(id); it != connections.end()) it->second.upgrading = true;
        channel->ws.async_accept(request, [self = shared_from_this(), id, channel, state](error_code ec) {
            const auto it = self->connections.find(id);
            // Gone already, for instance when the server was destroyed.
            if (it == self->connections.end()) return;
            if (ec || !self->handler) {
                self->forget(id);
                return;
            }
            // The read loop starts before the stopping check, so a close started below can still
            // receive the client's close frame.
            channel->start();
            if (self->stopping) {
                // The client has its upgrade already; it hears why it ends, as the open ones do.
                // The handler never had it, so it hears nothing.
                channel->requestClose({websocket::close_code::going_away, "server stopping"}, true);
                return;
            }
            // opened is set before the handler hears of it, so send() inside opened() already
            // reaches the channel.
            it->second.opened = true;
            self->handler->opened(id, it->second.address);
        });
    }

    void channelMessage(std::uint64_t id, std::string message) override {
        // Messages from a connection already forgotten are dropped.
        if (handler && connections.count(id)) handler->received(id, std::move(message));
    }

    void channelEnded(std::uint64_t id, error_code, const websocket::close_reason&) override {
        // Only connections that were opened to the handler produce closed().
        if (forget(id) && handler) handler->closed(id);
    }

    // Open connections close with going_away, their queues dropped, and the handler hears closed()
    // later through channelEnded. Upgrades still being accepted are settled by their own handler.
    // Connections still in the TLS handshake, the request read or a refusal write are forgotten at
    // once.
    void stop() {
        stopping = true;
        error_code ignored;
        acceptor.close(ignored);
        retryTimer.cancel();
        // Closing may end a connection and change the map, so walk a copy.
        std::vector<ConnectionId> all;
        for (const auto& [id, entry] : connections) all.push_back(id);
        for (const ConnectionId id : all) {
            const auto it = connections.find(id);
            if (it == connections.end()) continue;
            if (it->second.opened)
                it->second.channel->requestClose({websocket::close_code::going_away, "server stopping"}, true);
            else if (!it->second.upgrading)
                forget(id);
        }
    }
};

WsServer::WsServer(boost::asio::io_context& io, ServerLimits limits, ServerHandler& handler)
    : impl_(std::make_shared<Impl>(io, limits, handler)) {}

WsServer::~WsServer() {
    // Cleared first, so nothing that the aborts below set off can reach the handler. Handlers
    // still queued then find no entry or no handler.
    impl_->handler = nullptr;
    impl_->stopping = true;
    error_code ignored;
    impl_->acceptor.close(ignored);
    impl_->retryTimer.cancel();
    for (auto& [id, entry] : impl_->connections) entry.channel->abort();
    impl_->connections.clear();
}

bool WsServer::tlsAvailable() { return KEZ_TRANSPORT_TLS != 0; }

// Affects only connections accepted afterwards. Returns an empty Phrase on success, or a sentence
// naming the file that failed.
Phrase WsServer::useTls(const std::string& certificateChainFile, const std::string& privateKeyFile) {
#if KEZ_TRANSPORT_TLS
    auto tls = std::make_unique<ssl::context>(ssl::context::tls_server);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    error_code ec;
    tls->use_certificate_chain_file(certificateChainFile, ec);
    if (ec)
        return KEZ_PHRASE("Server", "The certificate %1 cannot be used: %2")
            .arg(certificateChainFile)
            .arg(ec.message());
    tls->use_private_key_file(privateKeyFile, ssl::context::pem, ec);
    if (ec)
        return KEZ_PHRASE("Server", "The private key %1 cannot be used: %2").arg(privateKeyFile).arg(ec.message());
    impl_->tls = std::move(tls);
    return {};
#else
    (void)certificateChainFile;
    (void)privateKeyFile;
    return KEZ_PHRASE("Server", "Secure connections (wss://) are not available in this build.");
#endif
}

ListenResult WsServer::listen(const std::string& address, std::uint16_t port) {
    error_code ec;
    const net::ip::address ip = net::ip::make_address(address, ec);
    if (ec) return {0, KEZ_PHRASE("Server", "%1 is not an IP address.").arg(address)};
    auto& acceptor = impl_->acceptor;
    const tcp::endpoint endpoint(ip, port);
    const std::string portText = std::to_string(port);
    // Every failure closes the acceptor, so listen() may be tried again.
    auto failed = [&](Phrase why) {
        error_code ignored;
        acceptor.close(ignored);
        return ListenResult{0, std::move(why)};
    };
    acceptor.open(endpoint.protocol(), ec);
    if (ec) return failed(KEZ_PHRASE("Server", "Cannot listen on %1: %2").arg(address).arg(ec.message()));
#ifndef _WIN32
    // Lets a restarted server take its port while the old connections linger in TIME_WAIT; on
    // Windows the same option would let two servers share a port, so it stays off there.
    acceptor.set_option(net::socket_base::reuse_address(true), ec);
#endif
    acceptor.bind(endpoint, ec);
    if (ec == net::error::address_in_use)
        return failed(KEZ_PHRASE("Server", "Port %1 is in use by another program.").arg(portText));
    if (ec == net::error::access_denied)
        return failed(KEZ_PHRASE("Server", "This user may not listen on port %1.").arg(portText));
    if (ec == boost::system::errc::address_not_available)
        return failed(KEZ_PHRASE("Server", "This machine has no address %1.").arg(address));
    if (ec)
        return failed(KEZ_PHRASE("Server", "Cannot listen on %1 port %2: %3").arg(address).arg(portText).arg(ec.message()));
    acceptor.listen(net::socket_base::max_listen_connections, ec);
    if (ec)
        return failed(KEZ_PHRASE("Server", "Cannot listen on %1 port %2: %3").arg(address).arg(portText).arg(ec.message()));
    // Bound is the port actually taken, which differs from the one asked for when port 0 lets the
    // system choose.
    const std::uint16_t bound = acceptor.local_endpoint(ec).port();
    if (ec) return failed(KEZ_PHRASE("Server", "Cannot listen on %1: %2").arg(address).arg(ec.message()));
    // Cleared so that a server stopped earlier accepts again.
    impl_->stopping = false;
    impl_->accept();
    return {bound, {}};
}

void WsServer::stop() { impl_->stop(); }

void WsServer::send(ConnectionId id, std::string message) {
    const auto it = impl_->connections.find(id);
    // Only connections already opened to the handler accept messages.
    if (it != impl_->connections.end() && it->second.opened) it->second.channel->send(std::move(message));
}

void WsServer::close(ConnectionId id) {
    const auto it = impl_->connections.find(id);
    // The queue is written first, then a normal close. closed() follows through channelEnded.
    if (it != impl_->connections.end() && it->second.opened)
        it->second.channel->requestClose({websocket::close_code::normal}, false);
}

// Counts every entry, including connections still in the handshake and refusals being answered.
std::size_t WsServer::connectionCount() const { return impl_->connections.size(); }

}  // namespace kez::transport
