#include <gtest/gtest.h>

#include "tests/support/E2e.h"
#include "tests/support/GameScreen.h"
#include "tests/support/NamedCase.h"

using vtest::DisplayServer;
using vtest::GameExit;
using vtest::GameOptions;
using vtest::GameRun;

namespace {

// Starts a build, checks its window and its title, quits from wherever the
// game is and expects an orderly exit on Escape; returns the program's output.
// The title ignores Escape, so an exit on Escape shows that a round was
// reached and played a pass.
std::string runAndQuit(const DisplayServer& server, const std::string& executable,
                       const std::string& size, GameOptions options = GameOptions())
{
    GameRun game(server, executable, options);
    std::string window = game.waitForWindow();
    if (window.empty()) {
        ADD_FAILURE() << executable << " opened no window\n" << game.diagnose();
        return game.waitForExit(1.0).output;
    }
    EXPECT_EQ(size, game.windowSize(window));

    // Without its picture the title fades in a plain white quad, which
    // lights its area just the same.
    vtest::Picture title = game.waitForPicture(window, vtest::screen::showsTitle, vtest::kPatience);
    EXPECT_TRUE(vtest::screen::showsTitle(title))
        << "no title: " << game.keep(title, "no-title") << "\n"
        << game.diagnose();

    GameExit end = game.quitFromAnywhere(window);
    EXPECT_TRUE(end.exited) << executable << " did not quit on Escape: " << end.describe();
    EXPECT_EQ(0, end.status) << end.output;
    return end.output;
}

}  // namespace

TEST(Executables, MissingDatafileIsReportedAndTheGameRunsOn)
{
    std::unique_ptr<DisplayServer> server = DisplayServer::startXvfb(1280, 1024);
    GameOptions noAssets;
    noAssets.withAssets = false;
    std::string output = runAndQuit(*server, "vexmoor-window-1024x768", "1024x768", noAssets);
    EXPECT_NE(std::string::npos, output.find("Error Loading Datafile: res.dat")) << output;
    EXPECT_EQ(std::string::npos, output.find("Vorn Font creation error!")) << output;
}

TEST(Executables, FullscreenWithoutModeSwitchingEndsWithTheModeMessage)
{
    // Xvfb cannot switch modes, so the fullscreen driver fails. With no OpenGL
    // context there is nothing to draw in: the program reports it and ends
    // with a failure status instead of crashing.
    std::unique_ptr<DisplayServer> server = DisplayServer::startXvfb(1280, 1024);
    GameRun game(*server, "vexmoor-fullscreen-1024x768");
    GameExit end = game.waitForExit();
    ASSERT_TRUE(end.exited) << end.describe() << "\n" << end.output;
    EXPECT_EQ(1, end.status);
    EXPECT_NE(std::string::npos, end.output.find("Error setting OpenGL GFX mode")) << end.output;
}

// Every build as a player meets it: the title picture fades in, Space starts
// a round with the HUD's three lines and the radar, Escape ends the program
// with status 0, all at the build's own size. The windowed build runs under
// Xvfb; the fullscreen builds need a server that can switch modes (Xorg with
// the dummy driver).
struct Build : vtest::NamedCase {
    const char* executable;
    const char* size;
};

class EveryBuild : public vtest::PlayedGame, public ::testing::WithParamInterface<Build> {};

TEST_P(EveryBuild, ShowsTheTitleThenARoundAndQuitsOnEscape)
{
    const Build& build = GetParam();
    ASSERT_NO_FATAL_FAILURE(startGame(build.executable));
    EXPECT_EQ(build.size, game_->windowSize(window_));

    ASSERT_NO_FATAL_FAILURE(waitForTitle());
    vtest::Picture title = grab();
    EXPECT_EQ(build.size, std::to_string(title.width) + "x" + std::to_string(title.height));
    EXPECT_FALSE(vtest::screen::showsHud(title))
        << "HUD on the title: " << game_->keep(title, "title");

    ASSERT_NO_FATAL_FAILURE(startRound());
    EXPECT_TRUE(game_->running()) << build.executable << " ended before Escape\n"
                                  << game_->diagnose();

    GameExit end = quit();
    EXPECT_TRUE(end.exited) << build.executable << " did not quit on Escape: " << end.describe();
    EXPECT_EQ(0, end.status) << end.output;
    // Every start-up step succeeded: no message box text on stdout.
    EXPECT_EQ(std::string::npos, end.output.find("Error")) << end.output;
    EXPECT_EQ(std::string::npos, end.output.find("Cannot")) << end.output;
}

INSTANTIATE_TEST_SUITE_P(
    Builds, EveryBuild,
    ::testing::Values(Build{{"windowed 1024x768"}, "vexmoor-window-1024x768", "1024x768"},
                      Build{{"fullscreen 640x480"}, "vexmoor-fullscreen-640x480", "640x480"},
                      Build{{"fullscreen 1024x768"}, "vexmoor-fullscreen-1024x768", "1024x768"},
                      Build{{"fullscreen 1280x1024"}, "vexmoor-fullscreen-1280x1024", "1280x1024"}),
    vtest::CaseName());
