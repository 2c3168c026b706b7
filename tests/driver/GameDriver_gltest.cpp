// The game driver's taps of key A, between passes (pressKeyA) and at a drawn
// pass's read (tapKeyA), on the real game: each says whether the game took
// it, and once a quit has been asked for none is taken, none waits, and no
// Ufo comes.

#include "tests/support/GlFixture.h"

#include <chrono>

#include "driver/GameDriver.h"
#include "shell/Game.h"
#include "shell/QuitRequest.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestSupport.h"

namespace {

// Far below the releaser's give-up time of two minutes, far above what a
// tap the game does not wait for costs on a busy machine.
const double kAtOnceSeconds = 10.0;

enum class Tap { Pressed, AtTheNextRead };

struct DriverTapCase : vtest::NamedCase {
    Tap tap;
    bool quitAsked;  // before the tap
    bool taken;
};

class DriverKeyA : public vtest::GlTest, public ::testing::WithParamInterface<DriverTapCase> {
protected:
    void TearDown() override
    {
        vtest::releaseAllKeys();
        clearQuitRequest();
    }

    vtest::WorkingDirectoryKept startDir;
};

TEST_P(DriverKeyA, SaysWhetherTheGameTookTheTap)
{
    const DriverTapCase& c = GetParam();
    clearQuitRequest();
    drive::GameDriver driver(drive::StartUp::InOpenWindow, VEXMOOR_GAME_DIR);
    driver.startRound();
    // The round's first pass, so that a tapped pass changes nothing else
    // about the enemies.
    driver.drawnPass();
    const int enemiesBefore = driver.game().enemies.count;
    if (c.quitAsked)
        onCloseButton();

    const auto start = std::chrono::steady_clock::now();
    bool answer = false;
    if (c.tap == Tap::Pressed) {
        answer = driver.pressKeyA();
    } else {
        driver.tapKeyA();
        EXPECT_FALSE(driver.lastTapTaken()) << "taken before any read";
        driver.drawnPass();
        answer = driver.lastTapTaken();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(c.taken, answer);
    EXPECT_EQ(c.taken, driver.lastTapTaken());
    EXPECT_EQ(enemiesBefore + (c.taken ? 20 : 0), driver.game().enemies.count);
    EXPECT_EQ(0, key[KEY_A]) << "the key was left down";
    EXPECT_LT(seconds, kAtOnceSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, DriverKeyA,
    ::testing::Values(DriverTapCase{{"pressed"}, Tap::Pressed, false, true},
                      DriverTapCase{{"pressed after a quit"}, Tap::Pressed, true, false},
                      DriverTapCase{{"tapped at a pass"}, Tap::AtTheNextRead, false, true},
                      DriverTapCase{
                          {"tapped at a pass after a quit"}, Tap::AtTheNextRead, true, false}),
    vtest::CaseName());

}  // namespace
