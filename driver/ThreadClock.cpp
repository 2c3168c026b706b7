/*
 * Measures one thread's processor time from another thread: the constructor takes the calling
 * thread's CPU clock and its reading as zero, and the waits poll that clock every millisecond
 * against a wall-clock give-up limit.
 */
#include "driver/ThreadClock.h"

#include <pthread.h>

#include <chrono>
#include <thread>

namespace drive {

namespace {

double clockSeconds(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

}  // namespace

ThreadCpuClock::ThreadCpuClock()
{
    pthread_getcpuclockid(pthread_self(), &clock_);
    start_ = clockSeconds(clock_);
}

double ThreadCpuClock::seconds() const
{
    return clockSeconds(clock_) - start_;
}

bool ThreadCpuClock::waitUntilSpent(double seconds, double giveUpAfter) const
{
    return waitUntilSpent(
        seconds, [] { return false; }, giveUpAfter);
}

bool ThreadCpuClock::waitUntilSpent(double seconds, const std::function<bool()>& stop,
                                    double giveUpAfter) const
{
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(giveUpAfter);
    // Checked before stop or the limit, so a thread that has spent enough answers true even past
    // the give-up time.
    while (this->seconds() < seconds) {
        if (stop() || std::chrono::steady_clock::now() - start > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace drive
