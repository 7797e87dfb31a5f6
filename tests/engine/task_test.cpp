// A flow started from a click and dropped while it waits is freed whole, and nothing of it runs.
#include <gtest/gtest.h>

#include "engine/game.h"
#include "support/fakes.h"

namespace kez {
namespace {

struct Probe {
    int& destroyed;
    ~Probe() { ++destroyed; }
};

Task inner(Pacer& pacer, int& destroyed, bool& ranOn) {
    Probe probe{destroyed};
    co_await PauseAwaiter{pacer, 1.0};
    ranOn = true;
}

Task outer(Pacer& pacer, int& destroyed, bool& ranOn) {
    Probe probe{destroyed};
    co_await inner(pacer, destroyed, ranOn);
    ranOn = true;
}

TEST(TaskTest, DroppingAWaitingFlowFreesEveryFrameWithoutResumingIt) {
    test::ManualPacer pacer;
    int destroyed = 0;
    bool ranOn = false;
    EXPECT_FALSE(outer(pacer, destroyed, ranOn).start());
    ASSERT_EQ(pacer.pending.size(), 1u);
    EXPECT_EQ(destroyed, 0);

    Task::destroyWaiting(pacer.pending.front());
    pacer.pending.clear();
    EXPECT_EQ(destroyed, 2);  // the inner frame and the started one
    EXPECT_FALSE(ranOn);
}

TEST(TaskTest, AFlowResumedToItsEndFreesItself) {
    test::ManualPacer pacer;
    int destroyed = 0;
    bool ranOn = false;
    EXPECT_FALSE(outer(pacer, destroyed, ranOn).start());
    ASSERT_TRUE(pacer.releaseOne());
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace kez
