// The real windowed program under a minute of random key presses from the
// outside (xdotool), Space included, so that rounds start, are played, end
// and start again: it keeps drawing (the screen keeps changing), shows no
// message box, and quits with status 0 on Escape.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Damage.h"
#include "tests/support/E2e.h"
#include "tests/support/TestSupport.h"

namespace {

using vtest::DisplayServer;
using vtest::GameExit;
using vtest::GameRun;

const char* const kKeys[] = {"Left",  "Right", "Up",   "Down", "Control_L", "Control_R", "z",
                             "space", "space", "a",    "i",    "KP_1",      "KP_2",      "KP_3",
                             "KP_4",  "KP_6",  "KP_7", "KP_8", "KP_9"};
const int kKeyCount = sizeof kKeys / sizeof kKeys[0];

TEST(OutsideKeys, AMinuteOfRandomKeysThenEscape)
{
    std::unique_ptr<DisplayServer> server = DisplayServer::startXvfb(1280, 1024);
    GameRun game(*server, "vexmoor-window-1024x768");
    const std::string window = game.waitForWindow();
    ASSERT_FALSE(window.empty()) << game.diagnose();
    server->run("xdotool mousemove --window " + window + " 10 10");

    uint32_t state = 12345;  // the test's own generator
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };

    const std::string shots = vtest::makeScratchDir("vexmoor-keys");
    std::vector<std::string> screens;
    int presses = 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&start] { return vtest::secondsSince(start); };
    double nextShot = 5.0;
    while (elapsed() < 60.0 && game.running()) {
        // One or two keys down together, for 30 to 400 ms.
        std::string held = kKeys[next() % kKeyCount];
        if (next() % 3 == 0)
            held += std::string(" ") + kKeys[next() % kKeyCount];
        server->run("xdotool keydown " + held);
        vtest::sleepSeconds((30 + next() % 370) / 1000.0);
        server->run("xdotool keyup " + held);
        ++presses;
        if (elapsed() >= nextShot) {
            const std::string png = shots + "/screen" + std::to_string(screens.size()) + ".png";
            if (server->screenshot(png))
                screens.push_back(vtest::readBytes(png));
            nextShot += 5.0;
        }
    }
    ASSERT_TRUE(game.running()) << "ended during the random keys\n" << game.diagnose();

    // Every screenshot, five seconds apart, differs from the one before.
    ASSERT_GE(screens.size(), 10u);
    for (size_t i = 1; i < screens.size(); ++i)
        EXPECT_NE(screens[i - 1], screens[i])
            << "the screen did not change between shots " << i - 1 << " and " << i;

    std::string everyKey;
    for (const char* k : kKeys)
        everyKey += std::string(" ") + k;
    server->run("xdotool keyup" + everyKey);
    // Escape is read only in a round; the last keys may have left the title
    // waiting for Space.
    const GameExit end = game.quitFromAnywhere(window);
    printf("outside keys: %d presses in %.0f s, %zu screenshots\n", presses, elapsed(),
           screens.size());
    ASSERT_TRUE(end.exited) << "did not quit on Escape: " << end.describe() << "\n" << end.output;
    EXPECT_EQ(0, end.status) << end.output;

    // No message box: nothing on the output but the sound library's chatter.
    std::istringstream lines(end.output);
    std::string line;
    while (std::getline(lines, line))
        EXPECT_TRUE(line.empty() || line.rfind("ALSA lib", 0) == 0) << "a message: " << line;
}

}  // namespace
