// The windowed build played through its keys, as a player would: what each
// key does is checked on screenshots of the running game. A key stays down
// until its effect shows (within bounds): a busy machine can leave the game
// seconds behind the keyboard, and a key pressed and released between two of
// its looks is never seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tests/support/E2e.h"
#include "tests/support/GameScreen.h"
#include "tests/support/NamedCase.h"

using vtest::Picture;
using vtest::sleepSeconds;
using vtest::ViewArea;
namespace screen = vtest::screen;

namespace {

class WindowedTitle : public vtest::PlayedGame {};
class WindowedRound : public vtest::PlayedGame {};

}  // namespace

TEST_F(WindowedTitle, ShowsThePictureAndAPulsingPrompt)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(waitForTitle());

    // The prompt's grey runs from black to white and back about once a
    // second on an idle machine: its area's brightness swings while the
    // picture behind stands still. Looks go on until they have met two
    // greys far enough apart, however slowly a loaded machine pulses.
    double darkest = 255.0, brightest = 0.0;
    Picture last;
    const auto start = std::chrono::steady_clock::now();
    while (brightest - darkest < 8.0 && vtest::secondsSince(start) < vtest::kPatience) {
        last = grab();
        ASSERT_FALSE(last.empty());
        const double b = vtest::meanBrightness(last, screen::kPrompt);
        darkest = std::min(darkest, b);
        brightest = std::max(brightest, b);
        EXPECT_FALSE(screen::showsHud(last)) << "HUD on the title: " << game_->keep(last, "title");
        sleepSeconds(0.1);
    }
    EXPECT_GT(brightest - darkest, 8.0)
        << "the prompt does not pulse: " << game_->keep(last, "title");
    EXPECT_TRUE(screen::showsTitle(last)) << game_->keep(last, "title");
}

TEST_F(WindowedRound, ArrowsScrollTheViewBothWays)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(startRound());

    // The backdrop is as wide as the world and the camera follows the ship:
    // flying right slides the picture left, and back. The view is as high as
    // the world, so only the horizontal arrows scroll it. Each arrow is held
    // until the picture has moved well past the camera's own drift, summed
    // from look to look: between two looks it moves far less than the width,
    // however slow the looks are, and each step counts only when most of
    // the backdrop's stars are found again, moved by it.
    const int kMaxShift = 512;
    const int kClearShift = 80;
    const double kFoundAgain = 0.5;
    Picture last;
    auto scroll = [&](const char* keysym, int direction) {
        last = grab();
        int moved = 0;
        game_->pressKey(window_, keysym);
        const auto start = std::chrono::steady_clock::now();
        while (direction * moved <= kClearShift && vtest::secondsSince(start) < vtest::kPatience) {
            Picture now = grab();
            const vtest::Shift step =
                vtest::horizontalShift(last, now, screen::kPlayfield, kMaxShift);
            if (step.match > kFoundAgain) {
                moved += step.pixels;
                last = now;
            }
        }
        game_->releaseKey(keysym);
        return moved;
    };

    // Before each arrow the ship has coasted to a stop: two looks in a row
    // find the backdrop where it was.
    auto standStill = [&]() {
        Picture before = grab();
        const auto start = std::chrono::steady_clock::now();
        while (vtest::secondsSince(start) < vtest::kPatience) {
            sleepSeconds(0.1);
            Picture now = grab();
            const vtest::Shift step =
                vtest::horizontalShift(before, now, screen::kPlayfield, kMaxShift);
            if (step.match > kFoundAgain && step.pixels == 0)
                return;
            before = now;
        }
        FAIL() << "the view never stood still: " << game_->keep(before, "moving");
    };

    ASSERT_NO_FATAL_FAILURE(standStill());
    EXPECT_LT(scroll("Right", -1), -kClearShift)
        << "the view did not scroll right; last matched look: " << game_->keep(last, "right");
    ASSERT_NO_FATAL_FAILURE(standStill());
    EXPECT_GT(scroll("Left", 1), kClearShift)
        << "the view did not scroll back left; last matched look: " << game_->keep(last, "left");
}

TEST_F(WindowedRound, UpAndDownFlyTheShipToTheWorldsEdges)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(startRound());

    // The view does not move up or down (it is as high as the world), but the
    // radar shows where the ship is: held long enough, Up takes it to the top
    // edge and Down to the bottom one, wherever it was.
    struct Step {
        const char* name;
        const char* keysym;
        bool (*arrived)(float fy);
    };
    const Step steps[] = {
        {"up to the top", "Up", [](float fy) { return fy > 0.8f; }},
        {"down to the bottom", "Down", [](float fy) { return fy < 0.2f; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        float fx = -1.0f, fy = -1.0f;
        game_->pressKey(window_, step.keysym);
        Picture there = game_->waitForPicture(
            window_,
            [&](const Picture& p) { return screen::radarShipAt(p, &fx, &fy) && step.arrived(fy); },
            vtest::kPatience);
        game_->releaseKey(step.keysym);
        EXPECT_TRUE(screen::radarShipAt(there, &fx, &fy) && step.arrived(fy))
            << "the ship's dot is at " << fy
            << " of the radar's height: " << game_->keep(there, "radar");
    }
}

TEST_F(WindowedRound, IShowsTheDebugLinesWhileHeld)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(startRound());

    Picture without = grab();
    game_->pressKey(window_, "i");
    Picture with = game_->waitForPicture(window_, screen::showsDebugLines, vtest::kPatience);
    game_->releaseKey("i");
    Picture after = game_->waitForPicture(
        window_, [](const Picture& p) { return !screen::showsDebugLines(p); }, vtest::kPatience);

    EXPECT_FALSE(screen::showsDebugLines(without)) << game_->keep(without, "without");
    EXPECT_TRUE(screen::showsDebugLines(with)) << game_->keep(with, "with");
    EXPECT_FALSE(screen::showsDebugLines(after)) << game_->keep(after, "after");
}

TEST_F(WindowedRound, NumericPadMovesTheRadar)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(startRound());

    // One run, the keys one after another: each sends the box to its own
    // place, away from where the one before left it. Pads 1 and 7 are left
    // out: there the box lies under the Score and Life lines, which are
    // drawn over it and break its outline.
    struct Step {
        const char* name;
        const char* keysym;
        float fx, fy;
    };
    const Step steps[] = {
        {"pad 2: bottom middle", "KP_2", 0.5f, 0.0f}, {"pad 6: middle right", "KP_6", 1.0f, 0.5f},
        {"pad 8: top middle", "KP_8", 0.5f, 1.0f},    {"pad 3: bottom right", "KP_3", 1.0f, 0.0f},
        {"pad 4: middle left", "KP_4", 0.0f, 0.5f},   {"pad 9: top right", "KP_9", 1.0f, 1.0f},
    };
    float lastFx = 1.0f, lastFy = 1.0f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        game_->pressKey(window_, step.keysym);
        Picture moved = game_->waitForPicture(
            window_, [&](const Picture& p) { return screen::showsRadarAt(p, step.fx, step.fy); },
            vtest::kPatience);
        game_->releaseKey(step.keysym);
        EXPECT_TRUE(screen::showsRadarAt(moved, step.fx, step.fy)) << game_->keep(moved, "radar");
        EXPECT_FALSE(screen::showsRadarAt(moved, lastFx, lastFy)) << game_->keep(moved, "radar");
        lastFx = step.fx;
        lastFy = step.fy;
    }
}

// Each fire key puts the blaster's shots on screen: a streak of white in front
// of the ship, along its row, that the same rows did not hold just before.
struct FireKey : vtest::NamedCase {
    const char* keysym;
};

class WindowedFire : public vtest::PlayedGame, public ::testing::WithParamInterface<FireKey> {};

TEST_P(WindowedFire, PutsShotsInFrontOfTheShip)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(startRound());

    // The ship stays between a third and a fifth of the width from the left
    // edge (the camera looks ahead of it); the shots fly right from there.
    const ViewArea front = {-0.2f, screen::kPlayfield.bottom, screen::kPlayfield.right,
                            screen::kPlayfield.top};
    const int kBand = 6;  // rows: a shot and its trail are about this high

    // The most white in any band of rows in front of the ship, and that
    // band's top row.
    auto brightestBand = [&](const Picture& picture, std::size_t* top) {
        const std::vector<int> rows = vtest::whitePerRow(picture, front);
        int most = 0;
        for (std::size_t t = 0; t + kBand <= rows.size(); ++t) {
            int sum = 0;
            for (int r = 0; r < kBand; ++r)
                sum += rows[t + r];
            if (sum > most) {
                most = sum;
                *top = t;
            }
        }
        return most;
    };
    auto bandAt = [&](const Picture& picture, std::size_t top) {
        const std::vector<int> rows = vtest::whitePerRow(picture, front);
        int sum = 0;
        for (std::size_t r = top; r < top + kBand && r < rows.size(); ++r)
            sum += rows[r];
        return sum;
    };

    // Before: nothing like a streak in front of the ship (the Space that
    // started the round also fires; its shots are gone within a second).
    std::size_t top = 0;
    const int kQuiet = 30;
    Picture before = game_->waitForPicture(
        window_, [&](const Picture& p) { return brightestBand(p, &top) < kQuiet; },
        vtest::kPatience);
    ASSERT_LT(brightestBand(before, &top), kQuiet) << game_->keep(before, "before");

    // Firing: a band far brighter than the same rows were before.
    int most = 0, sameRowsBefore = 0;
    auto streak = [&](const Picture& firing) {
        most = brightestBand(firing, &top);
        sameRowsBefore = bandAt(before, top);
        return most > 60 && most > 3 * sameRowsBefore + 20;
    };
    game_->pressKey(window_, GetParam().keysym);
    Picture firing = game_->waitForPicture(window_, streak, vtest::kPatience);
    game_->releaseKey(GetParam().keysym);

    streak(firing);
    EXPECT_GT(most, 60) << game_->keep(firing, "firing");
    EXPECT_GT(most, 3 * sameRowsBefore + 20)
        << game_->keep(before, "before") << " " << game_->keep(firing, "firing");
}

INSTANTIATE_TEST_SUITE_P(FireKeys, WindowedFire,
                         ::testing::Values(FireKey{{"left Ctrl"}, "Control_L"},
                                           FireKey{{"right Ctrl"}, "Control_R"},
                                           FireKey{{"Z"}, "z"}, FireKey{{"Space"}, "space"}),
                         vtest::CaseName());
