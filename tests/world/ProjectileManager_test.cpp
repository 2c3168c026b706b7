/*
 * Tests ProjectileManager, a doubly linked list of projectiles. add builds a Projectile, EnemyShot
 * or HomingMissile by type code and links it at the tail. update walks the list and updates each
 * node. During the walk, player shots and missiles lay trail particles, and nodes whose state has
 * ended are unlinked. clear empties the list. Trail particles are appended during the same walk,
 * so each gets its first update in the pass that laid it. expectConsistent checks first, last,
 * prev and count after every change. The homing missile tests cover its steering force, speed
 * clamp and heading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/NamedCase.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

// A plain white projectile of the given type; tests change what they need.
ProjectileSpec specOf(int type, Vec2 pos, Vec2 vel)
{
    // Only the type, position and velocity vary. Tests overwrite fields such as damage, frame and
    // decay on the returned spec.
    return projectileSpec(type, 10, pos, vel, 100, 0.1f, 0.1f, 0);
}

class ProjectileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vtest::initAllegroHeadless();
        vtest::clearMessages();
        world.reset(new vtest::TestGame());
        pm = &world->projectiles;
    }
    void TearDown() override { world.reset(); }

    // Checks the list both ways against `count`.
    void expectConsistent()
    {
        int forward = 0;
        Projectile* prev = nullptr;
        // Each node's prev must be the node visited before it, and the final node must be last.
        for (Projectile* p = pm->first; p; p = p->next) {
            EXPECT_EQ(prev, p->prev);
            prev = p;
            ++forward;
        }
        EXPECT_EQ(prev, pm->last);
        EXPECT_EQ(pm->count, forward);
    }

    std::unique_ptr<vtest::TestGame> world;
    ProjectileManager* pm = nullptr;
};

TEST_F(ProjectileManagerTest, StartsEmptyAndReportsAMissingSheet)
{
    // The manager built in SetUp has already logged its own error, so the log is emptied first.
    vtest::clearMessages();
    ProjectileManager fresh;
    EXPECT_EQ(nullptr, fresh.first);
    EXPECT_EQ(nullptr, fresh.last);
    EXPECT_EQ(0, fresh.count);
    // The new manager logs its missing sheet once.
    EXPECT_EQ(std::vector<std::string>{"Error Loading Bitmap: ./Projectiles/Bullets.bmp"},
              vtest::messages());
}

TEST_F(ProjectileManagerTest, AddMakesTheClassAndHarmOfEachType)
{
    for (int type = 0; type <= 3; ++type) {
        ProjectileSpec s = specOf(type, Vec2(1, 2), Vec2(0.1f, 0.2f));
        s.damage = 7;
        s.frame = 2;
        s.angle = 33;
        s.spin = 4;
        pm->add(s);
    }
    std::vector<Projectile*> list = world->projectileList();
    ASSERT_EQ(4u, list.size());
    expectConsistent();

    // Type 2 hurts only the player, types 1 and 3 hurt only enemies, and type 0 hurts neither.
    const int hurtsPlayer[] = {0, 0, 1, 0};
    const int hurtsEnemies[] = {0, 1, 0, 1};
    for (int type = 0; type <= 3; ++type) {
        Projectile* p = list[type];
        EXPECT_EQ(static_cast<float>(type), p->type);
        EXPECT_EQ(hurtsPlayer[type], p->hurtsPlayer) << type;
        EXPECT_EQ(hurtsEnemies[type], p->hurtsEnemies) << type;
        EXPECT_EQ(type == 2, dynamic_cast<EnemyShot*>(p) != nullptr);
        EXPECT_EQ(type == 3, dynamic_cast<HomingMissile*>(p) != nullptr);
        // Every projectile shares the manager's sprites and the game's bounds.
        EXPECT_EQ(&pm->sprites, p->sprites);
        EXPECT_EQ(&world->bounds, p->bounds);
        EXPECT_EQ(7.0f, p->damage);
        EXPECT_EQ(2, p->frame);
        EXPECT_EQ(33.0f, p->angle);
        EXPECT_EQ(4.0f, p->spin);
        // delay and target always start at zero.
        EXPECT_EQ(0.0f, p->delay);
        EXPECT_EQ(0.0f, p->target.x);
        EXPECT_EQ(0.0f, p->target.y);
    }
}

TEST_F(ProjectileManagerTest, AddIgnoresCodesThatNameNoProjectile)
{
    // 4 and -1 lie outside 0..3, so nothing is linked.
    pm->add(specOf(4, Vec2(1, 1), Vec2(0, 0)));
    pm->add(specOf(-1, Vec2(1, 1), Vec2(0, 0)));
    EXPECT_EQ(0, pm->count);
    EXPECT_EQ(nullptr, pm->first);
}

TEST_F(ProjectileManagerTest, ShotsAndMissilesLayTheirTrailParticles)
{
    pm->add(specOf(ProjectileType::PlayerShot, Vec2(1, 1), Vec2(0.4f, 0)));
    pm->add(specOf(ProjectileType::HomingMissile, Vec2(2, 1), Vec2(0.1f, 0.1f)));
    // The second node is the missile, which is given a target to steer toward.
    pm->first->next->target = Vec2(5, 1.5f);
    pm->update(0.1f);

    std::vector<Projectile*> list = world->projectileList();
    // The two trail pieces follow both owners, in their owners' order.
    ASSERT_EQ(4u, list.size());
    Projectile* shot = list[0];
    Projectile* missile = list[1];
    Projectile* shotTrail = list[2];
    Projectile* missileTrail = list[3];

    // Each trail was laid after its owner moved and has had its own first
    // update in the same walk: 0.005 smaller and moved by half the speed.
    EXPECT_EQ(0.0f, shotTrail->type);
    EXPECT_EQ(0, shotTrail->hurtsEnemies);
    EXPECT_EQ(0.08f - 0.005f, shotTrail->width);
    EXPECT_FLOAT_EQ(shot->pos.x + shot->vel.x * 0.5f * 0.1f, shotTrail->pos.x);
    // Colours fade per unit of time, r by 0.1 and b and a by 0.05, so one update of 0.1 takes 0.01
    // and 0.005 off.
    EXPECT_FLOAT_EQ(0.5f - 0.1f * 0.1f, shotTrail->r);
    EXPECT_FLOAT_EQ(1.0f - 0.05f * 0.1f, shotTrail->b);
    EXPECT_FLOAT_EQ(0.55f - 0.05f * 0.1f, shotTrail->a);
    EXPECT_FLOAT_EQ(100 - 0.1f, shotTrail->life);
    EXPECT_EQ(2, shotTrail->frame);

    // Behind the missile: 0.2 of its velocity back.
    Vec2 laid = missile->pos - missile->vel * 0.2f;
    EXPECT_FLOAT_EQ(laid.x + missile->vel.x * 0.5f * 0.1f, missileTrail->pos.x);
    EXPECT_FLOAT_EQ(laid.y + missile->vel.y * 0.5f * 0.1f, missileTrail->pos.y);
    EXPECT_FLOAT_EQ(1.0f - 0.05f * 0.1f, missileTrail->r);
    EXPECT_FLOAT_EQ(0.5f - 0.1f * 0.1f, missileTrail->g);

    // Trail particles lay none of their own.
    pm->update(0.1f);
    // Each owner lays one more piece, and the trail pieces lay none: 2 + 2 + 2.
    EXPECT_EQ(6, pm->count);
    expectConsistent();
}

TEST_F(ProjectileManagerTest, EnemyShotsAndTrailParticlesLayNoTrail)
{
    pm->add(specOf(ProjectileType::EnemyShot, Vec2(1, 1), Vec2(0.1f, 0)));
    // Type 2 and type 0 lay nothing.
    pm->add(specOf(ProjectileType::Trail, Vec2(1, 1), Vec2(0.1f, 0)));
    pm->update(0.1f);
    EXPECT_EQ(2, pm->count);
}

TEST_F(ProjectileManagerTest, ATrailParticleIsRemovedInItsSixteenthUpdate)
{
    // The piece is laid by the manager's own routine behind an owner that is
    // not listed, so only the piece itself is updated.
    for (int ownerType : {ProjectileType::PlayerShot, ProjectileType::HomingMissile}) {
        SCOPED_TRACE(ownerType == ProjectileType::PlayerShot ? "behind a shot"
                                                             : "behind a missile");
        // The owner lives on the stack and is never listed, and emitTrail appends only the piece.
        Projectile owner;
        owner.type = static_cast<float>(ownerType);
        owner.pos = Vec2(1, 1);
        owner.vel = Vec2(0, 0);
        pm->emitTrail(&owner);
        ASSERT_EQ(1, pm->count);
        ASSERT_EQ(0.0f, pm->first->type);

        for (int update = 1; update <= 15; ++update) {
            pm->update(0.1f);
            ASSERT_EQ(1, pm->count) << "update " << update;
        }
        // From 0.08 at 0.005 per update, 15 updates leave about 0.005, and the 16th uses it up.
        EXPECT_GT(pm->first->width, 0.0f);
        // It goes by its size, not its colour.
        EXPECT_GT(pm->first->a, 0.0f);
        EXPECT_GT(pm->first->r + pm->first->g + pm->first->b, 0.0f);
        pm->update(0.1f);
        EXPECT_EQ(0, pm->count);
        EXPECT_EQ(nullptr, pm->first);
        EXPECT_EQ(nullptr, pm->last);
    }
}

TEST_F(ProjectileManagerTest, AShotEndedByAHitGoesInTheFollowingUpdate)
{
    pm->add(specOf(ProjectileType::PlayerShot, Vec2(1, 1), Vec2(0.5f, 0)));
    Projectile* shot = pm->first;
    pm->update(0.1f);
    shot->life = 0;  // what a hit does, after the update
    // Still listed for the frame drawn after the hit.
    EXPECT_EQ(shot, pm->first);
    int before = pm->count;
    // The shot's life drops below 0 in this update. It lays one final trail piece and is unlinked,
    // so the count does not change.
    pm->update(0.1f);
    // Gone, after laying one last trail particle.
    EXPECT_NE(shot, pm->first);
    EXPECT_EQ(before, pm->count);
    for (Projectile* p : world->projectileList())
        EXPECT_EQ(0.0f, p->type);
    expectConsistent();
}

// Each case gives the middle shot's state before the update and whether the update should remove
// it.
struct RemovalCase : vtest::NamedCase {
    float life, r, g, b, a, width, height;
    bool removed;
};

class ProjectileRemoval : public ProjectileManagerTest,
                          public ::testing::WithParamInterface<RemovalCase> {};

// The middle one of three enemy shots (no decay, no colour change) is the one
// tested, so the walk and the links around it are checked too.
TEST_P(ProjectileRemoval, FollowsTheStateAfterTheUpdate)
{
    const RemovalCase& c = GetParam();
    for (int i = 0; i < 3; ++i) {
        ProjectileSpec s = specOf(ProjectileType::EnemyShot, Vec2(1, 1), Vec2(0, 0));
        s.decay = 0;
        pm->add(s);
    }
    Projectile* first = pm->first;
    Projectile* middle = first->next;
    Projectile* last = pm->last;
    middle->life = c.life;
    middle->r = c.r;
    middle->g = c.g;
    middle->b = c.b;
    middle->a = c.a;
    middle->width = c.width;
    middle->height = c.height;
    pm->update(0.1f);
    EXPECT_EQ(c.removed ? 2 : 3, pm->count);
    EXPECT_EQ(c.removed ? last : middle, first->next);
    EXPECT_EQ(first, pm->first);
    EXPECT_EQ(last, pm->last);
    expectConsistent();
}

// In these rows, a projectile goes when its life is below 0, its r, g and b are all 0, its alpha
// is 0, or both its width and height are 0. One nonzero colour channel or dimension keeps it.
INSTANTIATE_TEST_SUITE_P(
    States, ProjectileRemoval,
    ::testing::Values(RemovalCase{{"alive"}, 1, 1, 1, 1, 1, 0.1f, 0.1f, false},
                      RemovalCase{{"life exactly 0 stays"}, 0, 1, 1, 1, 1, 0.1f, 0.1f, false},
                      RemovalCase{{"life below 0"}, -0.001f, 1, 1, 1, 1, 0.1f, 0.1f, true},
                      RemovalCase{{"black"}, 1, 0, 0, 0, 1, 0.1f, 0.1f, true},
                      RemovalCase{{"red only"}, 1, 1, 0, 0, 1, 0.1f, 0.1f, false},
                      RemovalCase{{"transparent"}, 1, 1, 1, 1, 0, 0.1f, 0.1f, true},
                      RemovalCase{{"no size"}, 1, 1, 1, 1, 1, 0, 0, true},
                      RemovalCase{{"no width only"}, 1, 1, 1, 1, 1, 0, 0.1f, false}),
    vtest::CaseName());

TEST_F(ProjectileManagerTest, RemovingTheFirstAndLastKeepsTheListSound)
{
    for (int i = 0; i < 3; ++i)
        pm->add(specOf(ProjectileType::EnemyShot, Vec2(1, 1), Vec2(0, 0)));
    Projectile* middle = pm->first->next;
    // The head and the tail are removed in the same walk, so the middle node becomes both ends.
    pm->first->life = -1;
    pm->last->life = -1;
    pm->update(0.1f);
    EXPECT_EQ(1, pm->count);
    EXPECT_EQ(middle, pm->first);
    EXPECT_EQ(middle, pm->last);
    EXPECT_EQ(nullptr, middle->prev);
    EXPECT_EQ(nullptr, middle->next);
}

TEST_F(ProjectileManagerTest, ClearEmptiesTheList)
{
    for (int i = 0; i < 4; ++i)
        pm->add(specOf(i, Vec2(1, 1), Vec2(0, 0)));
    pm->clear();
    EXPECT_EQ(0, pm->count);
    EXPECT_EQ(nullptr, pm->first);
    EXPECT_EQ(nullptr, pm->last);
    // The list takes new projectiles after clear.
    pm->add(specOf(1, Vec2(1, 1), Vec2(0, 0)));
    EXPECT_EQ(pm->first, pm->last);
    EXPECT_EQ(1, pm->count);
}

class HomingMissileTest : public ProjectileManagerTest {
protected:
    HomingMissile* launch(Vec2 pos, Vec2 vel)
    {
        pm->add(specOf(ProjectileType::HomingMissile, pos, vel));
        // Type 3 builds a HomingMissile, so the last node can be cast to one.
        return static_cast<HomingMissile*>(pm->last);
    }
};

TEST_F(HomingMissileTest, MovesOneUpdateAtLaunchSpeedThenIsHeldToTwoTenthsPerAxis)
{
    HomingMissile* m = launch(Vec2(1, 1), Vec2(0.5f, -0.5f));
    // The move uses the launch velocity, 1 + 0.5 * 0.1 = 1.05, and only then is each axis clamped
    // to 0.2.
    m->update(0.1f);
    EXPECT_FLOAT_EQ(1.05f, m->pos.x);
    EXPECT_FLOAT_EQ(0.95f, m->pos.y);
    EXPECT_EQ(0.2f, m->vel.x);
    EXPECT_EQ(-0.2f, m->vel.y);
}

TEST_F(HomingMissileTest, SteersTowardItsTargetPositiveOnATie)
{
    HomingMissile* m = launch(Vec2(2, 1), Vec2(0, 0));
    struct {
        Vec2 target;
        float fx, fy;
    } cases[] = {
        {Vec2(3, 0.5f), 0.05f, -0.05f},
        {Vec2(1, 1.5f), -0.05f, 0.05f},
        {Vec2(2, 1), 0.05f, 0.05f},  // level on both axes
    };
    // The force is 0.05 on each axis toward the target, positive when the target is level on that
    // axis, and from rest the velocity gains force * 0.1.
    for (auto& c : cases) {
        m->pos = Vec2(2, 1);
        m->vel = Vec2(0, 0);
        m->target = c.target;
        m->update(0.1f);
        EXPECT_EQ(c.fx, m->force.x);
        EXPECT_EQ(c.fy, m->force.y);
        EXPECT_FLOAT_EQ(c.fx * 0.1f, m->vel.x);
        EXPECT_FLOAT_EQ(c.fy * 0.1f, m->vel.y);
    }
}

TEST_F(HomingMissileTest, WithoutATargetKeepsItsLastForceUpToTheSpeedLimit)
{
    HomingMissile* m = launch(Vec2(2, 1), Vec2(0, 0));
    m->target = Vec2(1, 0);
    m->update(0.1f);
    m->target = Vec2(0, 0);  // no enemy left
    // The last steer's force stays. Adding 0.005 per update, it reaches the -0.2 clamp well within
    // 100 updates.
    for (int i = 0; i < 100; ++i)
        m->update(0.1f);
    EXPECT_EQ(-0.05f, m->force.x);
    EXPECT_EQ(-0.05f, m->force.y);
    EXPECT_EQ(-0.2f, m->vel.x);
    EXPECT_EQ(-0.2f, m->vel.y);
}

// Each case pairs a launch velocity with the heading expected in degrees.
struct HeadingCase : vtest::NamedCase {
    Vec2 vel;
    float heading;
};

class MissileHeading : public HomingMissileTest,
                       public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(MissileHeading, PointsAlongTheVelocity)
{
    HomingMissile* m = launch(Vec2(1, 1), GetParam().vel);
    EXPECT_NEAR(GetParam().heading, m->heading(), 1e-3);
}

// Heading turns radians into degrees with 180 / 3.14 per radian, so a right angle reads slightly
// above 90.
const float kRightAngle = static_cast<float>(M_PI / 2 * 180 / 3.14);  // about 90.05

// For a nonzero velocity, the heading is the arctangent of vel.y / vel.x in those degrees, with
// 180 added when vel.x is not positive. For example, up and left gives 180 - 45 * π / 3.14.
INSTANTIATE_TEST_SUITE_P(
    Directions, MissileHeading,
    ::testing::Values(
        HeadingCase{{"right"}, Vec2(0.1f, 0), 0}, HeadingCase{{"left"}, Vec2(-0.1f, 0), 180},
        HeadingCase{{"up and right"}, Vec2(0.1f, 0.1f), static_cast<float>(45 * M_PI / 3.14)},
        HeadingCase{{"up and left"}, Vec2(-0.1f, 0.1f), static_cast<float>(180 - 45 * M_PI / 3.14)},
        // An x speed of exactly 0 counts as not positive: turned round.
        HeadingCase{{"straight up"}, Vec2(0, 0.2f), 180 + kRightAngle},
        HeadingCase{{"straight down"}, Vec2(0, -0.2f), 180 - kRightAngle},
        // At rest: no NaN, only the turn-round.
        HeadingCase{{"at rest"}, Vec2(0, 0), 180}),
    vtest::CaseName());

}  // namespace
