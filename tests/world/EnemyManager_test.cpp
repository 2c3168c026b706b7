/*
 * Tests the enemy list and the base enemy behaviour every kind shares. This covers the warm-up
 * countdown in tick, the values spawn gives each kind and the warp-in particles it adds, the
 * removal of dead enemies during update, clear, the aimed shot and the box tests. Most tests run
 * on a TestGame rig whose enemy list is wired to its particles, projectiles, pickups and cue
 * record, so each side effect can be counted there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/Crawler.h"
#include "world/Red.h"
#include "world/SnakeBoss.h"
#include "world/SpaceFlyer.h"
#include "world/StarMine.h"
#include "world/Ufo.h"

namespace {

class EnemyManagerTest : public ::testing::Test {
protected:
    vtest::TestGame rig;

    // Follows next pointers from the head and stops early when the list ends, so an index past the
    // end gives null.
    Enemy* at(int index)
    {
        Enemy* e = rig.enemies.first;
        for (int i = 0; i < index && e != nullptr; ++i)
            e = e->next;
        return e;
    }

    // A blaster shot lying on the given point, as the ship's weapons make it.
    void addPlayerShotAt(Vec2 p)
    {
        // A damage of 10 against the crawler's 100 hit points makes one hit show as hp 90.
        rig.projectiles.add(projectileSpec(ProjectileType::PlayerShot, 10.0f, p, Vec2(0.0f, 0.0f),
                                           100.0f, 0.05f, 0.05f, 0));
    }
};

TEST(EnemyTick, WarmUpOfNineLasts91UpdatesAndHoldsTheFlash)
{
    Crawler c;
    c.delay = 9.0f;
    c.hitFlash = 0.5f;
    int warming = 0;
    // tick returns -1 while it still finds the delay above zero, so counting the -1 results counts
    // the warm-up updates.
    while (c.tick(0.1f) == -1)
        ++warming;
    // After 90 subtractions a tiny positive rest is left: one more -1.
    EXPECT_EQ(91, warming);
    // The loop ends on the first result that is not -1, which comes only once the delay is at zero
    // or below.
    EXPECT_LE(c.delay, 0.0f);
    // The flash ran down only in the one active tick.
    EXPECT_FLOAT_EQ(0.4f, c.hitFlash);
}

TEST(EnemyTick, FlashStopsAtZeroAndExactZeroDelayIsActive)
{
    Crawler c;
    c.delay = 0.0f;
    c.hitFlash = 0.05f;
    // A delay of exactly 0 counts as over. The 0.1 step would take the 0.05 flash below zero, and
    // it is held at 0 instead.
    EXPECT_EQ(1, c.tick(0.1f));
    EXPECT_EQ(0.0f, c.hitFlash);
}

TEST_F(EnemyManagerTest, CollisionsHitTheEnemyInTheUpdateItsWarmUpEnds)
{
    rig.enemies.spawn(EnemyKind::Crawler, 3.0f, 1.0f);
    Enemy* e = rig.enemies.first;
    // Spawn sets the delay to 9, so 90 steps of 0.1 leave a small positive remainder and the
    // crawler is still warming up.
    for (int i = 0; i < 90; ++i)
        rig.enemies.update(0.1f);
    addPlayerShotAt(e->pos);
    rig.collisions.playerShotsHitEnemies();
    EXPECT_EQ(100.0f, e->hp) << "still warming up after 90 updates";

    // The 91st update still returns early (tick gave -1), yet the delay is
    // over, so the collision pass of the same update treats it as active.
    rig.enemies.update(0.1f);
    EXPECT_EQ(3.0f, e->pos.x);
    EXPECT_LE(e->delay, 0.0f);
    rig.collisions.playerShotsHitEnemies();
    // The shot's damage of 10 takes 100 down to 90.
    EXPECT_EQ(90.0f, e->hp);
}

TEST_F(EnemyManagerTest, SpawnMakesEachKindWithItsValues)
{
    struct Case {
        int kind;
        const std::type_info* type;
        float hp;
        float size;
        // A pointer to member selects which of the manager's sheets each kind must use, and the
        // check below compares addresses.
        SpriteBank EnemyManager::*sheet;
    };
    const Case cases[] = {
        {EnemyKind::Crawler, &typeid(Crawler), 100.0f, 0.1f, &EnemyManager::crawlerSheet},
        {EnemyKind::SpaceFlyer, &typeid(SpaceFlyer), 100.0f, 0.1f, &EnemyManager::spaceFlyerSheet},
        {EnemyKind::Ufo, &typeid(Ufo), 200.0f, 0.1f, &EnemyManager::ufoSheet},
        {EnemyKind::Red, &typeid(Red), 200.0f, 0.1f, &EnemyManager::redSheet},
        {EnemyKind::StarMine, &typeid(StarMine), 500.0f, 0.1f, &EnemyManager::starMineSheet},
        {EnemyKind::SmallSnake, &typeid(SnakeBoss), 1500.0f, 0.1f, &EnemyManager::snakeBossSheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Counts are taken before each spawn because the enemies and particles from earlier cases
        // stay in the lists.
        const int before = rig.enemies.count;
        const int particlesBefore = rig.effects.count;
        rig.enemies.spawn(c.kind, 2.5f, 1.5f);
        ASSERT_EQ(before + 1, rig.enemies.count);
        Enemy* e = rig.enemies.last;
        // typeid on the dereferenced pointer gives the dynamic type, so a base Enemy or the wrong
        // subclass fails here.
        EXPECT_EQ(*c.type, typeid(*e));
        EXPECT_EQ(c.kind, e->kind);
        EXPECT_EQ(c.hp, e->hp);
        EXPECT_EQ(c.size, e->width);
        EXPECT_EQ(c.size, e->height);
        EXPECT_EQ(3.0f, e->mass);
        EXPECT_EQ(&(rig.enemies.*c.sheet), e->sprites);
        EXPECT_EQ(9.0f, e->delay);
        EXPECT_EQ(1, e->facing);
        EXPECT_EQ(0.0f, e->hitFlash);
        EXPECT_EQ(2.5f, e->pos.x);
        EXPECT_EQ(1.5f, e->pos.y);
        EXPECT_EQ(0.0f, e->vel.x);
        EXPECT_EQ(0.0f, e->force.y);
        EXPECT_EQ(&rig.bounds, e->bounds);
        EXPECT_EQ(&rig.ship.pos, e->target);
        EXPECT_EQ(&rig.effects, e->particles);
        EXPECT_EQ(&rig.projectiles, e->projectiles);
        EXPECT_EQ(&rig.pickups, e->pickups);
        EXPECT_EQ(&rig.sounds, e->sounds);
        EXPECT_EQ(nullptr, e->next);
        // The warp-in: 150 sparks and the flash, last, on the spawn point.
        EXPECT_EQ(particlesBefore + 151, rig.effects.count);
        EXPECT_EQ(2.5f, rig.effects.last->pos.x);
        EXPECT_EQ(1.5f, rig.effects.last->pos.y);
        EXPECT_EQ(5.0f, rig.effects.last->width);
    }
    // SmallSnake is the loop's last case, so the list's last enemy is that SnakeBoss; the
    // static_cast depends on this order.
    SnakeBoss* small = static_cast<SnakeBoss*>(rig.enemies.last);
    EXPECT_EQ(30, small->segmentCount);
    EXPECT_EQ(0.1f, small->maxSpeedX);
    EXPECT_EQ(0.0f, small->offsetY);
}

TEST_F(EnemyManagerTest, SnakePairAddsTwoBigSnakesAboveThenBelow)
{
    const int particlesBefore = rig.effects.count;
    rig.enemies.spawn(EnemyKind::SnakePair, 6.0f, 1.0f);
    // One SnakePair code adds two enemies, and the 302 new particles are two warp-ins of 151 each.
    ASSERT_EQ(2, rig.enemies.count);
    EXPECT_EQ(particlesBefore + 302, rig.effects.count);
    // In list order, the first snake gets offsetY +0.5 and the second -0.5, and both keep the
    // spawn x of 6.
    const float offsets[2] = {0.5f, -0.5f};
    Enemy* e = rig.enemies.first;
    for (int i = 0; i < 2; ++i, e = e->next) {
        SCOPED_TRACE(i);
        SnakeBoss* s = dynamic_cast<SnakeBoss*>(e);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(offsets[i], s->offsetY);
        EXPECT_EQ(0.0f, s->offsetX);
        EXPECT_EQ(100, s->segmentCount);
        EXPECT_EQ(0.2f, s->maxSpeedX);
        EXPECT_EQ(0.2f, s->maxSpeedY);
        EXPECT_EQ(4000.0f, s->hp);
        EXPECT_EQ(0.2f, s->width);
        EXPECT_EQ(6.0f, s->pos.x);
        EXPECT_EQ(&rig.enemies.snakeBossSheet, s->sprites);
    }
}

TEST_F(EnemyManagerTest, UnknownKindsAddNothingAndDrawNoRandom)
{
    for (int kind : {0, 8, -1}) {
        SCOPED_TRACE(kind);
        // randValuesTakenBy counts the random draws made inside the lambda; zero shows that spawn
        // turns the code away before any draw.
        const int taken = vtest::randValuesTakenBy([&] { rig.enemies.spawn(kind, 1.0f, 1.0f); });
        EXPECT_EQ(0, taken);
        // add itself, handed such a code, makes nothing either.
        EnemySpec desc{};
        desc.kind = kind;
        desc.sprites = &rig.enemies.crawlerSheet;
        rig.enemies.add(desc);
        EXPECT_EQ(0, rig.enemies.count);
        EXPECT_EQ(nullptr, rig.enemies.first);
        // The effects count stays at 0 across all three codes, so neither path adds warp-in
        // particles.
        EXPECT_EQ(0, rig.effects.count);
    }
    EXPECT_TRUE(rig.cues.empty());
}

TEST_F(EnemyManagerTest, ADeathAnywhereKeepsTheListWholeAndTheRestUpdated)
{
    // Each pass kills a different position (head, middle, tail), so unlinking is checked at both
    // ends and in the middle.
    for (int dying = 0; dying < 3; ++dying) {
        SCOPED_TRACE(dying);
        rig.enemies.clear();
        rig.effects.clear();
        rig.pickups.clear();
        rig.cues.clear();
        for (int i = 0; i < 3; ++i)
            rig.enemies.spawn(EnemyKind::Crawler, 1.0f + i, 0.5f);
        Enemy* kept[2];
        int k = 0;
        for (int i = 0; i < 3; ++i) {
            if (i != dying)
                kept[k++] = at(i);
        }
        // Only a negative hp counts as dead, as the next test shows; -1 is enough.
        at(dying)->hp = -1.0f;
        // Saved before the update, because afterwards the dead enemy is out of the list and at()
        // no longer reaches it.
        const Vec2 deathPlace = at(dying)->pos;
        const int particlesBefore = rig.effects.count;

        rig.enemies.update(0.1f);

        ASSERT_EQ(2, rig.enemies.count);
        EXPECT_EQ(kept[0], rig.enemies.first);
        EXPECT_EQ(kept[1], rig.enemies.last);
        EXPECT_EQ(kept[1], kept[0]->next);
        EXPECT_EQ(kept[0], kept[1]->prev);
        EXPECT_EQ(nullptr, kept[0]->prev);
        EXPECT_EQ(nullptr, kept[1]->next);
        // Both survivors had their update, the ones after the death too.
        EXPECT_FLOAT_EQ(8.9f, kept[0]->delay);
        EXPECT_FLOAT_EQ(8.9f, kept[1]->delay);
        // The base death: a ring explosion, one pickup, Explode1.
        EXPECT_EQ(particlesBefore + 20, rig.effects.count);
        ASSERT_EQ(1, rig.pickups.count);
        EXPECT_EQ(deathPlace.x, rig.pickups.first->pos.x);
        EXPECT_EQ(deathPlace.y, rig.pickups.first->pos.y);
        EXPECT_EQ(100.0f, rig.pickups.first->life);
        EXPECT_EQ(0, rig.pickups.first->type);
        EXPECT_EQ(std::vector<int>{SoundCue::Explode1}, rig.cues);
    }
}

TEST_F(EnemyManagerTest, HitPointsOfExactlyZeroStayAlive)
{
    rig.enemies.spawn(EnemyKind::Crawler, 1.0f, 1.0f);
    rig.enemies.first->hp = 0.0f;
    rig.enemies.update(0.1f);
    EXPECT_EQ(1, rig.enemies.count);
    rig.enemies.first->hp = -0.001f;
    rig.enemies.update(0.1f);
    // Removing the only enemy leaves first and last both null, the same empty state that clear
    // gives.
    EXPECT_EQ(0, rig.enemies.count);
    EXPECT_EQ(nullptr, rig.enemies.first);
    EXPECT_EQ(nullptr, rig.enemies.last);
}

TEST_F(EnemyManagerTest, ClearEmptiesSilently)
{
    rig.enemies.spawn(EnemyKind::Ufo, 1.0f, 1.0f);
    rig.enemies.spawn(EnemyKind::SnakePair, 2.0f, 1.0f);
    rig.enemies.spawn(EnemyKind::StarMine, 3.0f, 1.0f);
    // A negative hp on the head does not set off the death effects during clear: no particles,
    // pickups or cues follow.
    rig.enemies.first->hp = -5.0f;
    const int particles = rig.effects.count;
    rig.enemies.clear();
    EXPECT_EQ(nullptr, rig.enemies.first);
    EXPECT_EQ(nullptr, rig.enemies.last);
    EXPECT_EQ(0, rig.enemies.count);
    EXPECT_EQ(particles, rig.effects.count);
    EXPECT_EQ(0, rig.pickups.count);
    EXPECT_EQ(0, rig.projectiles.count);
    EXPECT_TRUE(rig.cues.empty());
    // A second clear on an empty list keeps the count at 0.
    rig.enemies.clear();
    EXPECT_EQ(0, rig.enemies.count);
    // A new spawn starts the list afresh.
    rig.enemies.spawn(EnemyKind::Crawler, 1.0f, 1.0f);
    EXPECT_EQ(rig.enemies.first, rig.enemies.last);
}

TEST_F(EnemyManagerTest, ShootAtTakesPiAs314)
{
    struct Case {
        float angle;
        float vx;
        float vy;
    };
    // 90 and 180 degrees are slightly off the axes since pi is 3.14.
    const Case cases[] = {{0.0f, 0.0f, 0.15f},
                          {90.0f, 0.15f, 0.000119f},
                          {180.0f, 0.000239f, -0.15f},
                          {270.0f, -0.15f, -0.000358f}};
    rig.enemies.spawn(EnemyKind::StarMine, 2.0f, 1.5f);
    Enemy* e = rig.enemies.first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Angle 0 gives (0, speed), so vx = sin(angle * 3.14 / 180) * speed and vy = cos(...) *
        // speed. For 90 degrees, cos(1.57) is about 0.000796, and times 0.15 that is about
        // 0.000119.
        e->shootAt(c.angle, 0.15f);
        Projectile* p = rig.projectiles.last;
        EXPECT_NEAR(c.vx, p->vel.x, 2e-6);
        EXPECT_NEAR(c.vy, p->vel.y, 2e-6);
        EXPECT_EQ(2.0f, p->pos.x);
        EXPECT_EQ(1.5f, p->pos.y);
        EXPECT_EQ(2.0f, p->type);
        EXPECT_EQ(1, p->hurtsPlayer);
        EXPECT_EQ(10.0f, p->damage);
        EXPECT_EQ(0.04f, p->width);
        EXPECT_EQ(0.07f, p->height);
        EXPECT_EQ(1, p->frame);
        EXPECT_EQ(100.0f, p->spin);
        EXPECT_EQ(100.0f, p->life);
    }
    // Angle 0 is exact.
    e->shootAt(0.0f, 0.15f);
    EXPECT_EQ(0.0f, rig.projectiles.last->vel.x);
    EXPECT_EQ(0.15f, rig.projectiles.last->vel.y);
    // The four cases plus this last shot make 5 projectiles; each shot is added and none replaces
    // another.
    EXPECT_EQ(5, rig.projectiles.count);
}

TEST(EnemyBoxes, CollideAndPushShareOneTouchingTest)
{
    Crawler e;
    e.pos = Vec2(1.0f, 1.0f);
    e.width = 0.5f;
    e.height = 0.5f;
    struct Case {
        float x, y;
        int hit;
    };
    // The other box is 0.5 x 0.5 too: centres 0.5 apart just touch.
    const Case cases[] = {{1.5f, 1.0f, 1}, {0.5f, 1.0f, 1},  {1.0f, 1.5f, 1},
                          {1.2f, 0.9f, 1}, {1.51f, 1.0f, 0}, {1.0f, 0.49f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(c.hit, e.collide(c.x, c.y, 0.5f, 0.5f));
        // pushVector returns the offset from this enemy's centre to the other box's centre when
        // the boxes touch, and zero otherwise, so it agrees with collide case by case.
        Vec2 push = e.pushVector(c.x, c.y, 0.5f, 0.5f);
        EXPECT_FLOAT_EQ(c.hit ? c.x - 1.0f : 0.0f, push.x);
        EXPECT_FLOAT_EQ(c.hit ? c.y - 1.0f : 0.0f, push.y);
    }
}

}  // namespace
