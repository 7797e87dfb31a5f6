#pragma once
// A minimal coroutine task for the game flow. Operations that wait (a computer seat's
// turn, taking cards slowly, the deck refill display) are coroutines: a pause is a
// suspension point that the window resumes from its own event loop, so no nested event
// loop is ever needed. When the pacer does not suspend (tests, benchmarks), the same code
// runs straight through as ordinary nested calls.
#include <array>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <new>
#include <utility>

namespace kez {

namespace detail {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecycleFrames = false;  // let the sanitizer see every frame's lifetime
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecycleFrames = false;
#else
inline constexpr bool kRecycleFrames = true;
#endif
#else
inline constexpr bool kRecycleFrames = true;
#endif

// A computer turn creates and ends several coroutine frames of a few fixed sizes; keeping
// the freed ones for reuse takes the general allocator out of the game's hot path.
class FramePool {
public:
    static void* allocate(std::size_t size) {
        const std::size_t bucket = bucketOf(size);
        if (kRecycleFrames && bucket < kBuckets) {
            FreeFrame*& head = lists()[bucket];
            if (head != nullptr) return std::exchange(head, head->next);
            return ::operator new(bucket * kGranule + kGranule);
        }
        return ::operator new(size);
    }
    static void release(void* frame, std::size_t size) noexcept {
        const std::size_t bucket = bucketOf(size);
        if (kRecycleFrames && bucket < kBuckets) {
            FreeFrame*& head = lists()[bucket];
            head = ::new (frame) FreeFrame{head};
            return;
        }
        ::operator delete(frame);
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kBuckets = 32;  // frames up to 2 KiB are recycled
    static std::size_t bucketOf(std::size_t size) { return (size - 1) / kGranule; }
    static std::array<FreeFrame*, kBuckets>& lists() {
        thread_local std::array<FreeFrame*, kBuckets> heads{};
        return heads;
    }
};

}  // namespace detail

class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // set only while a parent really waits
        bool detached = false;

        static void* operator new(std::size_t size) { return detail::FramePool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FramePool::release(frame, size); }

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

    // Frees a flow that was started with start() and is waiting at `pause`, the innermost
    // suspension of the flow, without resuming it: the chain of waiting tasks is followed up
    // to the started task, whose frame owns all the others. Every suspension of the game flow
    // is inside a Task, which is what makes the cast below sound.
    static void destroyWaiting(std::coroutine_handle<> pause) noexcept {
        auto h = std::coroutine_handle<promise_type>::from_address(pause.address());
        while (h.promise().continuation)
            h = std::coroutine_handle<promise_type>::from_address(h.promise().continuation.address());
        if (h.promise().detached) h.destroy();
    }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace kez
