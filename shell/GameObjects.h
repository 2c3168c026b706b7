#ifndef VEXMOOR_SHELL_GAMEOBJECTS_H
#define VEXMOOR_SHELL_GAMEOBJECTS_H

struct Bounds;
class PlayerShip;
class ParticleList;
class AsteroidField;
class StarField;
class ProjectileManager;
class EnemyManager;
class CollisionSystem;
class Radar;

// The objects that most others point at, gathered so that one call gives
// every holder its pointers. Filled by the game's construction, then link()
// is called once; every pointer stays valid for the whole run.
class GameObjects {
public:
    Bounds* bounds;
    PlayerShip* player;
    ParticleList* particles;  // the effects list
    AsteroidField* asteroids;
    StarField* stars;
    ProjectileManager* projectiles;
    EnemyManager* enemies;
    CollisionSystem* collisions;
    Radar* radar;

    GameObjects() {}  // filled by the owner before link()

    // Writes the radar's, the ship's, the lists' and the collision system's
    // pointers, in that order.
    void link();
};

#endif
