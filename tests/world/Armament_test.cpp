/*
 * Tests the ship's armament through a headless TestGame world: the fan of projectiles each power
 * level fires to either side, the values each projectile carries, the cadence of a held fire key
 * and its sound cues, and how cooldowns and out-of-range power behave. Each test gets a new world
 * from the fixture, sets power, cooldowns or keys on `world->ship.armament`, then either calls
 * `fire` and `update` directly or drives the ship through `updateShipOnly` and `handleInput`.
 * Results are read back from the world's projectile list, where type 1 marks blaster shots and
 * type 3 missiles, and from `world->cues`.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <cmath>
#include <vector>

#include "tests/support/NamedCase.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

class ArmamentTest : public ::testing::Test {
protected:
    // Keys are released before the world is built so that no key still held from an earlier test
    // reaches the new ship, and messages are cleared after it is built so each test starts with
    // none.
    void SetUp() override
    {
        vtest::initAllegroHeadless();
        vtest::releaseAllKeys();
        world.reset(new vtest::TestGame());
        vtest::clearMessages();
    }
    // Keys are released again because some tests hold a fire key, and the Allegro key state would
    // otherwise carry into the next test.
    void TearDown() override
    {
        vtest::releaseAllKeys();
        world.reset();
    }

    Armament& armament() { return world->ship.armament; }

    // The angles of the projectiles of one type, in list order.
    std::vector<float> anglesOf(float type)
    {
        std::vector<float> angles;
        for (Projectile* p : world->projectileList()) {
            if (p->type == type)
                angles.push_back(p->angle);
        }
        return angles;
    }

    // Counts only the projectiles of one type, unlike `projectiles.count`, which counts every
    // projectile in the list.
    int countOf(float type) { return static_cast<int>(anglesOf(type).size()); }

    // Replaced in every SetUp and dropped in TearDown, so tests never share a world.
    std::unique_ptr<vtest::TestGame> world;
};

// `facing` is 1 for right and anything else for left. The angle lists are expected in list order,
// and `launcherCooldown` is the launcher's cooldown right after the volley.
struct FanCase : vtest::NamedCase {
    int power;
    int facing;
    std::vector<float> missiles;
    std::vector<float> shots;
    float launcherCooldown;
};

class ArmamentFans : public ArmamentTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(ArmamentFans, FireTheFanOfTheLevelAndRestartTheCooldowns)
{
    const FanCase& c = GetParam();
    armament().power = c.power;
    // Fires from (2, 1), so the loop below can check that every projectile starts exactly at that
    // point.
    armament().fire(Vec2(2, 1), c.facing, &world->projectiles);

    EXPECT_EQ(c.missiles, anglesOf(3.0f));
    EXPECT_EQ(c.shots, anglesOf(1.0f));
    // Missiles are added before shots.
    ASSERT_FALSE(world->projectileList().empty());
    EXPECT_EQ(3.0f, world->projectileList().front()->type);

    // The blaster restarts at 1 at every level, while the launcher restarts at 3 below power 500
    // and at 2 at 500.
    EXPECT_EQ(c.launcherCooldown, armament().missileLauncher.cooldown);
    EXPECT_EQ(1.0f, armament().blaster.cooldown);

    // Every projectile leaves the ship's centre at 0.5 along its own angle,
    // turned into radians with pi taken as 3.14: off by up to 0.0008 from
    // the true direction at the wide angles, well beyond the tolerance.
    for (Projectile* p : world->projectileList()) {
        double a = p->angle * 3.14 / 180.0;
        EXPECT_NEAR(std::cos(a) * 0.5, p->vel.x, 1e-6) << "angle " << p->angle;
        EXPECT_NEAR(std::sin(a) * 0.5, p->vel.y, 1e-6) << "angle " << p->angle;
        EXPECT_EQ(2.0f, p->pos.x);
        EXPECT_EQ(1.0f, p->pos.y);
    }
}

// The level is power / 100, so 99 still fires level 0 and 499 fires level 4. Facing left turns
// each angle a into 180 - a with the sign kept. For example, at power 100 the missiles at 20 and
// -20 become 160 and -160, and the shots at 2 and -2 become 178 and -178.
INSTANTIATE_TEST_SUITE_P(
    LevelsAndFacings, ArmamentFans,
    ::testing::Values(
        FanCase{{"power 0 facing right"}, 0, 1, {0}, {0}, 3.0f},
        FanCase{{"power 99 facing left"}, 99, -1, {180}, {180}, 3.0f},
        FanCase{{"power 100 facing right"}, 100, 1, {20, -20}, {2, -2}, 3.0f},
        FanCase{{"power 100 facing left"}, 100, -1, {160, -160}, {178, -178}, 3.0f},
        // Levels 2 and 3 double the blaster's centre shot.
        FanCase{{"power 200 facing right"}, 200, 1, {0, 20, -20}, {0, 0, 5, -5}, 3.0f},
        FanCase{{"power 200 facing left"}, 200, -1, {180, 160, -160}, {180, 180, 175, -175}, 3.0f},
        FanCase{
            {"power 300 facing right"}, 300, 1, {10, -10, 20, -20}, {0, 0, 5, -5, 150, -150}, 3.0f},
        FanCase{{"power 300 facing left"},
                300,
                -1,
                {170, -170, 160, -160},
                {180, 180, 175, -175, 30, -30},
                3.0f},
        FanCase{{"power 400 facing right"},
                400,
                1,
                {0, 90, -90, 30, -30},
                {0, 5, -5, 150, -150, 120, -120},
                3.0f},
        FanCase{{"power 499 facing left"},
                499,
                -1,
                {180, 90, -90, 150, -150},
                {180, 175, -175, 30, -30, 60, -60},
                3.0f},
        FanCase{{"power 500 facing right"},
                500,
                1,
                {0, 90, -90, 30, -30},
                {0, 5, -5, 150, -150, 120, -120, 30, -30},
                2.0f},
        // The level-5 blaster's last pair does not mirror: 120/-120, not 150/-150.
        FanCase{{"power 500 facing left"},
                500,
                -1,
                {180, 90, -90, 150, -150},
                {180, 175, -175, 30, -30, 60, -60, 120, -120},
                2.0f},
        // Any facing but 1 counts as left.
        FanCase{{"power 100 facing 0 counts as left"}, 100, 0, {160, -160}, {178, -178}, 3.0f}),
    vtest::CaseName());

// At the world's starting power the volley is exactly one missile followed by one shot, so list[0]
// and list[1] are those two.
TEST_F(ArmamentTest, ShotsAndMissilesCarryTheirGunsValues)
{
    armament().fire(Vec2(1, 1), 1, &world->projectiles);
    std::vector<Projectile*> list = world->projectileList();
    ASSERT_EQ(2u, list.size());

    Projectile* missile = list[0];
    EXPECT_NE(nullptr, dynamic_cast<HomingMissile*>(missile));
    EXPECT_EQ(20.0f, missile->damage);
    EXPECT_EQ(20.0f, missile->life);
    EXPECT_EQ(0.08f, missile->width);
    EXPECT_EQ(0.08f, missile->height);
    EXPECT_EQ(3, missile->frame);
    EXPECT_EQ(1, missile->hurtsEnemies);
    EXPECT_EQ(0, missile->hurtsPlayer);

    Projectile* shot = list[1];
    EXPECT_EQ(nullptr, dynamic_cast<HomingMissile*>(shot));
    EXPECT_EQ(nullptr, dynamic_cast<EnemyShot*>(shot));
    EXPECT_EQ(30.0f, shot->damage);
    EXPECT_EQ(5.0f, shot->life);
    EXPECT_EQ(0.1f, shot->width);
    EXPECT_EQ(0, shot->frame);
    EXPECT_EQ(1, shot->hurtsEnemies);

    // Both kinds share these defaults, with no force or width change applied at launch.
    for (Projectile* p : list) {
        EXPECT_EQ(1.0f, p->decay);
        EXPECT_EQ(1.0f, p->mass);
        EXPECT_EQ(1.0f, p->r);
        EXPECT_EQ(1.0f, p->a);
        EXPECT_EQ(0.0f, p->widthDelta);
        EXPECT_EQ(0.0f, p->force.x);
        EXPECT_EQ(0.0f, p->force.y);
    }
}

struct CadenceCase : vtest::NamedCase {
    int power;
    // The number of ship passes between missiles while the key is held.
    int launcherPeriod;
};

class ArmamentCadence : public ArmamentTest, public ::testing::WithParamInterface<CadenceCase> {};

// The fire key held through the ship's own passes: the 0.1 step in single
// precision decides the period.
TEST_P(ArmamentCadence, HeldFireKeyFiresEachGunOnItsPeriodWithItsCue)
{
    const CadenceCase& c = GetParam();
    world->ship.pos = Vec2(1, 1);
    armament().power = c.power;
    vtest::setKey(KEY_SPACE, true);

    std::vector<int> shotPasses, missilePasses;
    // Over 100 passes the blaster, restarted at 1.0, fires on passes 0, 10, 20 and so on. The
    // launcher fires every 31 passes from 3.0 and every 20 from 2.0, as the cases list.
    for (int pass = 0; pass < 100; ++pass) {
        // Cues and projectiles are cleared on every pass, so what is seen afterwards is only what
        // that one pass fired.
        world->cues.clear();
        world->updateShipOnly();
        bool shot = countOf(1.0f) > 0;
        bool missile = countOf(3.0f) > 0;
        if (shot)
            shotPasses.push_back(pass);
        if (missile)
            missilePasses.push_back(pass);

        // The missile cue comes before the shot cue, in the same order the projectiles are added.
        std::vector<int> expectedCues;
        if (missile)
            expectedCues.push_back(SoundCue::Missile);
        if (shot)
            expectedCues.push_back(SoundCue::PlayerShot);
        EXPECT_EQ(expectedCues, world->cues) << "pass " << pass;
        world->projectiles.clear();
    }

    std::vector<int> expectedShots, expectedMissiles;
    for (int pass = 0; pass < 100; pass += 10)
        expectedShots.push_back(pass);
    for (int pass = 0; pass < 100; pass += c.launcherPeriod)
        expectedMissiles.push_back(pass);
    EXPECT_EQ(expectedShots, shotPasses);
    EXPECT_EQ(expectedMissiles, missilePasses);
}

INSTANTIATE_TEST_SUITE_P(Levels, ArmamentCadence,
                         ::testing::Values(CadenceCase{{"power 0"}, 0, 31},
                                           CadenceCase{{"power 499"}, 499, 31},
                                           CadenceCase{{"power 500"}, 500, 20}),
                         vtest::CaseName());

TEST_F(ArmamentTest, ASecondFireKeyInTheSameUpdateFiresNothingAndPlaysNoCue)
{
    world->ship.pos = Vec2(1, 1);
    vtest::setKey(KEY_LCONTROL, true);
    vtest::setKey(KEY_Z, true);
    for (int power = 0; power <= 500; power += 100) {
        world->projectiles.clear();
        armament().power = power;
        // Both cooldowns are zeroed, so the first call fires at every level.
        armament().blaster.cooldown = 0;
        armament().missileLauncher.cooldown = 0;
        armament().fire(Vec2(1, 1), 1, &world->projectiles);
        int afterFirst = world->projectiles.count;
        world->cues.clear();

        // The first call has just restarted both cooldowns, so this second call must add no
        // projectiles and play no cue.
        armament().fire(Vec2(1, 1), 1, &world->projectiles);
        EXPECT_EQ(afterFirst, world->projectiles.count) << "power " << power;
        EXPECT_TRUE(world->cues.empty()) << "power " << power;
    }

    // Through the ship: two held keys, one volley and one pair of cues.
    world->projectiles.clear();
    armament().power = 0;
    armament().blaster.cooldown = 0;
    armament().missileLauncher.cooldown = 0;
    world->cues.clear();
    // Both LCONTROL and Z are held, yet at power 0 the ship fires only one missile and one shot.
    world->ship.handleInput();
    EXPECT_EQ(2, world->projectiles.count);
    EXPECT_EQ((std::vector<int>{SoundCue::Missile, SoundCue::PlayerShot}), world->cues);
}

TEST_F(ArmamentTest, PowerAboveFiveHundredFiresLevelFiveUntilTheNextUpdateClampsIt)
{
    armament().power = 505;  // a pickup since the last update
    armament().fire(Vec2(1, 1), 1, &world->projectiles);
    // Matches the power 500 fan, with 9 shots, 5 missiles and a launcher cooldown of 2.
    EXPECT_EQ(9, countOf(1.0f));
    EXPECT_EQ(5, countOf(3.0f));
    EXPECT_EQ(2.0f, armament().missileLauncher.cooldown);

    // Only `update` brings power back down to the 500 cap, and 505 becomes exactly 500.
    armament().update(0.1f);
    EXPECT_EQ(500, armament().power);
}

TEST_F(ArmamentTest, BeyondTheTopLevelNoFanLeavesTheLauncherReadyAndSounding)
{
    armament().power = 600;
    for (int call = 0; call < 2; ++call) {
        world->cues.clear();
        armament().fire(Vec2(1, 1), 1, &world->projectiles);
        EXPECT_EQ(0, world->projectiles.count);
        // With no fan at this level, the launcher's cooldown is never restarted, so it stays at 0
        // and is ready on every call. The blaster is restarted to 1 even though it fires nothing.
        EXPECT_EQ(0.0f, armament().missileLauncher.cooldown);
        EXPECT_EQ(1.0f, armament().blaster.cooldown);
    }
    // Second call: the blaster is cooling, the launcher still sounds.
    EXPECT_EQ((std::vector<int>{SoundCue::Missile}), world->cues);
}

TEST_F(ArmamentTest, OnlyACooldownOfExactlyZeroFiresAndSounds)
{
    // Even a tiny positive cooldown blocks firing, so neither gun fires and neither sounds.
    armament().blaster.cooldown = 1e-7f;
    armament().missileLauncher.cooldown = 1e-7f;
    armament().fire(Vec2(1, 1), 1, &world->projectiles);
    EXPECT_EQ(0, world->projectiles.count);
    EXPECT_TRUE(world->cues.empty());

    armament().update(0.1f);  // runs both down to exactly 0, not below
    EXPECT_EQ(0.0f, armament().blaster.cooldown);
    EXPECT_EQ(0.0f, armament().missileLauncher.cooldown);
    armament().fire(Vec2(1, 1), 1, &world->projectiles);
    EXPECT_EQ(2, world->projectiles.count);
    EXPECT_EQ((std::vector<int>{SoundCue::Missile, SoundCue::PlayerShot}), world->cues);
}

TEST_F(ArmamentTest, TickCooldownStopsAtZero)
{
    // Three steps of 0.1 would take 0.25 below zero, so the last two checks show the cooldown
    // clamps at 0 and stays there.
    Blaster gun;
    gun.cooldown = 0.25f;
    gun.tickCooldown(0.1f);
    EXPECT_EQ(0.25f - 0.1f, gun.cooldown);
    gun.tickCooldown(0.1f);
    gun.tickCooldown(0.1f);
    EXPECT_EQ(0.0f, gun.cooldown);
    gun.tickCooldown(0.1f);
    EXPECT_EQ(0.0f, gun.cooldown);
}

}  // namespace
