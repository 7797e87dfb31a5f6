#pragma once
// A minimal coroutine task for the game flow. Operations that wait (a computer seat's
// turn, taking cards slowly, the deck refill display) are coroutines: a pause is a
// suspension point that the window resumes from its own event loop, so no nested event
// loop is ever needed. When the pacer does not suspend (tests, benchmarks), the same code
// runs straight through as ordinary nested calls.
#include <coroutine>
#include <exception>
#include <utility>

namespace kez {

class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // set only while a parent really waits
        bool detached = false;

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.detached) h.destroy();
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    // Awaiting a task runs it at once. Only if it suspends on a real pause does the caller
    // suspend too; otherwise it simply carries on, which keeps the stack flat.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.resume();
        if (handle_.done()) return false;
        handle_.promise().continuation = parent;
        return true;
    }
    void await_resume() const noexcept {}

    // Starts the task and lets it finish on its own: the entry point of a click handler.
    // Returns true when it ran to the end without waiting.
    bool start() && {
        auto h = std::exchange(handle_, {});
        if (!h) return true;
        h.resume();
        if (h.done()) {
            h.destroy();
            return true;
        }
        h.promise().detached = true;
        return false;
    }

    bool done() const { return !handle_ || handle_.done(); }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace kez
