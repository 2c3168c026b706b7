#include <gtest/gtest.h>

#include <chrono>

#include "shell/RoundLoop.h"
#include "shell/Startup.h"

TEST(Timers, SecondCallbackPublishesTheFramesOfTheLastSecond)
{
    g_frameCount.store(37);
    g_fps.store(0);
    onTimerSecond();
    EXPECT_EQ(37, g_fps.load());
    EXPECT_EQ(0, g_frameCount.load());
    onTimerSecond();
    EXPECT_EQ(0, g_fps.load());
}

TEST(Timers, TickCallbackCountsOne)
{
    g_ticks.store(4);
    onTimerTick();
    EXPECT_EQ(5, g_ticks.load());
}

namespace {
double timedWait()
{
    auto start = std::chrono::steady_clock::now();
    waitForTicks();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

TEST(Timers, WaitDropsEveryTickItFinds)
{
    g_tickTimerInstalled = true;
    g_ticks.store(7);
    EXPECT_LT(timedWait(), 0.01);
    EXPECT_EQ(0, g_ticks.load());
}

TEST(Timers, WaitNeverBlocksForEver)
{
    // A timer that was installed but delivers nothing: the pass goes on
    // after a tenth of a second.
    g_tickTimerInstalled = true;
    g_ticks.store(1);
    double waited = timedWait();
    EXPECT_GE(waited, 0.09);
    EXPECT_LT(waited, 0.5);
    EXPECT_EQ(0, g_ticks.load());

    // No timer at all: passes are paced by the clock, 60 a second.
    g_tickTimerInstalled = false;
    timedWait();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i)
        waitForTicks();
    double half = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(half, 0.45);
    EXPECT_LT(half, 0.7);
}
