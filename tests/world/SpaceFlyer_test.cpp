/*
 * Checks the floating enemy: each update sets its vertical velocity to 0.02 times the sine of a
 * phase that gains 0.05 per update of 0.1 and wraps to 0 past 180. A sideways push becomes a
 * lasting drift held at the world edge, while a vertical one acts only in the update it arrives
 * in. Spawning draws 601 random values, the first of which sets the phase.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/SpaceFlyer.h"

namespace {

TEST(SpaceFlyer, TakesOneRandomValueForItsPhaseBeforeTheWarpIn)
{
    vtest::TestGame rig;
    EXPECT_EQ(601, vtest::randValuesTakenBy(
                       [&] { rig.enemies.spawn(EnemyKind::SpaceFlyer, 2.0f, 1.0f); }));
    SpaceFlyer* f = dynamic_cast<SpaceFlyer*>(rig.enemies.last);
    ASSERT_NE(nullptr, f);
    // value % 180 makes the starting phase a whole number from 0 to 179.
    EXPECT_EQ(static_cast<float>(vtest::randValueAt(0) % 180), f->phase);
}

TEST(SpaceFlyer, BobsInPlaceWhileNothingPushesIt)
{
    vtest::TestGame rig;
    SpaceFlyer* f = rig.spawnActive<SpaceFlyer>(EnemyKind::SpaceFlyer, 2.0f, 1.0f);
    f->phase = 1.0f;
    rig.ship.pos = Vec2(7.0f, 0.2f);  // ignored
    float lowest = 1.0f, highest = 1.0f;
    for (int i = 0; i < 200; ++i) {
        rig.enemies.update(0.1f);
        EXPECT_EQ(2.0f, f->pos.x);
        lowest = std::min(lowest, f->pos.y);
        highest = std::max(highest, f->pos.y);
    }
    // A sine period is 2π / 0.05 ≈ 126 updates; 0.02 sin(phase) x 0.1 summed over half of one
    // gives 0.002 x 2 / 0.05 = 0.08.
    EXPECT_NEAR(1.0f + 200 * 0.05f, f->phase, 1e-4);
    EXPECT_EQ(static_cast<float>(0.02 * std::sin(static_cast<double>(f->phase))), f->vel.y);
    EXPECT_EQ(1, f->facing);
    // One bob lasts about 126 updates, 0.08 from top to bottom.
    EXPECT_NEAR(0.08f, highest - lowest, 0.002f);
}

TEST(SpaceFlyer, PhaseJumpsBackToZeroPast180)
{
    vtest::TestGame rig;
    SpaceFlyer* f = rig.spawnActive<SpaceFlyer>(EnemyKind::SpaceFlyer, 2.0f, 1.0f);
    f->phase = 179.96f;
    // 179.96 + 0.05 passes 180, so the phase drops to 0 before the velocity is taken from it: sin
    // 0 = 0.
    rig.enemies.update(0.1f);
    EXPECT_EQ(0.0f, f->phase);
    EXPECT_EQ(0.0f, f->vel.y);
}

TEST(SpaceFlyer, ASidewaysPushDriftsOnAndPinsItAtTheEdge)
{
    vtest::TestGame rig;
    SpaceFlyer* f = rig.spawnActive<SpaceFlyer>(EnemyKind::SpaceFlyer, 8.2f, 1.0f);
    f->force = Vec2(3.0f, 0.0f);  // +0.1 per time unit
    rig.enemies.update(0.1f);
    EXPECT_FLOAT_EQ(0.1f, f->vel.x);
    EXPECT_EQ(-1, f->facing);
    for (int i = 0; i < 200; ++i)
        rig.enemies.update(0.1f);
    EXPECT_EQ(rig.bounds.width, f->pos.x);
    EXPECT_FLOAT_EQ(0.1f, f->vel.x) << "pinned, but the drift keeps its speed";

    // A vertical push counts only in the update it arrives in.
    f->force = Vec2(0.0f, 30.0f);
    const float y0 = f->pos.y;
    rig.enemies.update(0.1f);
    // At the sideways scale, where 3 gives 0.1, 30 gives 1 for one step, moving y about 0.1.
    EXPECT_NEAR(y0 + 0.1f, f->pos.y, 0.003f);
    EXPECT_LE(std::fabs(f->vel.y), 0.02f);
}

TEST(SpaceFlyer, WarmingUpItDrawsNothingAndTakesNoRandomValue)
{
    vtest::TestGame rig;
    rig.enemies.spawn(EnemyKind::SpaceFlyer, 2.0f, 1.0f);
    const int particles = rig.effects.count;
    EXPECT_EQ(0, vtest::randValuesTakenBy([&] { rig.enemies.draw(); }));
    EXPECT_EQ(particles, rig.effects.count);
}

}  // namespace
