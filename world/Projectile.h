#ifndef VEXMOOR_WORLD_PROJECTILE_H
#define VEXMOOR_WORLD_PROJECTILE_H

#include "engine/Particle.h"
#include "engine/Vec2.h"

// Which class a new projectile gets, whom it hurts and which trail it lays.
namespace ProjectileType {
enum {
    Trail = 0,         // harmless puff left behind shots and missiles
    PlayerShot = 1,    // blaster shot: hurts enemies, bluish trail
    EnemyShot = 2,     // hurts the player, no trail
    HomingMissile = 3  // hurts enemies, steers, reddish trail
};
}

// Everything a new projectile starts with, passed by value to
// ProjectileManager::add; every caller fills every value.
struct ProjectileSpec {
    int type;  // a ProjectileType
    float damage;
    Vec2 pos;
    Vec2 vel;
    Vec2 force;  // constant; the particle update never clears it
    float r, g, b, a;
    float dr, dg, db, da;
    float life;
    float decay;
    float width, height;
    float widthDelta, heightDelta;  // per update, not per time unit
    int frame;                      // tile of the bullet sheet
    float mass;
    float angle;
    float spin;
    unsigned char wrap;
};

// Every projectile of the game starts as a white, unfading, unturned quad of
// mass 1 and constant size, with no force and no wrap: this fills such a
// record, which the caller changes where a projectile differs (trail pieces
// fade and shrink, enemy shots spin, the guns' shots are turned along their
// flight).
ProjectileSpec projectileSpec(int type, float damage, Vec2 pos, Vec2 vel, float life, float width,
                              float height, int frame);

// A particle that takes part in combat. The manager's list runs through the
// `next`/`prev` below; the particle's own links (for particle lists) are not
// used by projectiles.
class Projectile : public Particle {
public:
    float type;        // the ProjectileType code as a float; tested against 1.0 and 3.0
    float damage;      // hit points per hit, and the score it earns
    int hurtsPlayer;   // 1 only for enemy shots
    int hurtsEnemies;  // 1 only for blaster shots and missiles
    Vec2 target;       // where a missile steers; exactly (0, 0) means none
    Projectile* next;
    Projectile* prev;

    Projectile();

    // The type is held as a float and every test of it is exact.
    bool hasType(int code) const { return type == static_cast<float>(code); }

    // Every projectile is freed through a Projectile pointer whatever its
    // class, so the destructor has to be virtual for that to be well defined.
    virtual ~Projectile();

    // Relinks the neighbours and frees the projectile; the manager moves its
    // own first/last off it beforehand.
    void unlinkAndDelete();
};

// An enemy's shot: alpha-blended, turned by its own spinning angle.
class EnemyShot : public Projectile {
public:
    void draw() override;
};

// A player missile that steers toward `target` and is drawn along its velocity.
class HomingMissile : public Projectile {
public:
    void draw() override;
    void update(float dt) override;

    // The sprite angle along the velocity, in degrees.
    float heading() const;
};

#endif
