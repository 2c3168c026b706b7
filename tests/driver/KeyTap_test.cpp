// The driver's tap of key A against the round loop's own debug key read: the
// tap is taken when the game waits for the key to be let go, and when the
// game will not wait (a quit asked for, or no read at all) the tap ends at
// once, says so, and leaves the key up.

#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>

#include "driver/GameDriver.h"
#include "shell/QuitRequest.h"
#include "shell/RoundLoop.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

// Far below the releaser's give-up time of two minutes, far above what an
// untaken tap costs on a busy machine (a thread started and joined).
const double kAtOnceSeconds = 10.0;

struct TapCase : vtest::NamedCase {
    bool quitAsked;  // a quit was asked for before the read
    bool read;       // the game reads its debug keys while the key is down
    bool taken;      // the tap's answer
    int ufos;        // enemies that warp in
};

class KeyATap : public ::testing::TestWithParam<TapCase> {
protected:
    void SetUp() override
    {
        vtest::releaseAllKeys();
        clearQuitRequest();
    }
    void TearDown() override
    {
        vtest::releaseAllKeys();
        clearQuitRequest();
    }
};

TEST_P(KeyATap, IsTakenOnlyWhenTheGameWaitsAndEndsAtOnceWhenItWillNot)
{
    const TapCase& c = GetParam();
    vtest::TestGame game;
    if (c.quitAsked)
        onCloseButton();

    const auto start = std::chrono::steady_clock::now();
    drive::KeyTap tap(KEY_A);
    if (c.read)
        readDebugKeys(game);
    const bool taken = tap.finish();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(c.taken, taken);
    EXPECT_EQ(c.ufos, game.enemies.count);
    EXPECT_EQ(0, key[KEY_A]) << "the key was left down";
    EXPECT_LT(seconds, kAtOnceSeconds);
    // Asked again, the answer stays.
    EXPECT_EQ(c.taken, tap.finish());
}

INSTANTIATE_TEST_SUITE_P(
    Reads, KeyATap,
    ::testing::Values(TapCase{{"the game waits for the key"}, false, true, true, 20},
                      TapCase{{"a quit was asked before the read"}, true, true, false, 0},
                      TapCase{{"the key is never read"}, false, false, false, 0}),
    vtest::CaseName());

}  // namespace
