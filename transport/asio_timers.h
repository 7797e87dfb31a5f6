#pragma once
// The server's timers on its Asio event loop. Each timer's handler checks that the timers and
// the timer are still there, so a timer cancelled after it expired, or timers destroyed while
// the loop still holds their handlers, never call anything.
#include <memory>

#include "transport/connection.h"

namespace boost::asio {
class io_context;
}

namespace kez::transport {

class AsioTimers final : public Timers {
public:
    explicit AsioTimers(boost::asio::io_context& io);
    ~AsioTimers() override;
    AsioTimers(const AsioTimers&) = delete;
    AsioTimers& operator=(const AsioTimers&) = delete;

    TimerId after(std::chrono::milliseconds delay, std::function<void()> fn) override;
    void cancel(TimerId id) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace kez::transport
