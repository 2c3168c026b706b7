// The round's set-up and the decision after each pass, which need no screen.

#include <gtest/gtest.h>

#include <allegro.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "driver/ThreadClock.h"
#include "shell/QuitRequest.h"
#include "shell/RoundLoop.h"
#include "tests/support/Cases.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(RoundSetUp, ResetsTheRoundAndKeepsWhatCarriesOverFromTheLastOne)
{
    vtest::TestGame game;
    PlayerShip& ship = game.ship;

    // The end of a round: a dead ship somewhere with a score, moving and
    // facing left, weapons cooling, every list of the round holding
    // something, the clock late and the radar moved.
    ship.life = -7;
    ship.pos = Vec2(6.0f, 0.4f);
    ship.score = 4321;
    ship.vel = Vec2(0.05f, -0.02f);
    ship.force = Vec2(0.15f, 0.0f);
    ship.facing = -1;
    ship.cameraOffsetX = 0.3f;
    ship.cameraOffsetY = -0.1f;
    ship.armament.power = 350;
    ship.armament.blaster.cooldown = 0.4f;
    ship.armament.missileLauncher.cooldown = 1.7f;
    game.enemies.spawn(EnemyKind::Ufo, 3.0f, 1.0f);
    game.projectiles.add(projectileSpec(ProjectileType::PlayerShot, 30, Vec2(2, 1), Vec2(0.5f, 0),
                                        5, 0.1f, 0.1f, 0));
    game.pickups.add(0, 2.0f, 1.0f, 100);
    game.schedule.add(EnemyKind::Red, Vec2(1, 1), 300.0f);
    game.schedule.clock = 150.0f;
    game.radar.place(0.0f, 0.0f);
    g_endCountdown = -0.004f;
    ASSERT_GT(game.effects.count, 0);  // the Ufo's warp-in
    const Vec2 radarCentre = game.radar.centre;
    Particle* const firstAsteroid = game.asteroids.first;
    const Vec2 asteroidAt = firstAsteroid->pos;
    const int asteroids = game.asteroids.count;

    setUpRound(game);

    EXPECT_EQ(100, ship.life);
    EXPECT_EQ(1.0f, ship.pos.x);
    EXPECT_EQ(1.0f, ship.pos.y);
    EXPECT_EQ(0.0f, game.schedule.clock);
    EXPECT_EQ(0, ship.armament.power);
    EXPECT_EQ(1.0f, g_endCountdown);
    EXPECT_EQ(nullptr, g_musicPlayer) << "no module, no music";

    // The round's lists are emptied and the schedule holds the level script
    // alone, from its first entry to its last.
    EXPECT_TRUE(vtest::walkList(game.enemies.first, game.enemies.last, game.enemies.count).empty());
    EXPECT_TRUE(
        vtest::walkList(game.projectiles.first, game.projectiles.last, game.projectiles.count)
            .empty());
    EXPECT_TRUE(vtest::walkList(game.effects.first, game.effects.last, game.effects.count).empty());
    EXPECT_TRUE(vtest::walkList(game.pickups.first, game.pickups.last, game.pickups.count).empty());
    const std::vector<SpawnEvent*> script =
        vtest::walkList(game.schedule.first, game.schedule.last, game.schedule.count);
    ASSERT_EQ(172u, script.size());
    EXPECT_EQ(EnemyKind::SpaceFlyer, script.front()->kind);
    EXPECT_EQ(0.0f, script.front()->time);
    EXPECT_EQ(EnemyKind::Red, script.back()->kind);
    EXPECT_EQ(205.0f, script.back()->time);

    // What carries over.
    EXPECT_EQ(4321, ship.score);
    EXPECT_EQ(0.05f, ship.vel.x);
    EXPECT_EQ(-0.02f, ship.vel.y);
    EXPECT_EQ(0.15f, ship.force.x);
    EXPECT_EQ(-1, ship.facing);
    EXPECT_EQ(0.3f, ship.cameraOffsetX);
    EXPECT_EQ(-0.1f, ship.cameraOffsetY);
    EXPECT_EQ(0.4f, ship.armament.blaster.cooldown);
    EXPECT_EQ(1.7f, ship.armament.missileLauncher.cooldown);
    EXPECT_EQ(radarCentre.x, game.radar.centre.x);
    EXPECT_EQ(radarCentre.y, game.radar.centre.y);
    EXPECT_EQ(asteroids, game.asteroids.count);
    EXPECT_EQ(firstAsteroid, game.asteroids.first);
    EXPECT_EQ(asteroidAt.x, firstAsteroid->pos.x);
    EXPECT_EQ(500, game.stars.count);
    EXPECT_TRUE(game.cues.empty());
}

struct AfterPassCase : vtest::NamedCase {
    float countdown;
    bool escape;
    AfterPass next;
    bool quitAsked = false;  // a signal or the close button came during the pass
};

class AfterAPass : public ::testing::TestWithParam<AfterPassCase> {
protected:
    void TearDown() override
    {
        vtest::releaseAllKeys();
        clearQuitRequest();
    }
};

TEST_P(AfterAPass, EscapeQuitsAndARunOutCountdownEndsTheRound)
{
    const AfterPassCase& c = GetParam();
    vtest::releaseAllKeys();
    clearQuitRequest();
    vtest::setKey(KEY_ESC, c.escape);
    if (c.quitAsked)
        onCloseButton();
    g_endCountdown = c.countdown;
    EXPECT_EQ(c.next, afterPass());
}

INSTANTIATE_TEST_SUITE_P(
    CountdownAndEscape, AfterAPass,
    ::testing::Values(
        AfterPassCase{{"countdown running"}, 0.5f, false, AfterPass::NextPass},
        AfterPassCase{{"countdown a hair above 0"}, 1e-7f, false, AfterPass::NextPass},
        AfterPassCase{{"countdown at 0 ends the round"}, 0.0f, false, AfterPass::NextRound},
        AfterPassCase{{"countdown below 0 ends the round"}, -0.004f, false, AfterPass::NextRound},
        AfterPassCase{{"Escape while the countdown runs quits"}, 0.5f, true, AfterPass::Quit},
        // Not the title screen of a next round: the game ends.
        AfterPassCase{{"Escape as the countdown runs out quits"}, -0.004f, true, AfterPass::Quit},
        // The same exit as Escape's, whatever the countdown.
        AfterPassCase{{"a quit asked for while the countdown runs quits"},
                      0.5f,
                      false,
                      AfterPass::Quit,
                      true},
        AfterPassCase{{"a quit asked for as the countdown runs out quits"},
                      -0.004f,
                      false,
                      AfterPass::Quit,
                      true}),
    vtest::CaseName());

TEST(KeyAWait, AQuitAskedWhileAIsHeldEndsTheWaitWithoutTheSwarm)
{
    vtest::TestGame game;
    vtest::releaseAllKeys();
    clearQuitRequest();
    vtest::setKey(KEY_A, true);

    // The close button, from another thread as Allegro calls it, once the
    // wait has spun for 50 ms of its own time. Should the wait not end on it,
    // A is let go after a few seconds, so that the test fails instead of
    // hanging.
    std::atomic<bool> waitEnded(false), waited(false);
    const drive::ThreadCpuClock waitingThread;
    std::thread closer([&waitEnded, &waited, &waitingThread] {
        waited = waitingThread.waitUntilSpent(0.05);
        onCloseButton();
        for (int i = 0; i < 100 && !waitEnded; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        vtest::setKey(KEY_A, false);
    });
    readDebugKeys(game);
    const bool aStillHeld = key[KEY_A] != 0;
    waitEnded = true;
    closer.join();

    EXPECT_TRUE(waited) << "there was no wait while A was held";
    EXPECT_TRUE(aStillHeld) << "the wait went on until A was let go";
    EXPECT_EQ(0, game.enemies.count) << "no Ufos after a quit";
    vtest::releaseAllKeys();
    clearQuitRequest();
}

}  // namespace
