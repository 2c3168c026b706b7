#ifndef VEXMOOR_WORLD_COLLISIONSYSTEM_H
#define VEXMOOR_WORLD_COLLISIONSYSTEM_H

#include "engine/Vec2.h"

class PlayerShip;
class ProjectileManager;
class EnemyManager;
class ParticleList;
class PickupList;
class SoundBank;

// Settles the contacts between ship, projectiles, enemies and pickups once per
// update. The passes change values and end shots and pickups (life 0); each
// list removes its dead members in its own next update.
class CollisionSystem {
public:
    PlayerShip* player;
    ProjectileManager* projectiles;
    EnemyManager* enemies;
    ParticleList* particles;  // receives the sparks
    PickupList* pickups;
    SoundBank* sounds;

    CollisionSystem();

    // White sparks falling away from `pos`; two rand values each.
    void emitSparks(Vec2 pos, int count);

    void playerShotsHitEnemies();
    void enemyShotsHitPlayer(PlayerShip* ship);
    void enemiesTouchPlayer();
    void pickupsTouchPlayer(PlayerShip* ship);
};

#endif
