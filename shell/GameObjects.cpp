/*
 * Hands each game object the pointers it reads, copying them out of a filled GameObjects in one
 * pass, so every holder ends up pointing at the same bounds, ship, lists and enemies.
 */
#include "shell/GameObjects.h"

#include "engine/Bounds.h"
#include "engine/ParticleList.h"
#include "shell/Radar.h"
#include "world/AsteroidField.h"
#include "world/CollisionSystem.h"
#include "world/EnemyManager.h"
#include "world/PlayerShip.h"
#include "world/ProjectileManager.h"
#include "world/StarField.h"

// All nine pointers must be set before this call: each is copied or dereferenced here, and none is
// checked for null.
void GameObjects::link()
{
    radar->enemies = enemies;
    radar->bounds = bounds;
    radar->player = player;
    player->bounds = bounds;
    asteroids->bounds = bounds;
    stars->bounds = bounds;
    particles->bounds = bounds;
    projectiles->bounds = bounds;
    enemies->bounds = bounds;
    player->projectiles = projectiles;
    player->particles = particles;
    // Enemies chase and aim at the ship's live position, not a copy of it.
    enemies->target = &player->pos;
    collisions->projectiles = projectiles;
    collisions->enemies = enemies;
    collisions->player = player;
    collisions->particles = particles;
    enemies->particles = particles;
    enemies->projectiles = projectiles;
}
