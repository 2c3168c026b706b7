#ifndef VEXMOOR_WORLD_ENEMY_H
#define VEXMOOR_WORLD_ENEMY_H

#include "engine/Bounds.h"
#include "engine/Vec2.h"

class SpriteBank;
class ParticleList;
class ProjectileManager;
class PickupList;
class SoundBank;

// The kind codes that the level script and the debug key hand to
// EnemyManager::spawn. 6 brings a pair of big snakes, 7 one small snake.
namespace EnemyKind {
enum { Crawler = 1, SpaceFlyer = 2, Ufo = 3, Red = 4, StarMine = 5, SnakePair = 6, SmallSnake = 7 };
}

// The answers of Enemy::collide.
namespace Contact {
enum {
    Apart = 0,  // no contact
    Hit = 1,    // where the enemy takes damage
    Armour = 2  // the snake's armoured body: stops shots, takes no damage
};
}

// Everything a new enemy is made of, passed by value to EnemyManager::add.
// The offsets are read only for the snakes (their chase point relative to the
// player).
struct EnemySpec {
    int kind;
    Vec2 pos;
    Vec2 vel;
    Vec2 force;
    float hp;
    float width;
    float height;
    float mass;
    SpriteBank* sprites;
    float offsetX;
    float offsetY;
};

// The base of the six enemy kinds: what the rest of the world reads of an
// enemy (collision system, radar, homing) and the behaviour the kinds share.
// Every enemy is created by EnemyManager::add, which fills in the warm-up,
// the list links and the shared pointers.
class Enemy {
public:
    Vec2 pos;
    Vec2 vel;
    Vec2 force;  // gathered for the next integration; hits add knock-back here
    float mass;
    float width;  // full size of the box used for drawing and hits
    float height;
    float hp;  // dies when below 0
    int kind;
    int facing;  // 1 unmirrored, anything else mirrored
    float hitFlash;
    float delay;  // warm-up left; inert while above 0
    Enemy* next;
    Enemy* prev;
    SpriteBank* sprites;
    ParticleList* particles;
    ProjectileManager* projectiles;
    PickupList* pickups;
    SoundBank* sounds;
    Bounds* bounds;
    Vec2* target;  // the player's position

    Enemy();
    // Enemies are freed through an Enemy pointer (unlinkAndDelete), so the
    // destructor has to reach the kind's own.
    virtual ~Enemy();

    virtual void draw();
    // Every kind moves in its own way: there is no generic enemy update.
    virtual void update(float dt) = 0;
    virtual void onDeath();
    // A Contact code: Apart or Hit; the snake also answers Armour.
    virtual int collide(float x, float y, float w, float h);
    // From the enemy to the other box's centre when they overlap, else (0, 0).
    virtual Vec2 pushVector(float x, float y, float w, float h);

    // Warm-up and hit-flash countdown: -1 while warming up, 1 once active.
    int tick(float dt);
    float distanceToTarget();
    // One enemy shot from the centre; 0 degrees up, 90 toward +x.
    void shootAt(float angleDeg, float speed);
    // Relinks the neighbours and frees the enemy; the owner moves its own
    // first/last off it beforehand.
    void unlinkAndDelete();

protected:
    int spriteFacing() const { return facing == 1 ? 1 : 0; }
    int drawMode() const;

    // One step of the enemies' physics: the force accelerates, the velocity
    // moves, and the force is spent.
    void integrate(float dt);
    // Full push toward the player on each axis, no dead zone (a tie pushes
    // toward -x / -y), and each velocity component held within +-limit. The
    // push acts in the next update, with any knock-back added meanwhile.
    void chaseTarget(float push, float limit);

    // The one enemy shot of the game (white, 10 damage, spinning) leaving
    // the centre with the given velocity and size.
    void addShot(Vec2 shotVel, float shotWidth, float shotHeight);
    // Toward where the player is now, at 1/divisor per time unit. Exactly on
    // the player there is no direction: (0, 0) rather than a NaN velocity.
    Vec2 aimAtTarget(float divisor) const;
    // The greenish exhaust puff of the flyers, sized by their own speed.
    void emitExhaust(Vec2 puffPos, Vec2 puffVel, float size);
    // Pins the centre into the world; the velocity keeps its value.
    void keepInsideWorld();
};

#endif
