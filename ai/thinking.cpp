/*
 * Runs strongChoice on a detached thread over a shared block holding the copied observation,
 * options, result and two flags. The thread keeps its own reference to the block, stores the move,
 * then raises done with release ordering. ready and move read done with acquire, so the move is
 * seen complete. The destructor only raises stop, and running counts threads that have not ended.
 */
#include "thinking.h"

#include <atomic>
#include <thread>

namespace kez {

namespace {
std::atomic<int> running{0};
}  // namespace

struct Thought::Shared {
    Observation seen;
    StrongOptions options;
    ComputerMove move;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
};

Thought::Thought(const Observation& seen, const StrongOptions& options) : shared_(std::make_shared<Shared>()) {
    shared_->seen = seen;
    shared_->options = options;
    // The thread holds the shared part alive, so it may outlive this object safely.
    running.fetch_add(1, std::memory_order_relaxed);
    std::thread([shared = shared_] {
        shared->move = strongChoice(shared->seen, shared->options, nullptr, &shared->stop);
        shared->done.store(true, std::memory_order_release);
        running.fetch_sub(1, std::memory_order_release);
    }).detach();
}

Thought::~Thought() { shared_->stop.store(true, std::memory_order_relaxed); }

bool Thought::ready() const { return shared_->done.load(std::memory_order_acquire); }

ComputerMove Thought::move() const { return ready() ? shared_->move : ComputerMove{}; }

int Thought::stillRunning() { return running.load(std::memory_order_acquire); }

}  // namespace kez
