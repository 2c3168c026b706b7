#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "shell/QuitRequest.h"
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

// The waits spin on the clock, so they can only run late, and only by as
// much as the machine keeps the test from running. Lower bounds are therefore
// exact; upper bounds only tell a wait that returns from one that does not,
// with room for a loaded two-core machine.
const double kGiveUp = 0.1;      // a timer that delivers nothing
const double kLateAtMost = 1.0;  // ten times the give-up
}  // namespace

TEST(Timers, WaitDropsEveryTickItFinds)
{
    // With the ticks already there it waits for nothing. The quickest of a
    // few tries stays well under the give-up even if some are descheduled.
    g_tickTimerInstalled = true;
    double quickest = kLateAtMost;
    for (int attempt = 0; attempt < 5; ++attempt) {
        g_ticks.store(7);
        quickest = std::min(quickest, timedWait());
        EXPECT_EQ(0, g_ticks.load());
    }
    EXPECT_LT(quickest, kGiveUp / 2);
}

TEST(Timers, WaitNeverBlocksForEver)
{
    // A timer that was installed but delivers nothing: the pass goes on
    // after a tenth of a second.
    g_tickTimerInstalled = true;
    g_ticks.store(1);
    double waited = timedWait();
    EXPECT_GE(waited, kGiveUp);
    EXPECT_LT(waited, kLateAtMost);
    EXPECT_EQ(0, g_ticks.load());

    // No timer at all: passes are paced by the clock, 60 a second, so 30
    // take at least half a second.
    g_tickTimerInstalled = false;
    timedWait();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i)
        waitForTicks();
    double half = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(half, 0.49);
    EXPECT_LT(half, 0.5 + kLateAtMost);
}

TEST(Timers, WaitEndsAtOnceWhenAQuitIsAsked)
{
    clearQuitRequest();
    onCloseButton();

    // A timer that delivers nothing would hold each wait for the give-up.
    g_tickTimerInstalled = true;
    double quickest = kLateAtMost;
    for (int attempt = 0; attempt < 5; ++attempt) {
        g_ticks.store(0);
        quickest = std::min(quickest, timedWait());
    }
    EXPECT_LT(quickest, kGiveUp / 2);

    // Without a timer, 30 waits paced by the clock would take half a second.
    g_tickTimerInstalled = false;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i)
        waitForTicks();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.4);
    clearQuitRequest();
}
