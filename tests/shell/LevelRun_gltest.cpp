// A whole round of the real level, pass by pass through the round loop's own
// steps with every frame drawn, the ship flown and fired by a scripted player.

#include "tests/support/GlFixture.h"

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver/ScriptedPlayer.h"
#include "shell/RoundLoop.h"
#include "tests/support/Cases.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"
#include "world/Red.h"
#include "world/SnakeBoss.h"

namespace {

bool finite(Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool finite(const Particle& p)
{
    return finite(p.pos) && finite(p.vel) && finite(p.force) && std::isfinite(p.angle);
}

// Every list walked from first to last with its links and count checked, and
// the first NaN or infinity in any position, velocity, force or angle of the
// world; "" when there is none.
std::string firstNonFinite(const Game& game)
{
    for (Enemy* e : vtest::walkList(game.enemies.first, game.enemies.last, game.enemies.count)) {
        if (!finite(e->pos) || !finite(e->vel) || !finite(e->force) || !std::isfinite(e->hp))
            return "enemy of kind " + std::to_string(e->kind);
        if (SnakeBoss* s = dynamic_cast<SnakeBoss*>(e)) {
            for (int i = 0; i < s->segmentCount; ++i) {
                if (!finite(s->trail[i]))
                    return "snake trail";
            }
        }
        if (Red* r = dynamic_cast<Red*>(e)) {
            if (!finite(r->pathStart) || !finite(r->pathControl) || !finite(r->pathEnd))
                return "red path";
        }
    }
    for (Projectile* p :
         vtest::walkList(game.projectiles.first, game.projectiles.last, game.projectiles.count)) {
        if (!finite(*p) || !finite(p->target))
            return "projectile";
    }
    for (Particle* p : vtest::walkList(game.effects.first, game.effects.last, game.effects.count)) {
        if (!finite(*p))
            return "effects particle";
    }
    for (Particle* p :
         vtest::walkList(game.asteroids.first, game.asteroids.last, game.asteroids.count)) {
        if (!finite(*p))
            return "asteroid";
    }
    for (Pickup* k : vtest::walkList(game.pickups.first, game.pickups.last, game.pickups.count)) {
        if (!finite(k->pos) || !finite(k->vel))
            return "pickup";
    }
    for (SpawnEvent* s :
         vtest::walkList(game.schedule.first, game.schedule.last, game.schedule.count)) {
        if (!finite(s->pos))
            return "spawn entry";
    }
    const PlayerShip& ship = game.ship;
    if (!finite(ship.pos) || !finite(ship.vel) || !finite(ship.force) ||
        !std::isfinite(ship.cameraOffsetX) || !std::isfinite(ship.cameraOffsetY))
        return "ship";
    return "";
}

// Every frame of the run is drawn, call for call, into a window a
// sixty-fourth the size of the drawing tests' one: showing some 15,000 frames
// of full size would keep the X server the tests share busy copying pixels.
class LevelRun : public vtest::SmallWindowGlTest {
protected:
    void TearDown() override { vtest::releaseAllKeys(); }

    vtest::WorkingDirectoryKept startDir;
};

// The round starts as the title screen leaves it; the title itself waits for
// a key and shows nothing of the level, so the run begins at the round's
// set-up. Built in the game directory: every picture, sample and the music
// are the game's own.
TEST_F(LevelRun, TheScriptedPlayerPlaysTheWholeLevelToTheEndOfItsCountdown)
{
    ASSERT_EQ(0, chdir(VEXMOOR_GAME_DIR));
    vtest::clearMessages();
    vtest::TestGame game;
    EXPECT_EQ(std::vector<std::string>(), vtest::messages());
    // Any seed plays the level to its end; this one's flight reaches the
    // last enemies sooner than most, which keeps the run short.
    drive::ScriptedPlayer player(3);
    setUpRound(game);

    int pass = 0;
    int spawned = 0;
    int scriptDoneIn = 0;
    int levelClearIn = 0;
    AfterPass next = AfterPass::NextPass;
    while (next == AfterPass::NextPass) {
        ++pass;
        ASSERT_LT(pass, 40000) << "the level was never cleared";
        player.pressKeys();
        // Kept alive by the test: the scripted player dodges nothing, and a
        // dead ship would end the round long before the level does.
        game.ship.life = 100;
        runPass(game);

        // A new enemy is one whose warm-up has not yet begun: it was made
        // after the enemies' update, by the schedule.
        for (Enemy* e = game.enemies.first; e != nullptr; e = e->next)
            spawned += e->delay == 9.0f;
        if (scriptDoneIn == 0 && game.schedule.count == 0)
            scriptDoneIn = pass;
        if (levelClearIn == 0 && game.schedule.count == 0 && game.enemies.count == 0)
            levelClearIn = pass;

        const std::string bad = firstNonFinite(game);
        ASSERT_EQ("", bad) << "in pass " << pass;
        next = afterPass();
    }
    player.releaseKeys();

    // The level clock reaches the last entry's time 205 in pass 10250; the
    // snake pair makes 173 enemies of 172 entries; every one of them died,
    // and the round ended 200 passes after the pass that cleared the level.
    EXPECT_EQ(10250, scriptDoneIn);
    EXPECT_EQ(173, spawned);
    EXPECT_EQ(AfterPass::NextRound, next);
    ASSERT_GT(levelClearIn, 0);
    EXPECT_EQ(levelClearIn + 200, pass);
    EXPECT_GT(game.ship.score, 0);
    EXPECT_EQ(500u, vtest::walkList(game.stars.first, game.stars.last, game.stars.count).size());
}

}  // namespace
