/*
 * Checks the crawler's steering and movement through the enemy list's update. Each case spawns a
 * crawler already past its warm-up, places the ship, and reads force, velocity, position and
 * facing after one or two updates; the expected velocities are the force divided by the mass of 3,
 * times the step of 0.1.
 */
#include <gtest/gtest.h>

#include "tests/support/TestGame.h"
#include "world/Crawler.h"

namespace {

TEST(Crawler, SteersFullyTowardThePlayerWithNoDeadZone)
{
    vtest::TestGame rig;
    struct Case {
        float shipX, shipY;
        float fx, fy;
    };
    // The crawler stands at (4, 1); a tie on an axis steers toward minus.
    const Case cases[] = {{5.0f, 1.5f, 0.1f, 0.1f},
                          {3.0f, 0.5f, -0.1f, -0.1f},
                          {4.0f, 1.0f, -0.1f, -0.1f},
                          {5.0f, 1.0f, 0.1f, -0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shipX << "," << c.shipY);
        // The list is emptied for each case, so only one crawler is updated and no earlier crawler
        // is left in it.
        rig.enemies.clear();
        Crawler* e = rig.spawnActive<Crawler>(EnemyKind::Crawler, 4.0f, 1.0f);
        rig.ship.pos = Vec2(c.shipX, c.shipY);
        rig.enemies.update(0.1f);
        EXPECT_EQ(c.fx, e->force.x);
        EXPECT_EQ(c.fy, e->force.y);
        // The steering acts only in the next update.
        EXPECT_EQ(4.0f, e->pos.x);
        rig.enemies.update(0.1f);
        // The second update applies the force: for shipX 5, vel.x = 0.1 / 3 * 0.1, about 0.00333.
        EXPECT_FLOAT_EQ(c.fx / 3.0f * 0.1f, e->vel.x);
        EXPECT_FLOAT_EQ(c.fy / 3.0f * 0.1f, e->vel.y);
    }
}

TEST(Crawler, APushMovesItOnceAtFullSpeedThenTheClampHolds)
{
    vtest::TestGame rig;
    Crawler* e = rig.spawnActive<Crawler>(EnemyKind::Crawler, 4.0f, 1.0f);
    rig.ship.pos = Vec2(1.0f, 1.0f);
    // With the ship at (1, 1) the crawler steers left, yet after this first update vel.x is still
    // exactly 0.
    rig.enemies.update(0.1f);
    EXPECT_EQ(1, e->facing) << "vel.x exactly 0 keeps the sprite unmirrored";

    // Knock-back as the collision pass adds it: +1.0 per time unit in x.
    e->force += Vec2(30.1f, 0.0f);
    // Adding 30.1 to the steering's -0.1 leaves a net x force of 30.0. Divided by the mass of 3
    // and times 0.1, that is a speed of 1.0, so pos moves by 1.0 * 0.1 = 0.1. Afterwards the
    // stored velocity reads 0.2, and the next move is at most 0.2 * 0.1 = 0.02.
    const float x0 = e->pos.x;
    rig.enemies.update(0.1f);
    EXPECT_NEAR(x0 + 0.1f, e->pos.x, 1e-6);
    EXPECT_EQ(0.2f, e->vel.x);
    EXPECT_EQ(-1, e->facing) << "moving right: mirrored";
    const float x1 = e->pos.x;
    rig.enemies.update(0.1f);
    EXPECT_LE(e->pos.x - x1, 0.02f + 1e-6f);
}

}  // namespace
