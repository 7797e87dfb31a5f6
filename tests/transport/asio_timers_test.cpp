/*
 * Checks the asio-backed timers against a Loop. Callbacks run only from the event loop, in the
 * order of their delays and once each. A cancelled or destroyed timer calls nothing, and
 * cancelling twice or after firing does nothing.
 */
#include "transport/asio_timers.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/transport/loopback.h"

namespace kez::transport::test {
namespace {

TEST(AsioTimers, FireOnceEachInTheOrderOfTheirDelays) {
    Loop loop;
    AsioTimers timers(loop.io);
    std::vector<int> fired;
    // `inside` stays true until every timer is set, so a 0 ms callback run synchronously from
    // after() would fail its expectation.
    bool inside = true;
    timers.after(60ms, [&] { fired.push_back(3); });
    timers.after(0ms, [&] {
        EXPECT_FALSE(inside) << "called from inside after()";
        fired.push_back(1);
    });
    timers.after(20ms, [&] { fired.push_back(2); });
    inside = false;
    ASSERT_TRUE(loop.runUntil([&] { return fired.size() == 3; }));
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    // runOut is true only if the loop stops by itself, so no timer work is left once the third has
    // fired.
    EXPECT_TRUE(loop.runOut());
    EXPECT_EQ(fired.size(), 3u);
}

TEST(AsioTimers, ACancelledTimerNeverFiresAndLateCancelsDoNothing) {
    Loop loop;
    AsioTimers timers(loop.io);
    std::vector<int> fired;
    const Timers::TimerId cancelled = timers.after(10ms, [&] { fired.push_back(1); });
    const Timers::TimerId kept = timers.after(30ms, [&] { fired.push_back(2); });
    timers.cancel(cancelled);
    timers.cancel(cancelled);
    ASSERT_TRUE(loop.runUntil([&] { return !fired.empty(); }));
    timers.cancel(kept);
    // A timer cancelled from another timer's callback, once both have expired.
    Timers::TimerId second = 0;
    // Both expire at 0 ms; the first runs first and cancels the second, so 3 is never recorded.
    timers.after(0ms, [&] { timers.cancel(second); });
    second = timers.after(0ms, [&] { fired.push_back(3); });
    EXPECT_TRUE(loop.runOut());
    EXPECT_EQ(fired, std::vector<int>{2});
}

TEST(AsioTimers, DestroyedTimersCallNothing) {
    Loop loop;
    bool called = false;
    {
        AsioTimers timers(loop.io);
        timers.after(0ms, [&] { called = true; });
        timers.after(10ms, [&] { called = true; });
    }
    EXPECT_TRUE(loop.runOut());
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace kez::transport::test
