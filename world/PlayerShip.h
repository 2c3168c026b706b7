#ifndef VEXMOOR_WORLD_PLAYERSHIP_H
#define VEXMOOR_WORLD_PLAYERSHIP_H

#include "engine/Bounds.h"
#include "engine/SpriteBank.h"
#include "engine/Vec2.h"
#include "world/Armament.h"

class ParticleList;
class ProjectileManager;

// The player's craft: a point mass pushed by the arrow keys inside the world,
// carrying the two guns, holding life and score, and giving the camera.
class PlayerShip {
public:
    Vec2 pos;
    Vec2 vel;
    Vec2 force;  // gathered since the last update; cleared by every update
    float mass;
    float thrust;  // force per held arrow key per update
    int facing;    // 1 right, -1 left
    int life;
    int score;                       // never reset: it adds up over the rounds of a run
    float cooldown;                  // shown by the debug lines; nothing changes it
    SpriteBank sprites;              // tile 0 level, 1 climbing, 2 diving
    ParticleList* particles;         // set by the wiring: receives the exhaust
    Bounds* bounds;                  // set by the wiring
    ProjectileManager* projectiles;  // set by the wiring
    Armament armament;
    float cameraTargetX;
    float cameraTargetY;
    float cameraOffsetX;
    float cameraOffsetY;
    float cameraEase;  // share of the gap closed per time unit

    explicit PlayerShip(const char* sheet);
    ~PlayerShip();

    void handleInput();
    void update(float dt);
    // The centre of the view, kept so that the view stays inside the world.
    Vec2 cameraPosition();
    // Turns the ship by the keys, emits one exhaust particle and draws it.
    void draw();

    // The sheet tile for the current vertical speed.
    int tile() const;
    // The sprite's tilt in degrees for the current horizontal speed.
    float tilt() const;

private:
    PlayerShip(const PlayerShip&);
    PlayerShip& operator=(const PlayerShip&);
};

#endif
