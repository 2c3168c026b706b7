// The game's objects as main has them before the first title screen: built in
// order, wired, seeded, and laid out so that they are destroyed in reverse.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/Game.h"
#include "tests/support/Cases.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/Crawler.h"

namespace {

// A game built the way main builds it, in the tests' working directory,
// where no picture, sample or music file is found.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vtest::clearMessages();
        game.reset(new Game());
    }

    vtest::LibrariesStarted libraries;
    std::unique_ptr<Game> game;
};

TEST_F(GameTest, BuildsItsObjectsInOrderAndReportsEachMissingFileAsItGoes)
{
    // Each object's loads report their failures in its own words, so the
    // messages follow the order in which the objects are built: the ship, the
    // effects list, the asteroid field, the projectiles, the enemies' six
    // sheets, the background's four pictures, the pickups, the explosion
    // samples and the title picture. The music says nothing.
    const std::vector<std::string> expected = {
        "Error Loading Bitmap: ./Ships/Ship.bmp",
        "Error Loading Bitmap: ./Particles/Particles.bmp",
        "Error Loading Bitmap!",
        "./Asteroids/Asteroid.bmp",
        "Error Loading Bitmap: ./Projectiles/Bullets.bmp",
        "Error Loading Bitmap: ./enemies/crawler.bmp",
        "Error Loading Bitmap: ./enemies/spaceflyer.bmp",
        "Error Loading Bitmap: ./enemies/UFO.bmp",
        "Error Loading Bitmap: ./enemies/red.bmp",
        "Error Loading Bitmap: ./enemies/starmine.bmp",
        "Error Loading Bitmap: ./enemies/snakeboss.bmp",
        "Error Loading Bitmap!",
        "./Background/nebula2000.bmp",
        "Error Loading Bitmap!",
        "./Background/earthfar.bmp",
        "Error Loading Bitmap!",
        "./Background/earthnear.bmp",
        "Error Loading Bitmap!",
        "./Background/bg_level_small.bmp",
        "Error Loading Bitmap: ./pickups/pickups.bmp",
        "Can't find ./sfx/explode1.wav",
        "Can't find ./sfx/explode2.wav",
        "Can't find ./sfx/explode3.wav",
        "Can't find ./sfx/explode4.wav",
        "Error Loading Bitmap!",
        "title/title.bmp",
    };
    EXPECT_EQ(expected, vtest::messages());
    EXPECT_EQ(nullptr, g_music);
}

// Members are built in the order they are declared and destroyed in the
// reverse of it, and the language lays members out in that same order. So
// addresses rising through the construction order, with each set-up step in
// its place between the objects, mean construction in exactly this order and
// destruction in exactly the reverse: the title screen first, the pointer
// block last.
TEST_F(GameTest, ObjectsAndSetUpStepsLieInConstructionOrderSoDestructionRunsInReverse)
{
    const Game& g = *game;
    const std::vector<std::pair<const char*, const void*>> order = {
        {"1 GameObjects", &g.objects},
        {"2 StarField", &g.stars},
        {"3 PlayerShip", &g.ship},
        {"4 effects ParticleList", &g.effects},
        {"5 AsteroidField", &g.asteroids},
        {"6 ProjectileManager", &g.projectiles},
        {"7 EnemyManager", &g.enemies},
        {"8 Bounds", &g.bounds},
        {"world sized", &g.worldSized},
        {"9 CollisionSystem", &g.collisions},
        {"10 Radar", &g.radar},
        {"wired, seeded, placed", &g.wired},
        {"11 OutlinedText", &g.hudText},
        {"12 Background", &g.background},
        {"background set up", &g.backgroundSet},
        {"13 SpawnSchedule", &g.schedule},
        {"schedule wired", &g.scheduleSet},
        {"14 HomingTargeter", &g.targeter},
        {"targeter wired, music loaded", &g.targeterSet},
        {"15 PickupList", &g.pickups},
        {"pickups wired", &g.pickupsSet},
        {"16 SoundBank", &g.sounds},
        {"sounds wired", &g.soundsSet},
        {"17 TitleScreen", &g.title},
    };
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_LT(order[i - 1].second, order[i].second)
            << order[i - 1].first << " is not built before " << order[i].first;
    }
}

// One pointer written by the wiring: where it is read, and the one object of
// its kind it has to point at.
struct WiringCase : vtest::NamedCase {
    const void* (*field)(const Game&);
    const void* (*object)(const Game&);
};

#define READ(expression) [](const Game& g) -> const void* { return expression; }

class GameWiring : public GameTest, public ::testing::WithParamInterface<WiringCase> {};

TEST_P(GameWiring, PointsAtTheOneObjectOfItsKind)
{
    const WiringCase& c = GetParam();
    ASSERT_NE(nullptr, c.field(*game));
    EXPECT_EQ(c.object(*game), c.field(*game));
}

INSTANTIATE_TEST_SUITE_P(
    TheTwentyEightPointers, GameWiring,
    ::testing::Values(
        WiringCase{{"01 radar enemies"}, READ(g.radar.enemies), READ(&g.enemies)},
        WiringCase{{"02 radar bounds"}, READ(g.radar.bounds), READ(&g.bounds)},
        WiringCase{{"03 radar player"}, READ(g.radar.player), READ(&g.ship)},
        WiringCase{{"04 ship bounds"}, READ(g.ship.bounds), READ(&g.bounds)},
        WiringCase{{"05 asteroid field bounds"}, READ(g.asteroids.bounds), READ(&g.bounds)},
        WiringCase{{"06 star field bounds"}, READ(g.stars.bounds), READ(&g.bounds)},
        WiringCase{{"07 effects list bounds"}, READ(g.effects.bounds), READ(&g.bounds)},
        WiringCase{{"08 projectile manager bounds"}, READ(g.projectiles.bounds), READ(&g.bounds)},
        WiringCase{{"09 enemy manager bounds"}, READ(g.enemies.bounds), READ(&g.bounds)},
        WiringCase{{"10 ship projectiles"}, READ(g.ship.projectiles), READ(&g.projectiles)},
        WiringCase{{"11 ship particles"}, READ(g.ship.particles), READ(&g.effects)},
        WiringCase{{"12 enemy manager target"}, READ(g.enemies.target), READ(&g.ship.pos)},
        WiringCase{{"13 collision system projectiles"},
                   READ(g.collisions.projectiles),
                   READ(&g.projectiles)},
        WiringCase{{"14 collision system enemies"}, READ(g.collisions.enemies), READ(&g.enemies)},
        WiringCase{{"15 collision system player"}, READ(g.collisions.player), READ(&g.ship)},
        WiringCase{
            {"16 collision system particles"}, READ(g.collisions.particles), READ(&g.effects)},
        WiringCase{{"17 enemy manager particles"}, READ(g.enemies.particles), READ(&g.effects)},
        WiringCase{
            {"18 enemy manager projectiles"}, READ(g.enemies.projectiles), READ(&g.projectiles)},
        WiringCase{{"19 background bounds"}, READ(g.background.bounds), READ(&g.bounds)},
        WiringCase{{"20 spawn schedule enemies"}, READ(g.schedule.enemies), READ(&g.enemies)},
        WiringCase{
            {"21 homing targeter projectiles"}, READ(g.targeter.projectiles), READ(&g.projectiles)},
        WiringCase{{"22 homing targeter enemies"}, READ(g.targeter.enemies), READ(&g.enemies)},
        WiringCase{{"23 pickup list particles"}, READ(g.pickups.particles), READ(&g.effects)},
        WiringCase{{"24 enemy manager pickups"}, READ(g.enemies.pickups), READ(&g.pickups)},
        WiringCase{{"25 collision system pickups"}, READ(g.collisions.pickups), READ(&g.pickups)},
        WiringCase{{"26 enemy manager sounds"}, READ(g.enemies.sounds), READ(&g.sounds)},
        WiringCase{{"27 collision system sounds"}, READ(g.collisions.sounds), READ(&g.sounds)},
        WiringCase{{"28 armament sounds"}, READ(g.ship.armament.sounds), READ(&g.sounds)}),
    vtest::CaseName());

#undef READ

TEST_F(GameTest, EnemiesChaseWhereTheShipIsNowNotWhereItWas)
{
    game->enemies.spawn(EnemyKind::Crawler, 4.0f, 1.0f);
    Enemy* crawler = game->enemies.last;
    crawler->delay = 0.0f;

    // The ship moves after the crawler was made; the crawler steers toward
    // the new place at once: up and to the right, then down and to the left.
    game->ship.pos = Vec2(5.0f, 1.5f);
    game->enemies.update(0.1f);
    EXPECT_EQ(0.1f, crawler->force.x);
    EXPECT_EQ(0.1f, crawler->force.y);

    game->ship.pos = Vec2(3.0f, 0.5f);
    game->enemies.update(0.1f);
    EXPECT_EQ(-0.1f, crawler->force.x);
    EXPECT_EQ(-0.1f, crawler->force.y);
}

TEST_F(GameTest, BeforeTheFirstTitleTheWorldIsSeededAndPlaced)
{
    EXPECT_EQ(8.33f, game->bounds.width);
    EXPECT_EQ(2.0f, game->bounds.height);
    EXPECT_EQ(0, game->bounds.wrapX);

    EXPECT_EQ(500u, vtest::walkList(game->stars.first, game->stars.last, game->stars.count).size());
    EXPECT_EQ(
        50u,
        vtest::walkList(game->asteroids.first, game->asteroids.last, game->asteroids.count).size());

    EXPECT_EQ(1.0f, game->ship.pos.x);
    EXPECT_EQ(1.0f, game->ship.pos.y);

    // The radar box, 0.4165 by 0.1 on screen, sits 0.05 inside the view's
    // top right corner (the view reaches 1.335 and 1).
    EXPECT_NEAR(1.285, game->radar.centre.x + 0.20825, 1e-5);
    EXPECT_NEAR(0.95, game->radar.centre.y + 0.05, 1e-5);

    const float thresholds[4] = {30.0f, 60.0f, 90.0f, 120.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(thresholds[i], game->background.thresholds[i]) << "threshold " << i;

    // Nothing of a round is there yet.
    EXPECT_EQ(0, game->enemies.count);
    EXPECT_EQ(0, game->projectiles.count);
    EXPECT_EQ(0, game->effects.count);
    EXPECT_EQ(0, game->pickups.count);
    EXPECT_EQ(0, game->schedule.count);
}

// The stars and then the asteroids take the start of the rand sequence, so
// every random choice of the game follows from the same place. Fields seeded
// on their own from the start of the sequence must come out the same.
TEST(GameSeeding, StarsTakeTheFirst1500RandValuesAndAsteroidsTheNext300)
{
    vtest::LibrariesStarted libraries;
    std::unique_ptr<Game> game;
    EXPECT_EQ(1800, vtest::randValuesTakenBy([&] { game.reset(new Game()); }));

    vtest::restartRand();
    StarField stars;
    stars.bounds = &game->bounds;
    stars.addStars(500);
    AsteroidField asteroids;
    asteroids.bounds = &game->bounds;
    asteroids.spawn(50);

    const std::vector<Star*> built =
        vtest::walkList(game->stars.first, game->stars.last, game->stars.count);
    const std::vector<Star*> alone = vtest::walkList(stars.first, stars.last, stars.count);
    ASSERT_EQ(alone.size(), built.size());
    for (size_t i = 0; i < built.size(); ++i) {
        ASSERT_EQ(alone[i]->x, built[i]->x) << "star " << i;
        ASSERT_EQ(alone[i]->y, built[i]->y) << "star " << i;
        ASSERT_EQ(alone[i]->brightness[0], built[i]->brightness[0]) << "star " << i;
    }

    const std::vector<Particle*> drifting =
        vtest::walkList(game->asteroids.first, game->asteroids.last, game->asteroids.count);
    const std::vector<Particle*> reference =
        vtest::walkList(asteroids.first, asteroids.last, asteroids.count);
    ASSERT_EQ(reference.size(), drifting.size());
    for (size_t i = 0; i < drifting.size(); ++i) {
        ASSERT_EQ(reference[i]->pos.x, drifting[i]->pos.x) << "asteroid " << i;
        ASSERT_EQ(reference[i]->pos.y, drifting[i]->pos.y) << "asteroid " << i;
        ASSERT_EQ(reference[i]->vel.x, drifting[i]->vel.x) << "asteroid " << i;
        ASSERT_EQ(reference[i]->width, drifting[i]->width) << "asteroid " << i;
        ASSERT_EQ(reference[i]->spin, drifting[i]->spin) << "asteroid " << i;
    }
}

}  // namespace
