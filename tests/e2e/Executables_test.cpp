#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/E2e.h"
#include "tests/support/NamedCase.h"

using vtest::DisplayServer;
using vtest::GameExit;
using vtest::GameOptions;
using vtest::GameRun;

namespace {

// Starts a build, checks its window, lets it run, holds Escape and expects an
// orderly exit; returns the program's output.
std::string runAndQuit(const DisplayServer& server, const std::string& executable, const std::string& size,
                       GameOptions options = GameOptions())
{
    GameRun game(server, executable, options);
    std::string window = game.waitForWindow(30.0);
    if (window.empty()) {
        ADD_FAILURE() << executable << " opened no window\n" << game.diagnose();
        return game.waitForExit(1.0).output;
    }
    EXPECT_EQ(size, game.windowSize(window));

    // The title ignores Escape: Space starts a round, whose passes keep
    // running until Escape; the program is still there after a second of play.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    game.holdKey(window, "space", 0.5);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(game.running()) << executable << " ended before Escape";

    game.holdKey(window, "Escape", 0.5);
    GameExit end = game.waitForExit(20.0);
    EXPECT_TRUE(end.exited) << executable << " did not quit on Escape (signal " << end.signal << ")";
    EXPECT_EQ(0, end.status) << end.output;
    return end.output;
}

}  // namespace

TEST(Executables, WindowedBuildOpensA1024x768WindowAndQuitsOnEscape)
{
    std::unique_ptr<DisplayServer> server = DisplayServer::startXvfb(1280, 1024);
    std::string output = runAndQuit(*server, "vexmoor-window-1024x768", "1024x768");
    // Every start-up step succeeded: no message box text on stdout.
    EXPECT_EQ(std::string::npos, output.find("Error")) << output;
    EXPECT_EQ(std::string::npos, output.find("Cannot")) << output;
}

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
    GameExit end = game.waitForExit(30.0);
    ASSERT_TRUE(end.exited) << "signal " << end.signal << "\n" << end.output;
    EXPECT_EQ(1, end.status);
    EXPECT_NE(std::string::npos, end.output.find("Error setting OpenGL GFX mode")) << end.output;
}

struct FullscreenBuild : vtest::NamedCase {
    const char* executable;
    const char* size;
};

class FullscreenStartup : public ::testing::TestWithParam<FullscreenBuild> {};

TEST_P(FullscreenStartup, OpensItsModeAndQuitsOnEscape)
{
    std::unique_ptr<DisplayServer> server = DisplayServer::startXorgDummy();
    std::string output = runAndQuit(*server, GetParam().executable, GetParam().size);
    EXPECT_EQ(std::string::npos, output.find("Error setting OpenGL GFX mode")) << output;
}

INSTANTIATE_TEST_SUITE_P(Builds, FullscreenStartup,
                         ::testing::Values(
                             FullscreenBuild{{"at 640x480"}, "vexmoor-fullscreen-640x480", "640x480"},
                             FullscreenBuild{{"at 1024x768"}, "vexmoor-fullscreen-1024x768", "1024x768"},
                             FullscreenBuild{{"at 1280x1024"}, "vexmoor-fullscreen-1280x1024", "1280x1024"}),
                         vtest::CaseName());
