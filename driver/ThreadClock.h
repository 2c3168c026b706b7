#ifndef VEXMOOR_DRIVER_THREADCLOCK_H
#define VEXMOOR_DRIVER_THREADCLOCK_H

#include <time.h>

#include <functional>

namespace drive {

// The processor time one thread has spent since this was made on it, read
// from any other thread. A thread that spins in a wait spends it steadily
// while it runs and not at all while a busy machine keeps it off the
// processor, so waiting on this clock is waiting for the thread to have got
// somewhere, which no wall-clock time can promise.
class ThreadCpuClock {
public:
    // The calling thread's clock, from now.
    ThreadCpuClock();
    double seconds() const;
    // Sleeps in millisecond steps until the thread has spent this much, and
    // answers true; or false once `giveUpAfter` seconds have passed on the
    // wall clock, so that a thread that never gets to spin (one that was
    // meant to wait and did not) fails a test rather than hangs it.
    bool waitUntilSpent(double seconds, double giveUpAfter = 120.0) const;
    // The same, but false as soon as `stop` answers true (it is asked at
    // every step): for a waiter that learns the thread will not spin after
    // all, and need not sit out the give-up time.
    bool waitUntilSpent(double seconds, const std::function<bool()>& stop,
                        double giveUpAfter = 120.0) const;

private:
    clockid_t clock_;
    double start_;
};

}  // namespace drive

#endif
