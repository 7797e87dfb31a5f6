#pragma once
// One open WebSocket connection, the same for the server's connections and the client's: a
// read loop that runs until the connection is gone, an outgoing queue written one message at a
// time, and the closing handshake started only between writes. The read loop's end is the one
// place a connection ends, so its owner hears of it exactly once.
#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "transport/beast.h"

namespace kez::transport::detail {

// Messages a connection may send: `burst` at once, refilled at `perSecond`.
class TokenBucket {
public:
    TokenBucket(double perSecond, double burst)
        : perSecond_(perSecond), burst_(burst), tokens_(burst), last_(std::chrono::steady_clock::now()) {}
    // Takes one token; false when none is left. A rate of 0 or less is no limit.
    bool take() {
        if (perSecond_ <= 0) return true;
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        tokens_ = std::min(burst_, tokens_ + seconds * perSecond_);
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }

private:
    double perSecond_;
    double burst_;
    double tokens_;
    std::chrono::steady_clock::time_point last_;
};

// What a channel tells the one that holds it.
class ChannelOwner {
public:
    virtual ~ChannelOwner() = default;
    virtual void channelMessage(std::uint64_t id, std::string message) = 0;
    // The read loop ended: `ec` its error, `reason` the close frame received, if any.
    virtual void channelEnded(std::uint64_t id, error_code ec, const websocket::close_reason& reason) = 0;
};

class Channel {
public:
    virtual ~Channel() = default;
    virtual void send(std::string message) = 0;
    // Closes after the queue is written (`dropQueue` false) or after the write in progress.
    virtual void requestClose(websocket::close_reason reason, bool dropQueue) = 0;
    // Closes the socket at once: every operation ends with an error and the read loop with it.
    virtual void abort() = 0;
    virtual bool closing() const = 0;
};

struct ChannelLimits {
    std::size_t maxQueuedBytes = 0;
    double messagesPerSecond = 0;  // 0: any rate
    double messageBurst = 0;
    bool refuseBinary = false;
};

template <class Ws>
class WsChannel final : public Channel, public std::enable_shared_from_this<WsChannel<Ws>> {
public:
    template <class... Args>
    WsChannel(std::uint64_t id, std::shared_ptr<ChannelOwner> owner, ChannelLimits limits, Args&&... streamArgs)
        : ws(std::forward<Args>(streamArgs)...),
          id_(id),
          owner_(std::move(owner)),
          limits_(limits),
          bucket_(limits.messagesPerSecond, limits.messageBurst) {}

    Ws ws;

    void start() { read(); }

    void send(std::string message) override {
        if (closeRequested_ || ended_) return;
        if (queuedBytes_ + message.size() > limits_.maxQueuedBytes) {
            // The other side does not read; nothing more can reach it in time.
            abort();
            return;
        }
        queuedBytes_ += message.size();
        queue_.push_back(std::move(message));
        pump();
    }

    void requestClose(websocket::close_reason reason, bool dropQueue) override {
        if (closeRequested_ || ended_) return;
        closeRequested_ = true;
        closeReason_ = std::move(reason);
        if (dropQueue) {
            // The message being written stays at the front until its write completes.
            while (queue_.size() > (writing_ ? 1u : 0u)) {
                queuedBytes_ -= queue_.back().size();
                queue_.pop_back();
            }
        }
        pump();
    }

    void abort() override {
        error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    }

    bool closing() const override { return closeRequested_ || ended_; }

private:
    void read() {
        ws.async_read(buffer_, [self = this->shared_from_this()](error_code ec, std::size_t) { self->onRead(ec); });
    }

    void onRead(error_code ec) {
        if (ec) {
            ended_ = true;
            const websocket::close_reason reason = ws.reason();
            abort();
            if (auto owner = std::exchange(owner_, nullptr)) owner->channelEnded(id_, ec, reason);
            return;
        }
        std::string message = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        // Once closing, what is still on its way in is read only to reach the peer's close frame.
        if (!closeRequested_) {
            if (limits_.refuseBinary && !ws.got_text())
                requestClose({websocket::close_code::unknown_data, "text messages only"}, true);
            else if (!bucket_.take())
                requestClose({websocket::close_code::policy_error, "too many messages"}, true);
            else if (owner_)
                owner_->channelMessage(id_, std::move(message));
        }
        read();
    }

    void pump() {
        if (writing_ || ended_ || closeStarted_) return;
        if (!queue_.empty()) {
            writing_ = true;
            ws.text(true);
            ws.async_write(net::buffer(queue_.front()),
                           [self = this->shared_from_this()](error_code ec, std::size_t) { self->onWritten(ec); });
        } else if (closeRequested_) {
            closeStarted_ = true;
            ws.async_close(closeReason_, [self = this->shared_from_this()](error_code ec) {
                // On success the read loop ends with the peer's close frame.
                if (ec) self->abort();
            });
        }
    }

    void onWritten(error_code ec) {
        writing_ = false;
        queuedBytes_ -= queue_.front().size();
        queue_.pop_front();
        if (ec) {
            abort();
            return;
        }
        pump();
    }

    std::uint64_t id_;
    std::shared_ptr<ChannelOwner> owner_;
    ChannelLimits limits_;
    TokenBucket bucket_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool closeRequested_ = false;
    bool closeStarted_ = false;
    bool ended_ = false;
    websocket::close_reason closeReason_;
};

}  // namespace kez::transport::detail
