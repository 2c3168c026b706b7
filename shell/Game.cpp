#include "shell/Game.h"

DUH* g_music = NULL;

// Everything happens in the members' own constructors and the steps between
// them, in declaration order.
Game::Game() {}

void Game::sizeWorld()
{
    bounds.width = 8.33f;
    bounds.height = 2.0f;
    bounds.wrapX = 0;  // the world never wraps horizontally
}

void Game::wireAndSeed()
{
    objects.bounds = &bounds;
    objects.player = &ship;
    objects.particles = &effects;
    objects.asteroids = &asteroids;
    objects.stars = &stars;
    objects.projectiles = &projectiles;
    objects.enemies = &enemies;
    objects.collisions = &collisions;
    objects.radar = &radar;
    objects.link();

    // The stars take the first 1,500 values of rand and the asteroids the
    // next 300: every later random choice of the game follows from that.
    stars.addStars(500);
    asteroids.spawn(50);
    radar.place(1.0f, 1.0f);
    ship.pos = Vec2(1.0f, 1.0f);
}

void Game::setUpBackground()
{
    background.layers[0].add("./Background/nebula2000.bmp");
    background.layers[1].add("./Background/earthfar.bmp");
    background.layers[2].add("./Background/earthnear.bmp");
    background.layers[3].add("./Background/bg_level_small.bmp");
    background.thresholds[0] = 30.0f;
    background.thresholds[1] = 60.0f;
    background.thresholds[2] = 90.0f;
    background.thresholds[3] = 120.0f;
    background.bounds = &bounds;
}

void Game::setUpTargeterAndMusic()
{
    targeter.projectiles = &projectiles;
    targeter.enemies = &enemies;
    // A missing or unreadable module only means a silent game: no message.
    g_music = dumb_load_xm_quick("./Music/shopping.XM");
}

void Game::setUpPickups()
{
    pickups.particles = &effects;
    enemies.pickups = &pickups;
    collisions.pickups = &pickups;
}

void Game::setUpSounds()
{
    enemies.sounds = &sounds;
    collisions.sounds = &sounds;
    ship.armament.sounds = &sounds;
}
