// Started with no X display, every build says so on standard error and ends
// with a failure status, instead of dying of a signal in the timer.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/E2e.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

struct Build : vtest::NamedCase {
    const char* executable;
};

class NoDisplay : public ::testing::TestWithParam<Build> {};

TEST_P(NoDisplay, EndsWithTheReasonAndAFailureStatus)
{
    const std::string program = std::string(VEXMOOR_GAME_DIR) + "/" + GetParam().executable;
    // Output and status through the shell; a hang ends at the time limit
    // (status 124), a signal shows as 128 and more.
    const std::string command =
        "cd '" + std::string(VEXMOOR_GAME_DIR) + "' && env -u DISPLAY timeout " +
        std::to_string(static_cast<int>(vtest::kPatience)) + " '" + program + "' 2>&1";
    int status = -1;
    const std::string output = vtest::commandOutput(command, &status);
    EXPECT_EQ(1, status) << output;
    EXPECT_EQ("Cannot install Allegro: no display could be opened\n", output);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBuild, NoDisplay,
    ::testing::Values(Build{{"windowed 1024x768"}, "vexmoor-window-1024x768"},
                      Build{{"fullscreen 640x480"}, "vexmoor-fullscreen-640x480"},
                      Build{{"fullscreen 1024x768"}, "vexmoor-fullscreen-1024x768"},
                      Build{{"fullscreen 1280x1024"}, "vexmoor-fullscreen-1280x1024"}),
    vtest::CaseName());

}  // namespace
