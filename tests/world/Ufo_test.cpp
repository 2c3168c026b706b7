/*
 * Tests a Ufo spawned at (4, 1) through the TestGame rig. The Ufo steers toward the player, clamps
 * its velocity and cycles through four frames. It fires aimed shots with a cooldown that only runs
 * while the player is in range, and it dies with an explosion cue and a pickup. Some tests call
 * fireControl directly to test the range check without any movement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/TestGame.h"
#include "world/Ufo.h"

namespace {

class UfoTest : public ::testing::Test {
protected:
    vtest::TestGame rig;
    Ufo* ufo = nullptr;

    void SetUp() override { ufo = rig.spawnActive<Ufo>(EnemyKind::Ufo, 4.0f, 1.0f); }

    // One update with the player held at a fixed offset from the Ufo; true
    // when it fired.
    bool updateWithPlayerAt(Vec2 offset)
    {
        // The ship is placed relative to the Ufo's current position, so the Ufo's drift does not
        // change the offset between updates.
        rig.ship.pos = ufo->pos + offset;
        const int before = rig.projectiles.count;
        rig.enemies.update(0.1f);
        return rig.projectiles.count > before;
    }
};

TEST_F(UfoTest, CreepsTowardThePlayerWithNoDeadZone)
{
    struct Case {
        float shipX, shipY;
        float fx, fy;
    };
    // Up-right of the Ufo gives +0.01 on both axes and down-left gives -0.01. A ship exactly on
    // the Ufo also gives -0.01, because there is no zero band.
    const Case cases[] = {
        {6.0f, 1.5f, 0.01f, 0.01f}, {2.0f, 0.5f, -0.01f, -0.01f}, {4.0f, 1.0f, -0.01f, -0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shipX << "," << c.shipY);
        ufo->pos = Vec2(4.0f, 1.0f);
        ufo->vel = Vec2(0.0f, 0.0f);
        ufo->force = Vec2(0.0f, 0.0f);
        rig.ship.pos = Vec2(c.shipX, c.shipY);
        rig.enemies.update(0.1f);
        EXPECT_EQ(c.fx, ufo->force.x);
        EXPECT_EQ(c.fy, ufo->force.y);
    }
    // A push is clamped to 0.02 per axis after the one update it moves.
    ufo->force = Vec2(-30.0f, 30.0f);
    rig.enemies.update(0.1f);
    EXPECT_EQ(-0.02f, ufo->vel.x);
    EXPECT_EQ(0.02f, ufo->vel.y);
    EXPECT_EQ(1, ufo->facing) << "a Ufo is never mirrored";
}

TEST_F(UfoTest, ChangesFrameEveryThirdUpdate)
{
    rig.ship.pos = Vec2(1.0f, 1.0f);  // out of range
    // The first frame change comes after the second update, then one every three updates, with
    // frame 3 wrapping back to 0.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1};
    for (int i = 0; i < 15; ++i) {
        rig.enemies.update(0.1f);
        EXPECT_EQ(expected[i], ufo->frame) << "after update " << i + 1;
    }
}

TEST_F(UfoTest, FiresAtOnceThenEveryHundredUpdatesInRange)
{
    std::vector<int> shots;
    for (int i = 1; i <= 250; ++i) {
        if (updateWithPlayerAt(Vec2(1.0f, 0.0f)))
            shots.push_back(i);
    }
    // The first shot comes on update 1, then one every hundred updates: 101 and 201.
    EXPECT_EQ((std::vector<int>{1, 101, 201}), shots);
    EXPECT_EQ(std::vector<int>(3, SoundCue::EnemyShot), rig.cues);

    // Aimed at where the player is, at 0.1 per time unit.
    Projectile* shot = rig.projectiles.last;
    // With the player at offset (1, 0), the whole speed lies along +x.
    EXPECT_NEAR(0.1f, shot->vel.x, 1e-6);
    EXPECT_NEAR(0.0f, shot->vel.y, 1e-6);
    EXPECT_EQ(2.0f, shot->type);
    EXPECT_EQ(0.03f, shot->width);
    EXPECT_EQ(0.05f, shot->height);
    EXPECT_EQ(1, shot->frame);
    EXPECT_EQ(100.0f, shot->spin);
}

TEST_F(UfoTest, OutOfRangeTheCooldownHolds)
{
    ASSERT_TRUE(updateWithPlayerAt(Vec2(1.0f, 0.0f)));
    for (int i = 0; i < 40; ++i)
        updateWithPlayerAt(Vec2(1.0f, 0.0f));
    // The remaining cooldown is recorded so that it can be shown unchanged after 300 updates at
    // distance 3.
    const float left = ufo->fireCooldown;
    for (int i = 0; i < 300; ++i)
        ASSERT_FALSE(updateWithPlayerAt(Vec2(3.0f, 0.0f)));
    EXPECT_EQ(left, ufo->fireCooldown);
    // 40 of the 100 in-range updates were spent before it left: back in
    // range it fires in the 60th.
    int more = 1;
    // An offset of (0, -1) is distance 1, back within range.
    while (!updateWithPlayerAt(Vec2(0.0f, -1.0f)))
        ++more;
    EXPECT_EQ(60, more);
}

TEST_F(UfoTest, ExactlyTheRangeAwayDoesNotCount)
{
    ufo->pos = Vec2(0.0f, 1.0f);
    rig.ship.pos = Vec2(1.6f, 1.0f);
    // At a distance of exactly 1.6 the range test fails, so there is no shot and the cooldown
    // stays 0.
    for (int i = 0; i < 5; ++i)
        ufo->fireControl(0.1f);
    EXPECT_EQ(0.0f, ufo->fireCooldown);
    EXPECT_EQ(0, rig.projectiles.count);

    rig.ship.pos = Vec2(1.5999f, 1.0f);
    ufo->fireControl(0.1f);
    EXPECT_EQ(1, rig.projectiles.count);
}

TEST_F(UfoTest, OnThePlayerItFiresWithoutSpeedInsteadOfNaN)
{
    rig.ship.pos = ufo->pos;
    ufo->fireControl(0.1f);
    ASSERT_EQ(1, rig.projectiles.count);
    EXPECT_EQ(0.0f, rig.projectiles.last->vel.x);
    EXPECT_EQ(0.0f, rig.projectiles.last->vel.y);
    // The cooldown after a shot is 10, which at 0.1 per update fits the hundred updates between
    // shots in the firing test.
    EXPECT_EQ(10.0f, ufo->fireCooldown);
}

TEST_F(UfoTest, DiesWithItsOwnExplosionCue)
{
    rig.ship.pos = Vec2(1.0f, 1.0f);
    const int particles = rig.effects.count;
    // Any hp below zero is enough; the next update removes the Ufo and runs its death.
    ufo->hp = -1.0f;
    rig.enemies.update(0.1f);
    EXPECT_EQ(0, rig.enemies.count);
    EXPECT_EQ(particles + 20, rig.effects.count);
    ASSERT_EQ(1, rig.pickups.count);
    // The single pickup drops at the Ufo's own x.
    EXPECT_EQ(4.0f, rig.pickups.first->pos.x);
    EXPECT_EQ(std::vector<int>{SoundCue::Explode2}, rig.cues);
}

}  // namespace
