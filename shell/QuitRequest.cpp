#include "shell/QuitRequest.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include <allegro.h>

namespace {

// Written by the signal handler and read by the main thread's loops. The
// handler usually runs on the main thread, but a thread started after the
// signals are released (the benchmark's key releaser, say) does not block
// them and may take one: a lock-free atomic is sound in a handler on any
// thread, where a plain sig_atomic_t is only sound on the thread it is read
// on.
std::atomic<int> g_quitSignal(0);
static_assert(std::atomic<int>::is_always_lock_free, "the quit request must not take a lock");

// Written by the close-button callback on Allegro's thread: an atomic, which
// is safe across threads.
std::atomic<bool> g_closeRequested(false);
static_assert(std::atomic<bool>::is_always_lock_free, "the close-button flag must not take a lock");

// How the game was started, taken by holdQuitSignals before allegro_init
// installs Allegro's handlers and before start-up blocks anything.
sigset_t g_entryMask;
sigset_t g_ignoredOnEntry;

// Runs in the child of every fork in the game, on the forking thread, before
// fork returns there. Allegro's message box forks and execs xmessage while
// start-up holds the quit signals: with the mask the game started with, the
// box goes on Ctrl+C as the game would have.
void maskAsOnEntry()
{
    pthread_sigmask(SIG_SETMASK, &g_entryMask, NULL);
}

}  // namespace

sigset_t quitSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kQuitSignals)
        sigaddset(&set, sig);
    return set;
}

bool quitRequested()
{
    return g_quitSignal.load() != 0 || g_closeRequested.load();
}

int quitSignal()
{
    return g_quitSignal.load();
}

void onQuitSignal(int sig)
{
    // Only the first signal is recorded, whichever thread each one lands on.
    int none = 0;
    if (!g_quitSignal.compare_exchange_strong(none, sig)) {
        // Asked again before the game could go: no more waiting. The signal
        // is blocked while its handler runs, so it takes effect on return.
        signal(sig, SIG_DFL);
        raise(sig);
    }
}

void onCloseButton()
{
    g_closeRequested.store(true);
}
END_OF_FUNCTION(onCloseButton)

void holdQuitSignals()
{
    sigemptyset(&g_ignoredOnEntry);
    for (int sig : kQuitSignals) {
        struct sigaction entry;
        if (sigaction(sig, NULL, &entry) == 0 && entry.sa_handler == SIG_IGN)
            sigaddset(&g_ignoredOnEntry, sig);
    }
    const sigset_t set = quitSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, &g_entryMask);
    static bool forksMasked = false;
    if (!forksMasked)
        forksMasked = pthread_atfork(NULL, NULL, maskAsOnEntry) == 0;
}

void catchQuitRequests()
{
    struct sigaction action;
    action.sa_handler = onQuitSignal;
    // One handler at a time, and whatever the main thread was doing goes on
    // where it was.
    action.sa_mask = quitSignalSet();
    action.sa_flags = SA_RESTART;
    // A signal ignored when the game started (nohup's SIGHUP) stays ignored,
    // over the handler Allegro put there since.
    struct sigaction ignore;
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ignore.sa_flags = 0;
    for (int sig : kQuitSignals)
        sigaction(sig, sigismember(&g_ignoredOnEntry, sig) ? &ignore : &action, NULL);

    LOCK_FUNCTION(onCloseButton);
    set_close_button_callback(onCloseButton);
}

void releaseQuitSignals()
{
    const sigset_t set = quitSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, NULL);
}

void endAsSignalled()
{
    const int sig = g_quitSignal.load();
    if (sig != 0)
        endBySignal(sig);
}

void endBySignal(int sig)
{
    // What the program printed is kept: the default action skips the flush
    // that exit would do after this.
    fflush(NULL);
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, NULL);
    raise(sig);
    // Not reached: the default action of all three ends the process.
    _exit(128 + sig);
}

void clearQuitRequest()
{
    g_quitSignal.store(0);
    g_closeRequested.store(false);
}
