// What decides "stop now" outside Escape: the request a quit signal or the
// close button leaves, the handler's rule for a second signal, the end by the
// signal once the clean-up is done, and what start-up keeps of how the game
// was started: a quit signal ignored then stays ignored, and every child the
// game forks starts with the signal mask the game started with. The loops
// that read the request are tested with their own steps (RoundLoop_test,
// Timers_test, the title's and the round loop's drawing tests).

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "shell/QuitRequest.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

// The game's handler for one signal, installed as start-up installs it, for
// as long as this lives; the handler before it is put back after.
class GameHandler {
public:
    explicit GameHandler(int sig) : sig_(sig)
    {
        struct sigaction action;
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(sig_, &action, &before_);
    }
    ~GameHandler() { sigaction(sig_, &before_, NULL); }

private:
    int sig_;
    struct sigaction before_;
};

class QuitRequest : public ::testing::Test {
protected:
    void SetUp() override { clearQuitRequest(); }
    void TearDown() override { clearQuitRequest(); }
};

struct SignalCase : vtest::NamedCase {
    int sig;
};

class QuitSignal : public QuitRequest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(QuitSignal, IsOnlyRecordedAndTheProcessGoesOn)
{
    const int sig = GetParam().sig;
    EXPECT_FALSE(quitRequested());
    EXPECT_EQ(0, quitSignal());
    {
        GameHandler handler(sig);
        raise(sig);
    }
    // Still here: the loops take it from now on.
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(sig, quitSignal());
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal,
                         ::testing::Values(SignalCase{{"SIGINT, Ctrl+C"}, SIGINT},
                                           SignalCase{{"SIGTERM, kill"}, SIGTERM},
                                           SignalCase{{"SIGHUP, the terminal gone"}, SIGHUP}),
                         vtest::CaseName());

TEST_F(QuitRequest, TheCloseButtonOnAnotherThreadAsksWithoutASignal)
{
    // Allegro calls it from its own thread.
    std::thread allegrosThread(onCloseButton);
    allegrosThread.join();
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(0, quitSignal());
}

TEST_F(QuitRequest, ASignalTakenOnAnotherThreadIsSeenByTheMainOne)
{
    // The main thread blocks it, as the game does until its start-up ends; a
    // thread that does not (started after the release) takes the signal sent
    // to the process.
    sigset_t term, before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &before);
    {
        GameHandler handler(SIGTERM);
        std::thread other([&term] {
            pthread_sigmask(SIG_UNBLOCK, &term, NULL);
            kill(getpid(), SIGTERM);
        });
        other.join();
        EXPECT_TRUE(quitRequested());
        EXPECT_EQ(SIGTERM, quitSignal());
    }
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGTERM)) << "the main thread was to leave it to the other";
    pthread_sigmask(SIG_SETMASK, &before, NULL);
}

TEST_F(QuitRequest, ASignalAfterTheCloseButtonIsTheOneTheRunEndsBy)
{
    onCloseButton();
    {
        GameHandler handler(SIGTERM);
        raise(SIGTERM);
    }
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(SIGTERM, quitSignal());
}

// Each of these ends a process of its own.
using QuitRequestDeathTest = QuitRequest;

TEST_F(QuitRequestDeathTest, ASecondSignalTakesItsDefaultActionAtOnce)
{
    EXPECT_EXIT(
        {
            GameHandler interrupt(SIGINT);
            GameHandler terminate(SIGTERM);
            raise(SIGINT);
            raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT(
        {
            GameHandler interrupt(SIGINT);
            raise(SIGINT);
            raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

// Stands for the libraries' clean-up, which allegro_init and start-up
// register at exit after endAsSignalled: exit runs it first.
void librariesShutDown()
{
    fputs("the libraries shut down\n", stderr);
}

TEST_F(QuitRequestDeathTest, ARunASignalEndedEndsByThatSignalAfterTheExitsCleanUp)
{
    // As start-up arranges it: registered before the clean-up of the
    // libraries, so it runs after theirs.
    EXPECT_EXIT(
        {
            GameHandler handler(SIGINT);
            atexit(&endAsSignalled);
            atexit(&librariesShutDown);
            raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "the libraries shut down");
    // What the game printed still comes out, although the signal's default
    // action skips the flush that exit would do.
    EXPECT_EXIT(
        {
            GameHandler handler(SIGHUP);
            raise(SIGHUP);
            static char buffer[BUFSIZ];
            setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            fputs("the game's last words\n", stderr);
            endAsSignalled();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "the game's last words");
}

TEST_F(QuitRequestDeathTest, ARunTheCloseButtonOrEscapeEndedExitsWithItsStatus)
{
    EXPECT_EXIT(
        {
            atexit(&endAsSignalled);
            onCloseButton();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            atexit(&endAsSignalled);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// How the game was started, as start-up finds it: what a shell left ignored
// or blocked. Each case sets it in a process of its own and prints what
// start-up made of it, which the case's pattern then requires.

// Stands for Allegro's own handler, which allegro_init installs over the
// quit signals between holdQuitSignals and catchQuitRequests.
void allegrosHandler(int) {}

std::string handlerOf(int sig)
{
    struct sigaction now;
    sigaction(sig, NULL, &now);
    if (now.sa_handler == SIG_IGN)
        return "ignored";
    if (now.sa_handler == onQuitSignal)
        return "the game's";
    if (now.sa_handler == allegrosHandler)
        return "Allegro's";
    return "the default";
}

struct StartCase : vtest::NamedCase {
    std::vector<int> signals;  // ignored, or blocked, when the game starts
    const char* expected;
};

// The game's handler for each quit signal but those the game was started
// with ignored, which stay ignored, over Allegro's handler too.
class QuitSignalIgnoredAtStartDeathTest : public QuitRequest,
                                          public ::testing::WithParamInterface<StartCase> {};

TEST_P(QuitSignalIgnoredAtStartDeathTest, StaysIgnoredAndTheOthersTakeTheGamesHandler)
{
    const StartCase& c = GetParam();
    EXPECT_EXIT(
        {
            for (int sig : kQuitSignals)
                signal(sig, SIG_DFL);
            for (int sig : c.signals)
                signal(sig, SIG_IGN);
            holdQuitSignals();
            for (int sig : kQuitSignals)
                signal(sig, allegrosHandler);
            vtest::initAllegroHeadless();
            catchQuitRequests();
            releaseQuitSignals();
            fprintf(stderr, "SIGINT: %s, SIGTERM: %s, SIGHUP: %s\n", handlerOf(SIGINT).c_str(),
                    handlerOf(SIGTERM).c_str(), handlerOf(SIGHUP).c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    StartedBy, QuitSignalIgnoredAtStartDeathTest,
    ::testing::Values(
        StartCase{
            {"a terminal"}, {}, "SIGINT: the game's, SIGTERM: the game's, SIGHUP: the game's"},
        StartCase{{"nohup"}, {SIGHUP}, "SIGINT: the game's, SIGTERM: the game's, SIGHUP: ignored"},
        StartCase{{"a non-interactive shell in the background"},
                  {SIGINT},
                  "SIGINT: ignored, SIGTERM: the game's, SIGHUP: the game's"},
        StartCase{{"a shell that ignores all three"},
                  {SIGINT, SIGTERM, SIGHUP},
                  "SIGINT: ignored, SIGTERM: ignored, SIGHUP: ignored"}),
    vtest::CaseName());

// The signals of the cases' masks that are blocked now on this thread, by
// name, or "nothing".
std::string blockedNow()
{
    sigset_t now;
    pthread_sigmask(SIG_BLOCK, NULL, &now);
    std::string names;
    const struct {
        int sig;
        const char* name;
    } named[] = {
        {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGUSR1, "SIGUSR1"}};
    for (const auto& n : named) {
        if (sigismember(&now, n.sig))
            names += (names.empty() ? "" : " ") + std::string(n.name);
    }
    return names.empty() ? "nothing" : names;
}

// While start-up holds the quit signals, a child the game forks (Allegro's
// message box runs xmessage so) starts with the mask the game started with,
// exactly: what was blocked then stays blocked, the quit signals held since
// are not, and the game itself goes on holding them.
class ChildOfTheGameDeathTest : public QuitRequest,
                                public ::testing::WithParamInterface<StartCase> {};

TEST_P(ChildOfTheGameDeathTest, StartsWithTheMaskTheGameStartedWith)
{
    const StartCase& c = GetParam();
    EXPECT_EXIT(
        {
            sigset_t entry;
            sigemptyset(&entry);
            for (int sig : c.signals)
                sigaddset(&entry, sig);
            pthread_sigmask(SIG_SETMASK, &entry, NULL);
            holdQuitSignals();
            int fds[2];
            if (pipe(fds) != 0)
                std::exit(2);
            const pid_t child = fork();
            if (child == 0) {
                const std::string mask = blockedNow();
                if (write(fds[1], mask.data(), mask.size()) < 0)
                    _exit(2);
                _exit(0);
            }
            close(fds[1]);
            char childMask[128] = {0};
            if (child < 0 || read(fds[0], childMask, sizeof childMask - 1) < 0 ||
                waitpid(child, NULL, 0) != child)
                std::exit(2);
            fprintf(stderr, "the game blocks %s; its child blocks %s\n", blockedNow().c_str(),
                    childMask);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    StartedWith, ChildOfTheGameDeathTest,
    ::testing::Values(
        StartCase{{"nothing blocked"},
                  {},
                  "the game blocks SIGINT SIGTERM SIGHUP; its child blocks nothing\n"},
        StartCase{{"SIGUSR1 blocked"},
                  {SIGUSR1},
                  "the game blocks SIGINT SIGTERM SIGHUP SIGUSR1; its child blocks SIGUSR1\n"},
        StartCase{{"SIGINT blocked"},
                  {SIGINT},
                  "the game blocks SIGINT SIGTERM SIGHUP; its child blocks SIGINT\n"}),
    vtest::CaseName());

}  // namespace
