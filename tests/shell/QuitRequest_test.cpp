// What decides "stop now" outside Escape: the request a quit signal or the
// close button leaves, the handler's rule for a second signal, and the end by
// the signal once the clean-up is done. The loops that read the request are
// tested with their own steps (RoundLoop_test, Timers_test, the title's and
// the round loop's drawing tests).

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "shell/QuitRequest.h"
#include "tests/support/NamedCase.h"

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

}  // namespace
