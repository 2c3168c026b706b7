#include "shell/RoundLoop.h"

#include <allegro.h>
#include <alleggl.h>

#include <chrono>
#include <cstdlib>

#include "shell/Game.h"
#include "shell/QuitRequest.h"
#include "shell/Startup.h"
#include "world/LevelScript.h"

AL_DUH_PLAYER* g_musicPlayer = NULL;
float g_endCountdown = 0.0f;

namespace {

const float kStep = 0.1f;  // time units per update, whatever the frame rate

// The numeric-pad keys and the part of the view each sends the radar to, in
// the order they are read: with several held, the last one wins.
struct RadarKey {
    int scancode;
    float fx, fy;
};
const RadarKey kRadarKeys[] = {
    {KEY_1_PAD, 0.0f, 0.0f}, {KEY_2_PAD, 0.5f, 0.0f}, {KEY_3_PAD, 1.0f, 0.0f},
    {KEY_4_PAD, 0.0f, 0.5f}, {KEY_6_PAD, 1.0f, 0.5f}, {KEY_7_PAD, 0.0f, 1.0f},
    {KEY_8_PAD, 0.5f, 1.0f}, {KEY_9_PAD, 1.0f, 1.0f},
};

// Twenty Ufos at random places, y first for each.
void spawnUfoSwarm(Game& game)
{
    const double kGridStep = 0.01f;  // a single-precision constant, widened
    for (int i = 0; i < 20; ++i) {
        const float y = (float)((rand() % 100) * (double)game.bounds.height * kGridStep);
        const float x = (float)((rand() % 100) * (double)game.bounds.width * kGridStep);
        game.enemies.spawn(EnemyKind::Ufo, x, y);
    }
}

void drawDebugLines(const Game& game)
{
    // Texts drawn with a font that could not be made are skipped.
    if (g_debugFont == NULL)
        return;
    const int white = makecol(255, 255, 255);
    allegro_gl_printf(g_debugFont, 0.55f, 0.85f, 0, white, "FPS : %i", g_fps.load());
    allegro_gl_printf(g_debugFont, 0.55f, 0.95f, 0, white, "x : %f", (double)game.ship.pos.x);
    allegro_gl_printf(g_debugFont, 0.55f, 0.9f, 0, white, "y : %f", (double)game.ship.pos.y);
    // The cooldown is a float that nothing changes after the ship is built;
    // it is shown in an integer field, so it is converted to one here rather
    // than handed to "%i" as a double.
    allegro_gl_printf(g_debugFont, 0.55f, 0.8f, 0, white, "Cooldown : %i", (int)game.ship.cooldown);
}

void drawHud(Game& game)
{
    const int white = makecol(255, 255, 255);
    game.hudText.print(g_hudFont, -1.3f, 0.98f, white, "Life : %i", game.ship.life);
    game.hudText.print(g_hudFont, -1.3f, -0.87f, white, "Score : %i", game.ship.score);
    game.hudText.print(g_hudFont, -0.6f, 0.98f, white, "Power : %i", game.ship.armament.power);
}

}  // namespace

void playGame(Game& game)
{
    for (;;) {
        showTitle(game);
        // The title ends early when the player asks to quit there.
        if (quitRequested())
            break;
        setUpRound(game);
        AfterPass next;
        do {
            waitForTicks();
            runPass(game);
            next = afterPass();
        } while (next == AfterPass::NextPass);
        if (next == AfterPass::Quit)
            break;
    }
    stopAndUnloadMusic();
}

void stopAndUnloadMusic()
{
    al_stop_duh(g_musicPlayer);
    g_musicPlayer = NULL;
    unload_duh(g_music);
    g_music = NULL;
}

void showTitle(Game& game)
{
    game.title.run(g_hudFont, g_musicPlayer);
    // The title has stopped and freed that player.
    g_musicPlayer = NULL;
}

void setUpRound(Game& game)
{
    g_musicPlayer = al_start_duh(g_music, 2, 0, 1.0f, 4096, 48000);
    game.ship.life = 100;
    game.ship.pos = Vec2(1.0f, 1.0f);
    game.enemies.clear();
    game.projectiles.clear();
    game.effects.clear();
    game.pickups.clear();
    game.schedule.clear();
    addLevelScript(&game.schedule, &game.bounds);
    game.schedule.clock = 0.0f;
    game.ship.armament.power = 0;
    g_endCountdown = 1.0f;
}

void waitForTicks()
{
    typedef std::chrono::steady_clock Clock;
    static Clock::time_point lastPass = Clock::now();
    const Clock::time_point start = Clock::now();

    if (g_tickTimerInstalled) {
        const Clock::duration giveUp = std::chrono::milliseconds(100);
        while (g_ticks.load() < 2 && !quitRequested()) {
            if (Clock::now() - start > giveUp)
                break;
        }
    } else {
        const Clock::duration pace = std::chrono::microseconds(16667);
        while (Clock::now() - lastPass < pace && !quitRequested()) {
        }
    }
    g_ticks.store(0);
    lastPass = Clock::now();
}

void updateWorld(Game& game)
{
    al_poll_duh(g_musicPlayer);
    game.ship.handleInput();
    game.ship.update(kStep);
    game.targeter.assignTargets();
    game.asteroids.update(kStep);
    game.enemies.update(kStep);
    game.effects.update(kStep);
    game.projectiles.update(kStep);
    game.pickups.update(kStep);
}

void collide(Game& game)
{
    game.collisions.playerShotsHitEnemies();
    game.collisions.enemyShotsHitPlayer(&game.ship);
    game.collisions.enemiesTouchPlayer();
    game.collisions.pickupsTouchPlayer(&game.ship);
}

void advanceSchedule(Game& game)
{
    game.schedule.update(kStep);
}

void beginFrame(Game& game)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    const Vec2 c = game.ship.cameraPosition();
    glTranslatef(-c.x, -c.y, 0.0f);
}

void readDebugKeys(Game& game)
{
    if (key[KEY_A]) {
        // The whole game stands still while A is held, unless the player
        // asks to quit meanwhile: then no swarm, and the pass ends the game.
        while (key[KEY_A] && !quitRequested()) {
        }
        if (!quitRequested())
            spawnUfoSwarm(game);
    }
    for (const RadarKey& k : kRadarKeys) {
        if (key[k.scancode])
            game.radar.place(k.fx, k.fy);
    }
}

void drawWorld(Game& game)
{
    game.background.draw(game.schedule.clock);
    game.effects.draw();
    // The asteroids belong to the opening stretch, before the first change
    // of background.
    if (game.schedule.clock < game.background.thresholds[0])
        game.asteroids.draw();
    game.pickups.draw();
    game.enemies.draw();
    if (game.ship.life > 0)
        game.ship.draw();
    game.projectiles.draw();
    glPopMatrix();
}

void drawScreen(Game& game)
{
    game.radar.draw();
    // The radar leaves texturing and blending off; the texts need both.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    if (key[KEY_I])
        drawDebugLines(game);
    drawHud(game);
}

void countDownRound(Game& game)
{
    if (game.ship.life <= 0) {
        // The explosions and the sound come once, as the ship dies, and only
        // if the round was not already ending with the level clear.
        if (g_endCountdown == 1.0f) {
            game.effects.emitExplosion(200, game.ship.pos, ExplosionStyle::Ring);
            game.effects.emitExplosion(300, game.ship.pos, ExplosionStyle::Ring);
            game.sounds.play(SoundCue::Explode3);
        }
        g_endCountdown = (float)(g_endCountdown - 0.01);
    }
    if (game.enemies.count == 0 && game.schedule.count == 0)
        g_endCountdown = (float)(g_endCountdown - 0.005);
}

void finishFrame()
{
    allegro_gl_flip();
    g_frameCount.fetch_add(1);
}

void updatePass(Game& game)
{
    updateWorld(game);
    collide(game);
    advanceSchedule(game);
}

void drawPass(Game& game)
{
    beginFrame(game);
    readDebugKeys(game);
    drawWorld(game);
    drawScreen(game);
}

void runPass(Game& game)
{
    updatePass(game);
    drawPass(game);
    countDownRound(game);
    finishFrame();
}

AfterPass afterPass()
{
    if (key[KEY_ESC] || quitRequested())
        return AfterPass::Quit;
    if (g_endCountdown > 0.0f)
        return AfterPass::NextPass;
    return key[KEY_ESC] ? AfterPass::Quit : AfterPass::NextRound;
}
