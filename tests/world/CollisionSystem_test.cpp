/*
 * Tests collision handling in a TestGame world. First it checks the axis-aligned box overlap
 * predicate. Then it checks four passes that match player shots to enemies, enemy shots to the
 * ship, enemies to the ship and pickups to the ship. For each, it checks hp, life, score, pushes,
 * spark particles, sound cues and rand use. Each test builds a fresh world with the ship at (2,
 * 1), places enemies, projectiles and pickups by hand and calls a single pass.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <cmath>
#include <vector>

#include "tests/support/NamedCase.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/BoxesOverlap.h"
#include "world/SnakeBoss.h"

namespace {

struct OverlapCase : vtest::NamedCase {
    float x1, y1, w1, h1, x2, y2, w2, h2;
    int expected;
};

class BoxesOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BoxesOverlap, TouchingCountsAndOrderDoesNot)
{
    const OverlapCase& c = GetParam();
    // Boxes are given by centre and full size. In "edges touch in x" the half-sum (0.5 + 0.25) / 2
    // = 0.375 equals the centre distance 1.375 - 1, and equality counts as overlap. At 1.3751 the
    // boxes are apart.
    EXPECT_EQ(c.expected, boxesOverlap(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2));
    // Swapping the two boxes must give the same answer, so the predicate is symmetric.
    EXPECT_EQ(c.expected, boxesOverlap(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxesOverlap,
    ::testing::Values(
        OverlapCase{{"same centre"}, 1, 1, 0.5f, 0.5f, 1, 1, 0.25f, 0.25f, 1},
        OverlapCase{{"edges touch in x"}, 1, 1, 0.5f, 0.5f, 1.375f, 1, 0.25f, 0.25f, 1},
        OverlapCase{{"just apart in x"}, 1, 1, 0.5f, 0.5f, 1.3751f, 1, 0.25f, 0.25f, 0},
        OverlapCase{{"edges touch in y"}, 1, 1, 0.5f, 0.5f, 1, 0.625f, 0.25f, 0.25f, 1},
        OverlapCase{{"just apart in y"}, 1, 1, 0.5f, 0.5f, 1, 0.6249f, 0.25f, 0.25f, 0},
        OverlapCase{{"corners touch"}, 1, 1, 0.5f, 0.5f, 1.375f, 1.375f, 0.25f, 0.25f, 1},
        OverlapCase{{"far apart in x"}, 1, 1, 0.5f, 0.5f, 3, 1, 0.5f, 0.5f, 0},
        OverlapCase{{"far apart in y"}, 1, 1, 0.5f, 0.5f, 1.1f, 3, 0.5f, 0.5f, 0},
        // The half-sum of 0.05 and 0.3 lies a hair below the distance 0.675 - 0.5;
        // formed in single precision it rounds up to exactly that distance, and
        // the boxes would touch. The test is carried out in double precision: apart.
        OverlapCase{{"half sum just short of the distance in x"},
                    0.5f,
                    1,
                    0.05f,
                    0.1f,
                    0.675f,
                    1,
                    0.3f,
                    0.1f,
                    0},
        OverlapCase{{"half sum just short of the distance in y"},
                    1,
                    0.5f,
                    0.1f,
                    0.05f,
                    1,
                    0.675f,
                    0.1f,
                    0.3f,
                    0}),
    vtest::CaseName());

class CollisionSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vtest::initAllegroHeadless();
        // Each test gets a new world, so its effects, cues and score reflect only that test's
        // calls.
        world.reset(new vtest::TestGame());
        ship = &world->ship;
        ship->pos = Vec2(2, 1);
    }
    void TearDown() override { world.reset(); }

    // A crawler past its warm-up.
    Enemy* crawlerAt(float x, float y)
    {
        // spawn appends at the tail, so last is the new enemy. Its delay is cleared because the
        // passes skip enemies that are still warming up.
        world->enemies.spawn(EnemyKind::Crawler, x, y);
        Enemy* e = world->enemies.last;
        e->delay = 0;
        return e;
    }

    Projectile* shotAt(int type, Vec2 pos, Vec2 vel, float damage)
    {
        // The 5 becomes the shot's life. Tests compare against 5.0 to show a shot was left
        // untouched, and against 0 to show it was spent.
        world->projectiles.add(projectileSpec(type, damage, pos, vel, 5, 0.1f, 0.1f, 0));
        return world->projectiles.last;
    }

    // The effects particles added since `mark` particles were listed.
    std::vector<Particle*> effectsAfter(int mark)
    {
        std::vector<Particle*> added;
        int index = 0;
        // New particles are appended, so those at position mark or later are the ones the pass
        // just added.
        for (Particle* p = world->effects.first; p; p = p->next, ++index) {
            if (index >= mark)
                added.push_back(p);
        }
        return added;
    }

    std::unique_ptr<vtest::TestGame> world;
    PlayerShip* ship = nullptr;
};

TEST_F(CollisionSystemTest, SparksFallAwayUpwardWithTwoRandValuesEach)
{
    world->effects.clear();
    // Zero sparks take no rand values. Three sparks take six, two per spark.
    EXPECT_EQ(0, vtest::randValuesTakenBy([&] { world->collisions.emitSparks(Vec2(1, 1), 0); }));
    EXPECT_EQ(0, world->effects.count);
    EXPECT_EQ(6, vtest::randValuesTakenBy([&] { world->collisions.emitSparks(Vec2(1, 1), 3); }));
    EXPECT_EQ(3, world->effects.count);

    world->effects.clear();
    world->collisions.emitSparks(Vec2(1.5f, 0.5f), 200);
    for (Particle* p = world->effects.first; p; p = p->next) {
        EXPECT_EQ(1.5f, p->pos.x);
        EXPECT_EQ(0.5f, p->pos.y);
        // Within 45 degrees either side of straight up, slower than 0.3.
        EXPECT_GE(p->vel.y, 0.0f);
        // A vel.y of at least |vel.x| keeps each spark within the 45-degree cone. Two hundred
        // sparks sample that range widely.
        EXPECT_LE(std::fabs(p->vel.x), p->vel.y + 1e-6f);
        EXPECT_LT(p->vel.length(), 0.3f);
        EXPECT_EQ(0.0f, p->force.x);
        EXPECT_EQ(-0.1f, p->force.y);
        EXPECT_EQ(1.0f, p->r);
        EXPECT_EQ(0.55f, p->a);
        EXPECT_EQ(-0.1f, p->da);
        EXPECT_EQ(100.0f, p->life);
        EXPECT_EQ(0.08f, p->width);
        EXPECT_EQ(-0.002f, p->widthDelta);
        EXPECT_EQ(0.0f, p->delay);
    }
}

TEST_F(CollisionSystemTest, OneShotOverTwoEnemiesHurtsAndScoresBoth)
{
    Enemy* a = crawlerAt(3, 1);
    Enemy* b = crawlerAt(3.05f, 1);
    // The shot at 3.02 overlaps both crawlers at 3 and 3.05, and it hits both in one pass before
    // its life is set to 0. The expected results are hp 100 - 30 = 70 each and score 7 + 30 + 30 =
    // 67. Each crawler gets two sparks, giving 4 sparks and 8 rand values.
    Projectile* shot = shotAt(ProjectileType::PlayerShot, Vec2(3.02f, 1), Vec2(0.5f, 0), 30);
    ship->score = 7;
    int mark = world->effects.count;
    int taken = vtest::randValuesTakenBy([&] { world->collisions.playerShotsHitEnemies(); });

    for (Enemy* e : {a, b}) {
        EXPECT_EQ(70.0f, e->hp);
        EXPECT_FLOAT_EQ(0.3f, e->hitFlash);
        // Each push is 1 in the direction the shot was travelling.
        EXPECT_EQ(1.0f, e->force.x);
        EXPECT_EQ(0.0f, e->force.y);
    }
    EXPECT_EQ(0.0f, shot->life);
    EXPECT_EQ(67, ship->score);
    std::vector<Particle*> sparks = effectsAfter(mark);
    ASSERT_EQ(4u, sparks.size());
    EXPECT_EQ(3.0f, sparks[0]->pos.x);
    EXPECT_EQ(3.05f, sparks[3]->pos.x);
    EXPECT_EQ(8, taken);
}

TEST_F(CollisionSystemTest, ShotsHitEnemiesAlreadyBelowZeroAgain)
{
    Enemy* e = crawlerAt(3, 1);
    e->hp = -5;
    shotAt(ProjectileType::HomingMissile, Vec2(3, 1), Vec2(0, 0), 20);
    world->collisions.playerShotsHitEnemies();
    // An enemy already below zero is still damaged and still scores: -5 - 20 = -25 hp, and the
    // score rises by 20.
    EXPECT_EQ(-25.0f, e->hp);
    EXPECT_EQ(20, ship->score);
}

TEST_F(CollisionSystemTest, OnlyShotsThatHurtEnemiesAreTested)
{
    Enemy* e = crawlerAt(3, 1);
    // Enemy shots and trails never hit enemies, and a player shot 1 away does not overlap. All
    // three keep life 5, and nothing is scored.
    Projectile* enemyShot = shotAt(ProjectileType::EnemyShot, Vec2(3, 1), Vec2(0, 0), 10);
    Projectile* trail = shotAt(ProjectileType::Trail, Vec2(3, 1), Vec2(0, 0), 10);
    Projectile* farShot = shotAt(ProjectileType::PlayerShot, Vec2(4, 1), Vec2(0, 0), 10);
    world->collisions.playerShotsHitEnemies();
    EXPECT_EQ(100.0f, e->hp);
    EXPECT_EQ(5.0f, enemyShot->life);
    EXPECT_EQ(5.0f, trail->life);
    EXPECT_EQ(5.0f, farShot->life);
    EXPECT_EQ(0, ship->score);
}

TEST_F(CollisionSystemTest, AShotOnArmourDiesWithTwoSparksAndChangesNothingElse)
{
    world->enemies.spawn(EnemyKind::SmallSnake, 5, 1);
    SnakeBoss* snake = static_cast<SnakeBoss*>(world->enemies.last);
    snake->delay = 0;
    snake->trail[1] = Vec2(3, 1);  // a body point under the shot, the head far off
    Projectile* shot = shotAt(ProjectileType::PlayerShot, Vec2(3, 1), Vec2(0.5f, 0), 30);
    // collide reports 2 for this body point, which is the case this test treats as armour.
    ASSERT_EQ(2, snake->collide(3, 1, 0.1f, 0.1f));
    int mark = world->effects.count;

    world->collisions.playerShotsHitEnemies();
    EXPECT_EQ(0.0f, shot->life);
    EXPECT_EQ(2u, effectsAfter(mark).size());
    EXPECT_EQ(1500.0f, snake->hp);
    EXPECT_EQ(0.0f, snake->hitFlash);
    EXPECT_EQ(0.0f, snake->force.x);
    EXPECT_EQ(0.0f, snake->force.y);
    EXPECT_EQ(0, ship->score);
}

TEST_F(CollisionSystemTest, EnemiesWarmingUpAreNeitherHitNorHurtful)
{
    world->enemies.spawn(EnemyKind::Crawler, 2, 1);  // on the ship, delay 9
    Enemy* e = world->enemies.last;
    ASSERT_GT(e->delay, 0.0f);
    Projectile* shot = shotAt(ProjectileType::PlayerShot, Vec2(2, 1), Vec2(0, 0), 30);
    int mark = world->effects.count;
    world->collisions.playerShotsHitEnemies();
    world->collisions.enemiesTouchPlayer();
    EXPECT_EQ(100.0f, e->hp);
    EXPECT_EQ(5.0f, shot->life);
    EXPECT_EQ(100, ship->life);
    EXPECT_EQ(0.0f, ship->force.x);
    EXPECT_EQ(0u, effectsAfter(mark).size());

    e->delay = 0;  // exactly 0 counts as over
    world->collisions.enemiesTouchPlayer();
    EXPECT_EQ(95, ship->life);
}

TEST_F(CollisionSystemTest, AnEnemyShotHurtsPushesAndCostsScore)
{
    ship->score = 100;
    // Of the two enemy shots, only the one at 2.07 reaches the ship. The ship's own shot is
    // ignored by this pass.
    Projectile* hit = shotAt(ProjectileType::EnemyShot, Vec2(2.07f, 1), Vec2(0.1f, -0.05f), 10);
    Projectile* miss = shotAt(ProjectileType::EnemyShot, Vec2(2.08f, 1), Vec2(0.1f, 0), 10);
    Projectile* own = shotAt(ProjectileType::PlayerShot, Vec2(2, 1), Vec2(0.1f, 0), 10);
    int mark = world->effects.count;
    world->collisions.enemyShotsHitPlayer(ship);

    // A hit of 10 costs 10 life and 10 score. It pushes the ship (3, -1.5) along the shot's
    // velocity (0.1, -0.05), adds 10 sparks at the ship's position and raises one BigExplosion
    // cue.
    EXPECT_EQ(90, ship->life);
    EXPECT_EQ(90, ship->score);
    EXPECT_EQ(0.0f, hit->life);
    EXPECT_EQ(5.0f, miss->life);
    EXPECT_EQ(5.0f, own->life);
    EXPECT_FLOAT_EQ(3.0f, ship->force.x);
    EXPECT_FLOAT_EQ(-1.5f, ship->force.y);
    std::vector<Particle*> sparks = effectsAfter(mark);
    ASSERT_EQ(10u, sparks.size());
    EXPECT_EQ(2.0f, sparks[0]->pos.x);
    EXPECT_EQ((std::vector<int>{SoundCue::BigExplosion}), world->cues);
}

struct TruncationCase : vtest::NamedCase {
    int life, score;
    float damage;
    int lifeAfter, scoreAfter;
};

class CollisionTruncation : public CollisionSystemTest,
                            public ::testing::WithParamInterface<TruncationCase> {};

TEST_P(CollisionTruncation, LifeAndScoreTruncateTowardZero)
{
    const TruncationCase& c = GetParam();
    ship->life = c.life;
    ship->score = c.score;
    shotAt(ProjectileType::EnemyShot, Vec2(2, 1), Vec2(0, 0), c.damage);
    world->collisions.enemyShotsHitPlayer(ship);
    // Life and score are whole numbers, and each result is truncated toward zero. For example, 100
    // - 10.7 = 89.3 becomes 89, 5 - 10.7 = -5.7 becomes -5, and -10 - 0.5 = -10.5 becomes -10.
    EXPECT_EQ(c.lifeAfter, ship->life);
    EXPECT_EQ(c.scoreAfter, ship->score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionTruncation,
    ::testing::Values(TruncationCase{{"above zero rounds down"}, 100, 50, 10.7f, 89, 39},
                      // Below zero the truncation goes up, toward zero, not down.
                      TruncationCase{{"below zero rounds up"}, 5, 5, 10.7f, -5, -5},
                      TruncationCase{{"whole damage from zero"}, 0, 0, 10, -10, -10},
                      TruncationCase{
                          {"half a point below zero is lost"}, -10, -30, 0.5f, -10, -30}),
    vtest::CaseName());

TEST_F(CollisionSystemTest, ScoreFromHitsTruncatesToo)
{
    crawlerAt(3, 1);
    shotAt(ProjectileType::PlayerShot, Vec2(3, 1), Vec2(0, 0), 10.7f);
    ship->score = -20;
    world->collisions.playerShotsHitEnemies();
    // The score goes -20 + 10.7 = -9.3, which truncates toward zero to -9, not -10.
    EXPECT_EQ(-9, ship->score);
}

TEST_F(CollisionSystemTest, TouchingAnEnemyCostsFiveLifeAndPushesAway)
{
    // The crawler sits 0.06 to the right. Contact costs 5 life and pushes the ship -2 in x, away
    // from the enemy. It adds 10 sparks at the midpoint 2.03.
    Enemy* e = crawlerAt(2.06f, 1);
    int mark = world->effects.count;
    world->collisions.enemiesTouchPlayer();
    EXPECT_EQ(95, ship->life);
    EXPECT_FLOAT_EQ(-2.0f, ship->force.x);
    EXPECT_FLOAT_EQ(0.0f, ship->force.y);
    std::vector<Particle*> sparks = effectsAfter(mark);
    ASSERT_EQ(10u, sparks.size());
    // Halfway between the ship and the enemy.
    EXPECT_FLOAT_EQ(2.03f, sparks[0]->pos.x);
    EXPECT_FLOAT_EQ(1.0f, sparks[0]->pos.y);
    // The enemy takes nothing.
    EXPECT_EQ(100.0f, e->hp);
    EXPECT_EQ(0.0f, e->force.x);

    // There is no cooldown, so a second contact in the next pass costs another 5.
    world->collisions.enemiesTouchPlayer();
    EXPECT_EQ(90, ship->life);
}

TEST_F(CollisionSystemTest, AContactWithoutPushDirectionHurtsButPushesNowhere)
{
    // With equal centres there is no direction to push. The force stays 0, and the ship's next
    // update must not turn the position into NaN.
    crawlerAt(2, 1);  // its centre exactly on the ship's
    world->collisions.enemiesTouchPlayer();
    EXPECT_EQ(95, ship->life);
    EXPECT_EQ(0.0f, ship->force.x);
    EXPECT_EQ(0.0f, ship->force.y);
    ship->update(0.1f);
    EXPECT_FALSE(std::isnan(ship->pos.x));
    EXPECT_FALSE(std::isnan(ship->pos.y));
    EXPECT_EQ(2.0f, ship->pos.x);
}

TEST_F(CollisionSystemTest, TouchingArmourHurtsLikeAnyContact)
{
    world->enemies.spawn(EnemyKind::SmallSnake, 5, 1);
    SnakeBoss* snake = static_cast<SnakeBoss*>(world->enemies.last);
    snake->delay = 0;
    // The body point sits 0.05 above the ship, so the push is -2 in y, downward. Armour stops
    // shots but not contact damage.
    snake->trail[1] = Vec2(2, 1.05f);
    world->collisions.enemiesTouchPlayer();
    EXPECT_EQ(95, ship->life);
    EXPECT_FLOAT_EQ(0.0f, ship->force.x);
    EXPECT_FLOAT_EQ(-2.0f, ship->force.y);
}

TEST_F(CollisionSystemTest, TouchedPickupsRaisePowerAndEndEvenForADeadShip)
{
    ship->life = -3;
    ship->armament.power = 500;
    // The half-sum of the boxes is (0.1 + 0.05) / 2 = 0.075. At 2.07 the pickup touches the ship,
    // and at 2.08 it does not.
    world->pickups.add(0, 2.07f, 1, 100);  // the ship's box is 0.1, the pickup's 0.05
    world->pickups.add(0, 2.08f, 1, 100);
    Pickup* touched = world->pickups.first;
    Pickup* apart = world->pickups.last;
    int mark = world->effects.count;
    world->collisions.pickupsTouchPlayer(ship);

    // The pickup adds 5 power, ends its own life, adds 20 sparks and raises one Pickup cue. All of
    // this happens even though the ship's life is negative.
    EXPECT_EQ(505, ship->armament.power);  // until the armament's next update
    EXPECT_EQ(0.0f, touched->life);
    EXPECT_EQ(100.0f, apart->life);
    std::vector<Particle*> sparks = effectsAfter(mark);
    ASSERT_EQ(20u, sparks.size());
    EXPECT_EQ(2.07f, sparks[0]->pos.x);
    EXPECT_EQ((std::vector<int>{SoundCue::Pickup}), world->cues);

    // The update brings power back to 500, so the 505 lasts only until the armament updates.
    ship->update(0.1f);
    EXPECT_EQ(500, ship->armament.power);
}

}  // namespace
