/*
 * Checks the Red enemy's hops and shots through a TestGame rig. One update chooses a hop, a curve
 * to an end 0.6 away in a random direction, and later updates pull the Red along it with a spring.
 * newPath redraws until that end lies inside the world and gives up after kMaxPathAttempts draws.
 * fireControl counts a timer down only while the ship is nearer than 1.8, and fires a shot at the
 * ship as the timer passes 2 and 1 and runs out below 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Trig.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/Red.h"

namespace {

class RedTest : public ::testing::Test {
protected:
    vtest::TestGame rig;
    Red* red = nullptr;

    void SetUp() override
    {
        red = rig.spawnActive<Red>(EnemyKind::Red, 4.0f, 1.0f);
        rig.ship.pos = Vec2(0.1f, 1.0f);  // out of range unless a test moves it
    }

    // One update with the player kept 1.0 to the Red's right; true when the
    // Red fired.
    bool updateInRange()
    {
        rig.ship.pos = red->pos + Vec2(1.0f, 0.0f);
        const int before = rig.projectiles.count;
        rig.enemies.update(0.1f);
        return rig.projectiles.count > before;
    }
};

TEST_F(RedTest, FirstActiveUpdateChoosesAHopByOneRandomDirection)
{
    EXPECT_EQ(1, vtest::randValuesTakenBy([&] { rig.enemies.update(0.1f); }));
    // The single draw gives a direction a in whole degrees: the end lies 0.6 along a and the
    // control point 0.3 along a + 45, with sine for x and cosine for y.
    const int a = vtest::randValueAt(0) % 360;

    EXPECT_EQ(0.0f, red->pathT);
    EXPECT_EQ(4.0f, red->pathStart.x);
    EXPECT_EQ(1.0f, red->pathStart.y);
    EXPECT_EQ(4.0f + static_cast<float>(0.6 * fixedSinDeg(a)), red->pathEnd.x);
    EXPECT_EQ(1.0f + static_cast<float>(0.6 * fixedCosDeg(a)), red->pathEnd.y);
    EXPECT_EQ(4.0f + static_cast<float>(0.3 * fixedSinDeg(a + 45)), red->pathControl.x);
    EXPECT_EQ(1.0f + static_cast<float>(0.3 * fixedCosDeg(a + 45)), red->pathControl.y);
    // Choosing applies no path force: the Red has not moved.
    EXPECT_EQ(4.0f, red->pos.x);
    EXPECT_EQ(0.0f, red->vel.x);
}

TEST_F(RedTest, CornerHopsDrawUntilTheEndLiesInsideTheWorld)
{
    red->pos = Vec2(0.0f, 0.0f);
    // Count the draws a corner needs from the start of the sequence.
    srand(1);
    int needed = 0;
    // Counts draws from seed 1 until an end 0.6 from the corner has no negative coordinate, which
    // only directions of 0 to 90 degrees give.
    for (;;) {
        ++needed;
        const int a = rand() % 360;
        const float x = static_cast<float>(0.6 * fixedSinDeg(a));
        const float y = static_cast<float>(0.6 * fixedCosDeg(a));
        if (x >= 0.0f && y >= 0.0f)
            break;
    }
    ASSERT_GT(needed, 1) << "pick a start where the first draw is refused";
    EXPECT_EQ(needed, vtest::randValuesTakenBy([&] { red->newPath(); }));
    EXPECT_GE(red->pathEnd.x, 0.0f);
    EXPECT_GE(red->pathEnd.y, 0.0f);
    EXPECT_NEAR(0.6f, red->pathEnd.length(), 0.001f);
}

TEST_F(RedTest, OnTheWorldEdgeAnEndPointOnTheEdgeIsTaken)
{
    // Straight up from the left edge (0 degrees) ends exactly on x = 0.
    srand(1);
    int skip = 0;
    // Finds the first draw from seed 1 that is a multiple of 360, so newPath gets exactly 0
    // degrees: the end is (0, 1.6), with x on the edge.
    while (rand() % 360 != 0)
        ++skip;
    red->pos = Vec2(0.0f, 1.0f);
    srand(1);
    for (int i = 0; i < skip; ++i)
        rand();
    red->newPath();
    // Had newPath refused the edge point it would have drawn again, and this value would differ.
    const int after = rand();
    EXPECT_EQ(vtest::randValueAt(skip + 1), after) << "one draw, accepted on the edge";
    EXPECT_EQ(0.0f, red->pathEnd.x);
    EXPECT_FLOAT_EQ(1.6f, red->pathEnd.y);
}

TEST_F(RedTest, KnockedFarOutsideItHopsBackInsteadOfSearchingForEver)
{
    red->pos = Vec2(-5.0f, -5.0f);
    // No direction from (-5, -5) reaches inside, so the end falls back to (0, 0) and control x
    // lies halfway, at -2.5.
    EXPECT_EQ(Red::kMaxPathAttempts, vtest::randValuesTakenBy([&] { red->newPath(); }));
    EXPECT_EQ(0.0f, red->pathEnd.x);
    EXPECT_EQ(0.0f, red->pathEnd.y);
    EXPECT_EQ(-2.5f, red->pathControl.x);

    red->pathT = 1.0f;
    for (int i = 0; i < 1500; ++i) {
        rig.enemies.update(0.1f);
        ASSERT_TRUE(std::isfinite(red->pos.x) && std::isfinite(red->pos.y)) << i;
    }
    EXPECT_GE(red->pos.x, 0.0f);
    EXPECT_GE(red->pos.y, 0.0f);
    EXPECT_LE(red->pos.x, rig.bounds.width);
    EXPECT_LE(red->pos.y, rig.bounds.height);
}

TEST_F(RedTest, FollowsItsCurveWithASpring)
{
    red->pathStart = Vec2(1.0f, 1.0f);
    red->pathControl = Vec2(1.3f, 1.3f);
    red->pathEnd = Vec2(1.6f, 1.0f);
    red->pathT = 0.5f;
    red->pos = Vec2(1.0f, 1.0f);
    rig.ship.pos = Vec2(7.0f, 1.0f);
    rig.enemies.update(0.1f);
    // The point at t = 0.5 is (1.3, 1.15): force 2 x (0.3, 0.15), mass 3.
    EXPECT_NEAR(1.002f, red->pos.x, 1e-6);
    EXPECT_NEAR(1.001f, red->pos.y, 1e-6);
    // (0.6 / 3) x 0.1 = 0.02 of velocity; the figures fit a move by that full 0.02 x 0.1 = 0.002,
    // after which 0.9 of the velocity is kept, 0.018.
    EXPECT_NEAR(0.018f, red->vel.x, 1e-6);
    EXPECT_NEAR(0.009f, red->vel.y, 1e-6);
    EXPECT_FLOAT_EQ(0.51f, red->pathT);
    EXPECT_EQ(0.0f, red->force.x);
}

TEST_F(RedTest, AHopLasts101CurveStepsAfterTheUpdateThatChoosesIt)
{
    // Choices land 102 updates apart: one choosing update plus 101 curve steps of 0.01.
    std::vector<int> choices;
    for (int i = 1; i <= 210; ++i) {
        rig.enemies.update(0.1f);
        if (red->pathT == 0.0f)
            choices.push_back(i);
    }
    EXPECT_EQ((std::vector<int>{1, 103, 205}), choices);
}

TEST_F(RedTest, FiresThreeShotsPerCycleWhileInRange)
{
    std::vector<int> shots;
    float frozenT = -1.0f;
    for (int i = 1; i <= 250; ++i) {
        if (updateInRange())
            shots.push_back(i);
        if (i == 22)
            frozenT = red->pathT;
        if (i == 40) {
            EXPECT_EQ(frozenT, red->pathT) << "the hop waits while firing";
        }
    }
    // Three shots 10 updates apart in each 100-update cycle, the 10 the timer reloads to at 0.1 an
    // update.
    EXPECT_EQ((std::vector<int>{21, 31, 41, 121, 131, 141, 221, 231, 241}), shots);
    EXPECT_EQ(std::vector<int>(9, SoundCue::Laser), rig.cues);

    // Aimed at the player at 1/7 per time unit.
    Projectile* shot = rig.projectiles.last;
    EXPECT_NEAR(1.0f / 7.0f, shot->vel.length(), 1e-5);
    EXPECT_GT(shot->vel.x, 0.14f);
    EXPECT_EQ(2.0f, shot->type);
    EXPECT_EQ(0.03f, shot->width);
    EXPECT_EQ(0.05f, shot->height);
}

TEST_F(RedTest, ATimerLandingExactlyOnAMarkFiresNoShotForIt)
{
    // Steps of 0.5 from 2.5 land on 2.0, 1.5, 1.0, 0.5, 0.0 and -0.5: the
    // marks 2 and 1 are hit exactly, never passed, so only the run-out fires.
    rig.ship.pos = red->pos + Vec2(1.0f, 0.0f);
    red->fireTimer = 2.5f;
    for (int i = 1; i <= 6; ++i) {
        red->fireControl(0.5f);
        EXPECT_EQ(i == 6 ? 1 : 0, rig.projectiles.count) << "call " << i;
    }
    // The run-out reloads to exactly 10 and drops the 0.5 overshoot.
    EXPECT_EQ(10.0f, red->fireTimer);
}

TEST_F(RedTest, ExactlyTheRangeAwayTheTimerStandsStill)
{
    // Exactly 1.8 apart counts as out of range, so the timer keeps its spawned 4.
    red->pos = Vec2(0.0f, 1.0f);
    rig.ship.pos = Vec2(1.8f, 1.0f);
    for (int i = 0; i < 5; ++i)
        red->fireControl(0.1f);
    EXPECT_EQ(4.0f, red->fireTimer);
    rig.ship.pos = Vec2(1.7999f, 1.0f);
    red->fireControl(0.1f);
    EXPECT_FLOAT_EQ(3.9f, red->fireTimer);
}

TEST_F(RedTest, OnThePlayerNoShotOrAngleIsNaN)
{
    // A zero-length aim gives a zero-velocity shot and a facing of 0 rather than NaN.
    rig.ship.pos = red->pos;
    red->fireTimer = 0.05f;
    red->fireControl(0.1f);
    ASSERT_EQ(1, rig.projectiles.count);
    EXPECT_EQ(0.0f, rig.projectiles.last->vel.x);
    EXPECT_EQ(0.0f, rig.projectiles.last->vel.y);
    EXPECT_EQ(10.0f, red->fireTimer);
    EXPECT_EQ(0.0f, red->facingAngle());
}

TEST_F(RedTest, TurnsAwayFromThePlayer)
{
    struct Case {
        float dx, dy;
        float degrees;
    };
    // pi is taken as 3.14, so 45 degrees come out as 45.02.
    const float d45 = static_cast<float>(std::atan(1.0) * 180.0 / 3.14);
    const float d90 = static_cast<float>(std::atan(INFINITY) * 180.0 / 3.14);
    // The table fits atan(dy / dx) in degrees plus 180 for positive dx; dx 0 makes the quotient
    // infinite, giving about ±90.05.
    const Case cases[] = {{1.0f, 1.0f, d45 + 180.0f},
                          {-1.0f, -1.0f, d45},
                          {-1.0f, 1.0f, -d45},
                          {0.0f, 1.0f, d90},
                          {0.0f, -1.0f, -d90}};
    red->pos = Vec2(2.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        rig.ship.pos = Vec2(2.0f + c.dx, 1.0f + c.dy);
        EXPECT_NEAR(c.degrees, red->facingAngle(), 1e-3);
    }
}

}  // namespace
