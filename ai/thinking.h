#pragma once
// A Strong decision worked out on a thread of its own, so that whoever waits for it (the
// table's event loop) stays responsive. The thread works on its own copy of the
// observation and touches nothing else.
#include <memory>

#include "strong_player.h"

namespace kez {

class Thought {
public:
    Thought(const Observation& seen, const StrongOptions& options);
    // A thought nobody waits for any more is told to stop and left to end on its own: the
    // caller never blocks on it.
    ~Thought();
    Thought(const Thought&) = delete;
    Thought& operator=(const Thought&) = delete;

    bool ready() const;
    // The move, once ready().
    ComputerMove move() const;

    // Thoughts whose threads have not ended yet, abandoned ones included: a program that
    // ends waits for none, but tests and tools can see that a stopped thought really stops.
    static int stillRunning();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace kez
