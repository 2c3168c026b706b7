// Quitting from outside the game, as a desktop does it: Ctrl+C or kill in a
// terminal (SIGINT, SIGTERM, SIGHUP) and the window's close button. Each
// takes the exit Escape takes, from wherever the game is (the title, where
// Escape does nothing, a round, the stand-still while A is held): the
// program ends within the patience of these tests (on an idle machine within
// a fraction of a second), without a core dump or a sanitizer's report, a
// signal's run killed by that signal (so a shell sees 128 + its number), the
// close button's with status 0. That the exit was the orderly one shows in
// what it leaves behind: the sound recorded through ALSA's file plugin is
// closed (only Allegro's shut-down closes the sound device, and only a closed
// recording has its lengths in its header), and a fullscreen build puts the
// screen mode back as it found it. Ctrl+C also closes a message box shown
// during start-up, and a signal the game was started with ignored (nohup)
// leaves it playing.

#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/E2e.h"
#include "tests/support/NamedCase.h"

using vtest::GameExit;
using vtest::GameOptions;
using vtest::Picture;

namespace {

enum class Place { Title, Round, AHeld };

// The game driven to a place in it, from the start. Every step waits for the
// game to show that it got there.
class QuitFromOutside : public vtest::PlayedGame {
protected:
    void goTo(Place place, GameOptions options = GameOptions())
    {
        options.recordSound = true;
        ASSERT_NO_FATAL_FAILURE(startGame("vexmoor-window-1024x768", options));
        if (place == Place::Title) {
            ASSERT_NO_FATAL_FAILURE(waitForTitle());
        } else {
            ASSERT_NO_FATAL_FAILURE(startRound());
        }
        if (place == Place::AHeld) {
            ASSERT_NO_FATAL_FAILURE(holdAUntilTheGameStandsStill());
        }
        ASSERT_NO_FATAL_FAILURE(expectSoundRecorded());
    }

    // Samples in the recording before the game is asked to go: an empty one
    // reads the same closed or not.
    void expectSoundRecorded()
    {
        ASSERT_TRUE(game_->waitForSound()) << "no sound recorded in " << game_->soundFile() << "\n"
                                           << game_->diagnose();
    }

    // While A is held the game neither updates nor draws: the window keeps
    // showing the same picture, which a running round never does (the
    // asteroids drift and spin).
    void holdAUntilTheGameStandsStill()
    {
        game_->pressKey(window_, "a");
        aHeld_ = true;
        Picture previous;
        int unchanged = 0;
        Picture last = game_->waitForPicture(
            window_,
            [&](const Picture& now) {
                unchanged =
                    now.width == previous.width && now.rgb == previous.rgb ? unchanged + 1 : 0;
                previous = now;
                return unchanged >= 2;
            },
            vtest::kPatience);
        ASSERT_GE(unchanged, 2) << "the game did not stand still with A held: "
                                << game_->keep(last, "a-held") << "\n"
                                << game_->diagnose();
    }

    void TearDown() override
    {
        if (aHeld_ && server_)
            game_->releaseKey("a");
        // A recording runs to megabytes: kept only when it tells of a failure.
        if (game_ && !HasFailure())
            unlink(game_->soundFile().c_str());
    }

    // What every end from outside shares: an ending, in time, with nothing
    // reported by the sanitizers (in the sanitizer build), not by way of
    // Allegro's own signal handler, which the game replaces, and with the
    // sound device closed, which Allegro's shut-down at the end of the
    // orderly exit does and a signal's default action would not.
    void expectAnOrderlyEnd(const GameExit& end, double seconds)
    {
        EXPECT_FALSE(end.coreDumped) << end.output;
        EXPECT_EQ(std::string::npos, end.output.find("Sanitizer")) << end.output;
        EXPECT_EQ(std::string::npos, end.output.find("runtime error")) << end.output;
        EXPECT_EQ(std::string::npos, end.output.find("Shutting down Allegro")) << end.output;
        EXPECT_TRUE(game_->soundRecordingClosed()) << end.describe();
        RecordProperty("secondsToEnd", std::to_string(seconds));
    }

    bool aHeld_ = false;
};

struct SignalCase : vtest::NamedCase {
    int sig;
    Place place;
};

class QuitBySignal : public QuitFromOutside, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(QuitBySignal, EndsAsEscapeDoesThenByThatSignal)
{
    const SignalCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(goTo(c.place));
    ASSERT_TRUE(game_->running()) << game_->diagnose();

    const auto sent = std::chrono::steady_clock::now();
    game_->sendSignal(c.sig);
    const GameExit end = game_->waitForExit();
    const double seconds = vtest::secondsSince(sent);

    // Killed by the signal itself, after the clean-up: not an exit status of
    // its own, not an abort, not a hang that the wait had to kill.
    EXPECT_FALSE(end.exited) << end.describe() << "\n" << end.output;
    EXPECT_EQ(c.sig, end.signal) << end.describe() << " after " << seconds << " s\n" << end.output;
    expectAnOrderlyEnd(end, seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, QuitBySignal,
    ::testing::Values(SignalCase{{"SIGINT on the title"}, SIGINT, Place::Title},
                      SignalCase{{"SIGTERM on the title"}, SIGTERM, Place::Title},
                      SignalCase{{"SIGHUP on the title"}, SIGHUP, Place::Title},
                      SignalCase{{"SIGINT in a round"}, SIGINT, Place::Round},
                      SignalCase{{"SIGTERM in a round"}, SIGTERM, Place::Round},
                      SignalCase{{"SIGINT while A is held"}, SIGINT, Place::AHeld},
                      SignalCase{{"SIGTERM while A is held"}, SIGTERM, Place::AHeld}),
    vtest::CaseName());

struct CloseCase : vtest::NamedCase {
    Place place;
};

class QuitByCloseButton : public QuitFromOutside,
                          public ::testing::WithParamInterface<CloseCase> {};

TEST_P(QuitByCloseButton, EndsAsEscapeDoesWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(goTo(GetParam().place));
    ASSERT_TRUE(game_->running()) << game_->diagnose();

    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(game_->closeWindow(window_));
    const GameExit end = game_->waitForExit();
    const double seconds = vtest::secondsSince(sent);

    EXPECT_TRUE(end.exited) << end.describe() << " after " << seconds << " s\n" << end.output;
    EXPECT_EQ(0, end.status) << end.output;
    expectAnOrderlyEnd(end, seconds);
}

INSTANTIATE_TEST_SUITE_P(CloseButton, QuitByCloseButton,
                         ::testing::Values(CloseCase{{"on the title"}, Place::Title},
                                           CloseCase{{"in a round"}, Place::Round}),
                         vtest::CaseName());

// Under Xorg with the dummy driver, which can switch modes: the 640x480 build
// switches the screen down, and SIGTERM in a round puts back the mode the
// server started in, as Allegro's shut-down does after Escape.
class QuitFullscreen : public QuitFromOutside {};

TEST_F(QuitFullscreen, BySignalInARoundPutsTheScreenModeBack)
{
    const std::string executable = "vexmoor-fullscreen-640x480";
    server_ = vtest::DisplayServer::startXorgDummy();
    const std::string startMode = server_->screenMode();
    ASSERT_FALSE(startMode.empty()) << server_->log();
    ASSERT_NE("640x480", startMode) << "the server must start in another mode than the game's";

    GameOptions options;
    options.recordSound = true;
    game_.reset(new vtest::GameRun(*server_, executable, options));
    window_ = game_->waitForWindow();
    ASSERT_FALSE(window_.empty()) << executable << " opened no window\n" << game_->diagnose();
    ASSERT_NO_FATAL_FAILURE(startRound());
    EXPECT_EQ("640x480", server_->screenMode()) << "the game did not switch the mode";
    ASSERT_NO_FATAL_FAILURE(expectSoundRecorded());

    const auto sent = std::chrono::steady_clock::now();
    game_->sendSignal(SIGTERM);
    const GameExit end = game_->waitForExit();
    const double seconds = vtest::secondsSince(sent);

    EXPECT_EQ(SIGTERM, end.signal) << end.describe() << " after " << seconds << " s\n"
                                   << end.output;
    expectAnOrderlyEnd(end, seconds);
    EXPECT_EQ(startMode, server_->screenMode());
}

// The datafile missing, as a player may start the game: its message box
// comes up in the middle of start-up, which waits for it. Ctrl+C in the
// terminal goes to the game and the box alike: the box goes, start-up goes
// on, and the game then ends as Ctrl+C asks.
class QuitDuringStartUp : public QuitFromOutside {};

TEST_F(QuitDuringStartUp, CtrlCClosesTheMessageBoxThenEndsTheGame)
{
    GameOptions options;
    options.recordSound = true;
    options.messageBoxStays = true;
    options.prepare = [](const std::string& gameDir) {
        const std::string resources = gameDir + "/resource";
        unlink(resources.c_str());
        mkdir(resources.c_str(), 0755);
    };
    server_ = vtest::DisplayServer::startXvfb(1280, 1024);
    game_.reset(new vtest::GameRun(*server_, "vexmoor-window-1024x768", options));
    const pid_t box = game_->waitForMessageBox();
    ASSERT_GT(box, 0) << "no message box came up\n" << game_->diagnose();
    ASSERT_NO_FATAL_FAILURE(expectSoundRecorded());
    const std::string boxBlocked = vtest::processStatus(box, "SigBlk");

    const auto sent = std::chrono::steady_clock::now();
    game_->sendSignalToGroup(SIGINT);
    const GameExit end = game_->waitForExit();
    const double seconds = vtest::secondsSince(sent);
    const bool boxEnded = vtest::processEnded(box);
    if (!boxEnded)
        kill(box, SIGKILL);

    EXPECT_TRUE(boxEnded) << "the box outlived the game; it blocked signals " << boxBlocked;
    EXPECT_FALSE(end.exited) << end.describe() << "\n" << end.output;
    EXPECT_EQ(SIGINT, end.signal) << end.describe() << " after " << seconds
                                  << " s; the box blocked signals " << boxBlocked << "\n"
                                  << end.output;
    // Allegro prints the text of a box that closed without an answer.
    EXPECT_NE(std::string::npos, end.output.find("Error Loading Datafile: res.dat")) << end.output;
    expectAnOrderlyEnd(end, seconds);
}

// Started as nohup starts it (SIGHUP ignored) and as a non-interactive
// shell starts a background job (SIGINT ignored): neither signal stops the
// game, which goes on drawing, and SIGTERM still ends it the orderly way.
class QuitSignalsIgnoredAtStart : public QuitFromOutside {
protected:
    // The round goes on: two new pictures after the signal, which the game
    // draws only after it has taken the signal.
    void expectItPlaysOnAfter(int sig)
    {
        Picture previous = grab();
        int changes = 0;
        const Picture last = game_->waitForPicture(
            window_,
            [&](const Picture& now) {
                if (now.rgb != previous.rgb) {
                    ++changes;
                    previous = now;
                }
                return changes >= 2;
            },
            vtest::kPatience);
        ASSERT_TRUE(game_->running()) << strsignal(sig) << " ended the game\n" << game_->diagnose();
        ASSERT_GE(changes, 2) << "the game stopped drawing after " << strsignal(sig) << ": "
                              << game_->keep(last, "after-signal") << "\n"
                              << game_->diagnose();
    }
};

TEST_F(QuitSignalsIgnoredAtStart, SIGHUPAndSIGINTLeaveItPlayingAndSIGTERMEndsIt)
{
    GameOptions options;
    options.ignoredSignals = {SIGHUP, SIGINT};
    ASSERT_NO_FATAL_FAILURE(goTo(Place::Round, options));

    for (int sig : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        game_->sendSignalToGroup(sig);
        ASSERT_NO_FATAL_FAILURE(expectItPlaysOnAfter(sig));
    }

    const auto sent = std::chrono::steady_clock::now();
    game_->sendSignal(SIGTERM);
    const GameExit end = game_->waitForExit();
    const double seconds = vtest::secondsSince(sent);
    EXPECT_FALSE(end.exited) << end.describe() << "\n" << end.output;
    EXPECT_EQ(SIGTERM, end.signal) << end.describe() << " after " << seconds << " s\n"
                                   << end.output;
    expectAnOrderlyEnd(end, seconds);
}

}  // namespace
