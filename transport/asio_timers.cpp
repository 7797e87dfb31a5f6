/*
 * Runs one-shot callbacks on an Asio io_context, each identified by a TimerId from after(). Every
 * timer's steady_timer and callback sit in Impl::pending under that id, and the entry is the only
 * proof the timer is still live. cancel() and the handler both remove the entry, so whichever
 * comes first wins.
 */
#include "transport/asio_timers.h"

#include <unordered_map>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

namespace kez::transport {

struct AsioTimers::Impl {
    explicit Impl(boost::asio::io_context& io_) : io(io_) {}

    struct Pending {
        boost::asio::steady_timer timer;
        std::function<void()> fn;
    };

    boost::asio::io_context& io;
    std::unordered_map<TimerId, std::unique_ptr<Pending>> pending;
    TimerId next = 1;
};

AsioTimers::AsioTimers(boost::asio::io_context& io) : impl_(std::make_shared<Impl>(io)) {}

AsioTimers::~AsioTimers() {
    for (auto& [id, pending] : impl_->pending) pending->timer.cancel();
}

Timers::TimerId AsioTimers::after(std::chrono::milliseconds delay, std::function<void()> fn) {
    // Ids start at 1 and only increase, so an id is never handed out twice for the life of these
    // timers.
    const TimerId id = impl_->next++;
    auto pending = std::make_unique<Impl::Pending>(Impl::Pending{boost::asio::steady_timer(impl_->io, delay), std::move(fn)});
    // The handler holds the timers weakly: destroyed timers, or a timer cancelled after it
    // expired but before its handler ran, leave nothing to call.
    pending->timer.async_wait([weak = std::weak_ptr<Impl>(impl_), id](const boost::system::error_code&) {
        const auto impl = weak.lock();
        if (!impl) return;
        const auto it = impl->pending.find(id);
        if (it == impl->pending.end()) return;
        // The callback is moved out and its entry erased before the call, so fn may call after(),
        // or cancel() its own id, which then finds nothing.
        std::function<void()> fn = std::move(it->second->fn);
        impl->pending.erase(it);
        fn();
    });
    impl_->pending.emplace(id, std::move(pending));
    return id;
}

void AsioTimers::cancel(TimerId id) {
    const auto it = impl_->pending.find(id);
    if (it == impl_->pending.end()) return;
    it->second->timer.cancel();
    impl_->pending.erase(it);
}

}  // namespace kez::transport
