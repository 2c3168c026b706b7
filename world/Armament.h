#ifndef VEXMOOR_WORLD_ARMAMENT_H
#define VEXMOOR_WORLD_ARMAMENT_H

#include "engine/Vec2.h"

class ProjectileManager;
class SoundBank;

// A gun: fires a fan of projectiles chosen by the power level, then cools down.
// Weapons live as members of the Armament and are never deleted through a
// Weapon pointer, so there is no virtual destructor.
class Weapon {
public:
    float cooldown;  // time units until the gun may fire again; 0 or less is ready

    Weapon();

    // Every gun that exists is a Blaster or a MissileLauncher, each with its
    // own fan, so the base has none.
    virtual void fire(Vec2 pos, int facing, ProjectileManager* projectiles, int power) = 0;
    // Runs the cooldown down, stopping at exactly 0.
    void tickCooldown(float dt);
};

// The missile gun: homing missiles, 3.0 time units apart (2.0 at level 5).
class MissileLauncher : public Weapon {
public:
    void fire(Vec2 pos, int facing, ProjectileManager* projectiles, int power) override;
    void fireShot(Vec2 pos, float angleDeg, ProjectileManager* projectiles);
};

// The main gun: player shots, 1.0 time unit apart.
class Blaster : public Weapon {
public:
    void fire(Vec2 pos, int facing, ProjectileManager* projectiles, int power) override;
    void fireShot(Vec2 pos, float angleDeg, ProjectileManager* projectiles);
};

// The ship's two guns and the power that widens their fans.
class Armament {
public:
    Blaster blaster;
    MissileLauncher missileLauncher;
    Weapon* missile;    // the launcher, ticked, tested and fired through this
    SoundBank* sounds;  // set by the wiring
    int power;          // 0..500; pickups add 5, every update clamps to 500

    Armament();
    ~Armament();

    void update(float dt);
    // One call per held fire key: the cue of every ready gun, then both guns.
    void fire(Vec2 pos, int facing, ProjectileManager* projectiles);

private:
    Armament(const Armament&);
    Armament& operator=(const Armament&);
};

#endif
