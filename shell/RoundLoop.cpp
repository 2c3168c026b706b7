#include "shell/RoundLoop.h"

#include <chrono>

#include "shell/Startup.h"

void waitForTicks()
{
    typedef std::chrono::steady_clock Clock;
    static Clock::time_point lastPass = Clock::now();
    const Clock::time_point start = Clock::now();

    if (g_tickTimerInstalled) {
        const Clock::duration giveUp = std::chrono::milliseconds(100);
        while (g_ticks.load() < 2) {
            if (Clock::now() - start > giveUp)
                break;
        }
    } else {
        const Clock::duration pace = std::chrono::microseconds(16667);
        while (Clock::now() - lastPass < pace) {
        }
    }
    g_ticks.store(0);
    lastPass = Clock::now();
}
