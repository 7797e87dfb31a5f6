#include "transport/ws_client.h"

#include <optional>

#include "transport/channel.h"

namespace kez::transport {

using namespace detail;

namespace {


struct Url {
    bool secure = false;
    std::string host;  // without the brackets of an IPv6 address
    std::string port;
    std::string target;
    std::string hostHeader;  // host[:port] as written
};

std::optional<Url> parseUrl(const std::string& text) {
    Url url;
    std::string rest;
    if (text.rfind("ws://", 0) == 0) {
        rest = text.substr(5);
    } else if (text.rfind("wss://", 0) == 0) {
        url.secure = true;
        rest = text.substr(6);
    } else {
        return std::nullopt;
    }
    const std::size_t slash = rest.find('/');
    url.hostHeader = rest.substr(0, slash);
    url.target = slash == std::string::npos ? "/" : rest.substr(slash);
    const std::string& authority = url.hostHeader;
    std::size_t portAt = std::string::npos;
    // Bracketed IPv6 host. A missing ']' fails, and so does anything after it other than ':'.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        url.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            portAt = close + 1;
        }
    } else {
        portAt = authority.find(':');
        url.host = authority.substr(0, portAt);
    }
    url.port = portAt == std::string::npos ? (url.secure ? "443" : "80") : authority.substr(portAt + 1);
    if (url.host.empty() || url.port.empty() || url.port.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return url;
}

// Why an open connection ended: the close frame the server sent, when one came, whatever error
// the teardown after it met (a server may close its socket before this side has shut down its
// own), else the error that ended it.
Phrase endedReason(error_code ec, const websocket::close_reason& reason, bool closedHere) {
    // A close this side asked for reads as "closed", whatever frame or error ended it. Otherwise
    // the server's close code is checked first, and only a missing frame falls through to the
    // error.
    if (closedHere) return KEZ_PHRASE("Connection", "closed");
    switch (reason.code) {
    case websocket::close_code::none:
        break;
    case websocket::close_code::going_away:
        return KEZ_PHRASE("Connection", "server stopping");
    case websocket::close_code::too_big:
        return KEZ_PHRASE("Connection", "message too big");
    case websocket::close_code::policy_error:
        return KEZ_PHRASE("Connection", "too many messages");
    case websocket::close_code::unknown_data:
        return KEZ_PHRASE("Connection", "text messages only");
    default:
        return KEZ_PHRASE("Connection", "closed by the server");
    }
    // No close frame came, so the error alone decides; anything not recognised counts as a lost
    // connection.
    if (ec == websocket::error::closed) return KEZ_PHRASE("Connection", "closed by the server");
    if (ec == websocket::error::message_too_big) return KEZ_PHRASE("Connection", "message too big");
    return KEZ_PHRASE("Connection", "connection lost");
}

// Maps the errors of resolving, connecting and the handshake timers to a sentence. Any other error
// is shown with its own message.
Phrase connectReason(error_code ec) {
    if (ec == net::error::connection_refused) return KEZ_PHRASE("Connection", "connection refused");
    if (ec == beast::error::timeout) return KEZ_PHRASE("Connection", "no answer from the server");
    if (ec == net::error::host_not_found || ec == net::error::host_not_found_try_again ||
        ec == net::error::no_data)
        return KEZ_PHRASE("Connection", "server not found");
    if (ec == net::error::network_unreachable || ec == net::error::host_unreachable)
        return KEZ_PHRASE("Connection", "server unreachable");
    return KEZ_PHRASE("Connection", "cannot connect: %1").arg(ec.message());
}

}  // namespace

// Owned through a shared_ptr so that queued handlers, which capture it, keep it alive after the
// WsClient is gone. drop() in the destructor makes them all stale first.
struct WsClient::Impl final : ChannelOwner, std::enable_shared_from_this<WsClient::Impl> {
    Impl(net::io_context& io_, ClientOptions options_) : io(io_), options(std::move(options_)), resolver(io_.get_executor()) {}

    net::io_context& io;
    ClientOptions options;
    Resolver resolver;
#if KEZ_TRANSPORT_TLS
    std::unique_ptr<ssl::context> tls;
#endif
    ClientCallbacks callbacks;
    // Set before resolving, so finish() and drop() can abort a connection that is still in
    // progress.
    std::shared_ptr<Channel> channel;
    // Each connect() is an attempt of its own; what an older one's handlers bring is dropped.
    std::uint64_t attempt = 0;
    // True only between a completed upgrade and finish() or drop(); send() and close() rely on it.
    bool open = false;
    bool closedHere = false;

    // The channel is created with the attempt number as its id, so this single check filters both
    // the step handlers and the channel's callbacks.
    bool current(std::uint64_t a) const { return a == attempt; }

    // finish() aborts the channel, whose read loop then reports channelEnded for this same
    // attempt. Because attempt was advanced first, that report is ignored. closed is moved out
    // before it is called, so it may call connect() again.
    void finish(std::uint64_t a, const Phrase& reason) {
        if (!current(a)) return;
        ++attempt;
        open = false;
        if (channel) channel->abort();
        channel.reset();
        if (auto closed = std::move(callbacks.closed)) {
            callbacks = {};
            closed(reason);
        }
    }

    // Dropped without a word: a new connect(), or the client going away.
    void drop() {
        // Same teardown as finish() but silent. The resolver is cancelled too, and its handler
        // then sees a newer attempt and returns.
        ++attempt;
        open = false;
        resolver.cancel();
        if (channel) channel->abort();
        channel.reset();
        callbacks = {};
    }

    void connect(const std::string& text, ClientCallbacks cb) {
        // Dropping first makes every handler of the previous connection stale before this
        // attempt's number is taken.
        drop();
        callbacks = std::move(cb);
        closedHere = false;
        const std::uint64_t a = attempt;
        const std::optional<Url> url = parseUrl(text);
        if (!url) {
            // A bad address is reported through post(), so closed is never called from inside
            // connect().
            post(a, KEZ_PHRASE("Connection", "not a ws:// or wss:// address: %1").arg(text));
            return;
        }
#if KEZ_TRANSPORT_TLS
        if (url->secure) {
            auto ws = makeTls(*url, a);
            if (!ws) return;
            start(a, *url, std::move(ws));
            return;
        }
#else
        if (url->secure) {
            post(a, KEZ_PHRASE("Connection", "secure connections (wss://) are not available in this build"));
            return;
        }
#endif
        start(a, *url,
              std::make_shared<WsChannel<PlainWs>>(a, shared_from_this(), channelLimits(), io.get_executor()));
    }

    // A failure found inside connect() is told from the loop, as every later one is.
    void post(std::uint64_t a, Phrase reason) {
        // The attempt is captured: if another connect() or the destructor comes first, finish()
        // sees a stale attempt and the report disappears.
        net::post(io, [self = shared_from_this(), a, reason = std::move(reason)] { self->finish(a, reason); });
    }

    // The client only caps its queued bytes. Its fields in order are that cap, a rate of 0 (no
    // limit), a burst of 0 and binary allowed.
    ChannelLimits channelLimits() const { return ChannelLimits{options.maxQueuedBytes, 0, 0, false}; }

#if KEZ_TRANSPORT_TLS
    std::shared_ptr<WsChannel<TlsWs>> makeTls(const Url& url, std::uint64_t a) {
        if (!tls) {
            tls = std::make_unique<ssl::context>(ssl::context::tls_client);
            // SSL and TLS 1.0 and 1.1 are switched off.
            tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                             ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
            error_code ec;
            if (!options.certificateAuthorityFile.empty())
                tls->load_verify_file(options.certificateAuthorityFile, ec);
            else
                tls->set_default_verify_paths(ec);
            if (ec) {
                tls.reset();
                post(a, KEZ_PHRASE("Connection", "the certificate authorities cannot be read: %1").arg(ec.message()));
                return nullptr;
            }
            // With verification on, the handshake fails on a certificate that does not chain to
            // the loaded authorities.
            tls->set_verify_mode(options.skipCertificateVerification ? ssl::verify_none : ssl::verify_peer);
        }
        auto channel = std::make_shared<WsChannel<TlsWs>>(a, shared_from_this(), channelLimits(), io.get_executor(), *tls);
        auto& stream = channel->ws.next_layer();
        // The server's name, for servers that keep several certificates, and to check it by.
        if (!SSL_set_tlsext_host_name(stream.native_handle(), url.host.c_str())) {
            post(a, KEZ_PHRASE("Connection", "secure connection failed: the server's name cannot be set"));
            return nullptr;
        }
        // Also checks that the certificate names url.host.
        if (!options.skipCertificateVerification) stream.set_verify_callback(ssl::host_name_verification(url.host));
        return channel;
    }
#endif

    // The TCP stream's expiry, handshakeTimeout, covers the connect and the TLS handshake. When it
    // fires, the step ends with beast::error::timeout, which reads as "no answer from the server".
    // Each handler captures ws, so the channel lives through the steps even after channel is
    // reset.
    template <class Ws>
    void start(std::uint64_t a, const Url& url, std::shared_ptr<WsChannel<Ws>> ws) {
        channel = ws;
        resolver.async_resolve(
            url.host, url.port,
            [self = shared_from_this(), a, url, ws](error_code ec, Resolver::results_type results) {
                if (!self->current(a)) return;
                if (ec) return self->finish(a, connectReason(ec));
                auto& lowest = beast::get_lowest_layer(ws->ws);
                lowest.expires_after(self->options.handshakeTimeout);
                lowest.async_connect(results, [self, a, url, ws](error_code ec, const tcp::endpoint&) {
                    if (!self->current(a)) return;
                    if (ec) return self->finish(a, connectReason(ec));
                    // A move is a small message that should leave now, not wait for the next.
                    beast::get_lowest_layer(ws->ws).socket().set_option(tcp::no_delay(true), ec);
                    self->secure(a, url, ws);
                });
            });
    }

    template <class Ws>
    void secure(std::uint64_t a, const Url& url, std::shared_ptr<WsChannel<Ws>> ws) {
#if KEZ_TRANSPORT_TLS
        // Picked at compile time; a plain stream goes straight to the upgrade.
        if constexpr (std::is_same_v<Ws, TlsWs>) {
            ws->ws.next_layer().async_handshake(ssl::stream_base::client, [self = shared_from_this(), a, url, ws](error_code ec) {
                if (!self->current(a)) return;
                if (ec == beast::error::timeout) return self->finish(a, connectReason(ec));
                if (ec) return self->finish(a, KEZ_PHRASE("Connection", "secure connection failed: %1").arg(ec.message()));
                self->upgrade(a, url, ws);
            });
            return;
        }
#endif
        upgrade(a, url, ws);
    }

    template <class Ws>
    void upgrade(std::uint64_t a, const Url& url, std::shared_ptr<WsChannel<Ws>> ws) {
        // From here Beast's WebSocket timeouts take over. The handshake timeout also bounds the
        // closing handshake. The idle timeout, with keep-alive pings, ends a silent connection.
        beast::get_lowest_layer(ws->ws).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = options.handshakeTimeout;
        timeout.idle_timeout = options.idleTimeout;
        timeout.keep_alive_pings = true;
        ws->ws.set_option(timeout);
        // A larger incoming message ends the read loop with message_too_big, which reads as
        // "message too big".
        ws->ws.read_message_max(options.maxMessageBytes);
        // Shared so the response outlives this call; refusedReason() reads its status when the
        // server declines.
        auto response = std::make_shared<websocket::response_type>();
        ws->ws.async_handshake(*response, url.hostHeader, url.target,
                               [self = shared_from_this(), a, ws, response](error_code ec) {
                                   if (!self->current(a)) return;
                                   if (ec) return self->finish(a, refusedReason(ec, *response));
                                   // open is set before the read loop starts and before opened
                                   // runs, so send() from inside opened already queues.
                                   self->open = true;
                                   ws->start();
                                   if (self->callbacks.opened) self->callbacks.opened();
                               });
    }

    static Phrase refusedReason(error_code ec, const websocket::response_type& response) {
        if (ec == websocket::error::upgrade_declined) {
            // 429 and 503 are the statuses WsServer writes when it refuses at its limits. Any
            // other declined upgrade means the peer is not this game's server.
            if (response.result() == http::status::too_many_requests)
                return KEZ_PHRASE("Connection", "too many connections from this address");
            if (response.result() == http::status::service_unavailable) return KEZ_PHRASE("Connection", "the server is full");
            return KEZ_PHRASE("Connection", "not a game server");
        }
        if (ec == beast::error::timeout) return connectReason(ec);
        return KEZ_PHRASE("Connection", "connection lost");
    }

    void channelMessage(std::uint64_t a, std::string message) override {
        if (current(a) && callbacks.message) callbacks.message(std::move(message));
    }

    void channelEnded(std::uint64_t a, error_code ec, const websocket::close_reason& reason) override {
        finish(a, endedReason(ec, reason, closedHere));
    }
};

WsClient::WsClient(boost::asio::io_context& io, ClientOptions options)
    : impl_(std::make_shared<Impl>(io, std::move(options))) {}

WsClient::~WsClient() { impl_->drop(); }

// Fixed at build time by KEZ_TRANSPORT_TLS.
bool WsClient::tlsAvailable() { return KEZ_TRANSPORT_TLS != 0; }

void WsClient::connect(const std::string& url, ClientCallbacks callbacks) { impl_->connect(url, std::move(callbacks)); }

void WsClient::send(std::string message) {
    // Nothing is queued before the upgrade completes, or after the connection ended.
    if (impl_->open && impl_->channel) impl_->channel->send(std::move(message));
}

void WsClient::close() {
    // No channel exists when nothing was started, the connection already ended, or the address did
    // not parse; in the last case the posted failure still arrives.
    if (!impl_->channel) return;
    impl_->closedHere = true;
    // An open connection writes its queue, then closes normally. closed follows from channelEnded
    // with "closed", because closedHere is set. While still connecting, finish() calls closed at
    // once, inside close().
    if (impl_->open)
        impl_->channel->requestClose({websocket::close_code::normal}, false);
    else
        impl_->finish(impl_->attempt, KEZ_PHRASE("Connection", "closed"));
}

}  // namespace kez::transport
