/*
 * Tests a StarMine's updates and death through the TestGame rig. The mine's angle advances one
 * degree per update and wraps past 360, a push decays while the world edge clamps its position,
 * and onDeath leaves an explosion, four pickups and eight player-hurting shots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/StarMine.h"

namespace {

TEST(StarMine, SpinsADegreeAnUpdateAndStartsOverPast360)
{
    vtest::TestGame rig;
    StarMine* m = rig.spawnActive<StarMine>(EnemyKind::StarMine, 3.0f, 1.0f);
    for (int i = 0; i < 360; ++i)
        rig.enemies.update(0.1f);
    EXPECT_NEAR(360.0f, m->angle, 0.01f);
    // The 361st update passes 360, and the angle is reset to exactly 0 rather than carried over to
    // 1.
    rig.enemies.update(0.1f);
    EXPECT_EQ(0.0f, m->angle);
    EXPECT_EQ(3.0f, m->pos.x) << "it never steers";
}

TEST(StarMine, APushDiesAwayAndTheWorldEdgeHoldsIt)
{
    vtest::TestGame rig;
    StarMine* m = rig.spawnActive<StarMine>(EnemyKind::StarMine, 8.3f, 1.0f);
    // From x = 8.3, a push this large would carry the mine past the right edge, so its position
    // ends at the world width. The velocity is 0.9 after one update and is then scaled by 0.9 per
    // update, giving 0.81.
    m->force = Vec2(30.0f, 0.0f);
    rig.enemies.update(0.1f);
    EXPECT_EQ(rig.bounds.width, m->pos.x);
    EXPECT_FLOAT_EQ(0.9f, m->vel.x);
    rig.enemies.update(0.1f);
    EXPECT_FLOAT_EQ(0.81f, m->vel.x);
    EXPECT_EQ(1, m->facing);
}

TEST(StarMine, DiesInFourPickupsAndARingOfEightShots)
{
    vtest::TestGame rig;
    StarMine* m = rig.spawnActive<StarMine>(EnemyKind::StarMine, 0.1f, 1.0f);
    rig.ship.pos = Vec2(5.0f, 0.3f);
    const int particles = rig.effects.count;
    // Explosion only: 40 random values.
    EXPECT_EQ(40, vtest::randValuesTakenBy([&] { m->onDeath(); }));

    EXPECT_EQ(particles + 20, rig.effects.count);
    EXPECT_EQ(std::vector<int>{SoundCue::Explode3}, rig.cues);

    // The pickups sit 0.2 from the mine at (0.1, 1.0): right, below, left, then above. With the
    // mine this close to x = 0, the third one lands at x = -0.1.
    const float px[4] = {0.3f, 0.1f, -0.1f, 0.1f};
    const float py[4] = {1.0f, 1.2f, 1.0f, 0.8f};
    ASSERT_EQ(4, rig.pickups.count);
    Pickup* k = rig.pickups.first;
    for (int i = 0; i < 4; ++i, k = k->next) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(px[i], k->pos.x);  // may lie outside the world
        EXPECT_FLOAT_EQ(py[i], k->pos.y);
        EXPECT_EQ(100.0f, k->life);
    }

    ASSERT_EQ(8, rig.projectiles.count);
    Projectile* p = rig.projectiles.first;
    for (int i = 0; i < 8; ++i, p = p->next) {
        SCOPED_TRACE(i);
        // The ring uses 3.14 rather than pi, in 45-degree steps, with sin giving x and cos giving
        // y at speed 0.15. For i = 2, a = 1.57, so vel is about (0.15, 0.0001).
        const double a = i * 45 / 180.0 * 3.14;
        EXPECT_NEAR(std::sin(a) * 0.15, p->vel.x, 1e-6);
        EXPECT_NEAR(std::cos(a) * 0.15, p->vel.y, 1e-6);
        EXPECT_EQ(0.1f, p->pos.x);
        EXPECT_EQ(1.0f, p->pos.y);
        EXPECT_EQ(1, p->hurtsPlayer);
    }
}

}  // namespace
