/*
 * Tests how homing missiles get their targets. nearestEnemy picks the enemy closest to a point,
 * and assignTargets writes that enemy's position into each homing missile's target, while other
 * projectile types keep the origin. Each test builds a fresh TestGame after starting headless
 * Allegro and releasing every key, so a key held in one test cannot fire the ship in another.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

class HomingTargeterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vtest::initAllegroHeadless();
        vtest::releaseAllKeys();
        world.reset(new vtest::TestGame());
    }
    void TearDown() override
    {
        vtest::releaseAllKeys();
        world.reset();
    }

    Enemy* spawnCrawler(float x, float y)
    {
        world->enemies.spawn(EnemyKind::Crawler, x, y);
        return world->enemies.last;
    }

    Projectile* launch(int type, Vec2 pos)
    {
        // Zero velocity and zero damage; only the type decides whether the projectile gets a
        // target.
        world->projectiles.add(projectileSpec(type, 0, pos, Vec2(0, 0), 20, 0.08f, 0.08f, 0));
        return world->projectiles.last;
    }

    std::unique_ptr<vtest::TestGame> world;
};

TEST_F(HomingTargeterTest, WithoutEnemiesTheTargetIsTheOrigin)
{
    EXPECT_EQ(0.0f, world->targeter.nearestEnemy(Vec2(3, 1)).x);
    EXPECT_EQ(0.0f, world->targeter.nearestEnemy(Vec2(3, 1)).y);
    Projectile* missile = launch(ProjectileType::HomingMissile, Vec2(1, 1));
    missile->target = Vec2(4, 1);
    // With no enemies, assignTargets overwrites the preset (4, 1) with the origin instead of
    // leaving it.
    world->targeter.assignTargets();
    EXPECT_EQ(0.0f, missile->target.x);
    EXPECT_EQ(0.0f, missile->target.y);
}

TEST_F(HomingTargeterTest, EachMissileGetsTheNearestEnemyAndOtherShotsNone)
{
    spawnCrawler(5, 1);
    spawnCrawler(2, 1.2f);  // nearest to the first missile, still warming up
    spawnCrawler(6.5f, 0.4f);
    Projectile* first = launch(ProjectileType::HomingMissile, Vec2(1, 1));
    Projectile* shot = launch(ProjectileType::PlayerShot, Vec2(1, 1));
    Projectile* second = launch(ProjectileType::HomingMissile, Vec2(7, 0.5f));
    // From (1, 1), the enemy at (2, 1.2) is about 1.02 away, against 4 and about 5.5 for the
    // others, so a warming enemy is not skipped.
    world->targeter.assignTargets();

    EXPECT_EQ(2.0f, first->target.x);
    EXPECT_EQ(1.2f, first->target.y);
    EXPECT_EQ(6.5f, second->target.x);
    EXPECT_EQ(0.4f, second->target.y);
    EXPECT_EQ(0.0f, shot->target.x);
    EXPECT_EQ(0.0f, shot->target.y);
}

TEST_F(HomingTargeterTest, OfTwoEnemiesAtTheSameDistanceTheEarlierWins)
{
    // Both exactly 1 away from (2, 1).
    spawnCrawler(2, 0);
    spawnCrawler(2, 2);
    // Only a strictly shorter distance replaces the current best, so on a tie the earlier enemy in
    // the list is kept.
    Vec2 t = world->targeter.nearestEnemy(Vec2(2, 1));
    EXPECT_EQ(2.0f, t.x);
    EXPECT_EQ(0.0f, t.y);

    world->enemies.clear();
    spawnCrawler(2, 2);
    spawnCrawler(2, 0);
    t = world->targeter.nearestEnemy(Vec2(2, 1));
    EXPECT_EQ(2.0f, t.y);
}

TEST_F(HomingTargeterTest, AMissileFiredThisUpdateSteersFromItsFirstMove)
{
    spawnCrawler(3, 0.5f);
    world->ship.pos = Vec2(1, 1);
    vtest::setKey(KEY_SPACE, true);
    // The round loop's order: input, ship, targets, ..., projectiles.
    world->ship.handleInput();
    world->ship.update(0.1f);
    world->targeter.assignTargets();
    world->projectiles.update(0.1f);

    Projectile* missile = world->projectiles.first;
    ASSERT_EQ(3.0f, missile->type);
    EXPECT_EQ(3.0f, missile->target.x);
    EXPECT_EQ(0.5f, missile->target.y);
    // A force of +0.05 in x and -0.05 in y points toward (3, 0.5), so the projectile update
    // already uses the target assigned in this same pass.
    EXPECT_EQ(0.05f, missile->force.x);
    EXPECT_EQ(-0.05f, missile->force.y);
}

}  // namespace
