#include <gtest/gtest.h>

#include "engine/game.h"
#include "table_fixture.h"

namespace kez::test {
namespace {

struct PauseCase {
    float factor;
    double nominal;
    double expected;
};

class PauseLength : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseLength, IsScaledBySpeedFactor) {
    GameState s;
    s.stillPlaying[1] = true;
    s.speedMaxWhenFinish = true;  // no effect while the human still plays
    s.speedFactor = GetParam().factor;
    EXPECT_DOUBLE_EQ(pauseSeconds(s, GetParam().nominal), GetParam().expected);
    EXPECT_EQ(s.speedFactor, GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Pause, PauseLength,
    ::testing::Values(PauseCase{1, 1.5, 1.5}, PauseCase{2, 1.5, 0.75}, PauseCase{4, 1.5, 0.375},
                      PauseCase{4, 0.5, 0.125}, PauseCase{2, 1.0, 0.5}, PauseCase{0, 1.5, 0.1},
                      PauseCase{0, 0.5, 0.1}));

TEST(Pause, GoesToNoWaitOnceTheHumanIsOutAndStaysThere) {
    GameState s;
    s.stillPlaying[1] = false;
    s.speedMaxWhenFinish = true;
    s.speedFactor = 4.0f;
    EXPECT_LT(pauseSeconds(s, 1.5), 0.0);
    EXPECT_EQ(s.speedFactor, -1.0f);
    // Even a zero-length pause must not turn into a real wait.
    EXPECT_LT(pauseSeconds(s, 0.0), 0.0);
    // Only Start or the speed menu set the factor again.
    s.stillPlaying[1] = true;
    s.speedMaxWhenFinish = false;
    EXPECT_LT(pauseSeconds(s, 1.0), 0.0);
    EXPECT_EQ(s.speedFactor, -1.0f);
}

TEST(Pause, HumanOutWithoutTheOptionKeepsTheSpeed) {
    GameState s;
    s.stillPlaying[1] = false;
    s.speedMaxWhenFinish = false;
    s.speedFactor = 0.0f;
    EXPECT_DOUBLE_EQ(pauseSeconds(s, 1.5), 0.1);
    EXPECT_EQ(s.speedFactor, 0.0f);
}

}  // namespace
}  // namespace kez::test
