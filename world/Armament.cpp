#include "world/Armament.h"

#include <math.h>

#include "engine/SoundBank.h"
#include "world/ProjectileManager.h"

namespace {

// A fan: the angles (degrees, 0 along +x, 90 up) of one volley.
struct Fan {
    int count;
    float angles[9];
};

// Both guns' fans by power level 0..5, facing right and facing left. The
// left-hand fans are the right-hand ones mirrored about the vertical, written
// out because the blaster's level-5 fan does not mirror its last pair.
const Fan kMissileFans[2][6] = {
    {
        {1, {0}},
        {2, {20, -20}},
        {3, {0, 20, -20}},
        {4, {10, -10, 20, -20}},
        {5, {0, 90, -90, 30, -30}},
        {5, {0, 90, -90, 30, -30}},
    },
    {
        {1, {180}},
        {2, {160, -160}},
        {3, {180, 160, -160}},
        {4, {170, -170, 160, -160}},
        {5, {180, 90, -90, 150, -150}},
        {5, {180, 90, -90, 150, -150}},
    },
};

// Levels 2 and 3 fire the centre shot twice, on purpose: a heavier core.
const Fan kBlasterFans[2][6] = {
    {
        {1, {0}},
        {2, {2, -2}},
        {4, {0, 0, 5, -5}},
        {6, {0, 0, 5, -5, 150, -150}},
        {7, {0, 5, -5, 150, -150, 120, -120}},
        {9, {0, 5, -5, 150, -150, 120, -120, 30, -30}},
    },
    {
        {1, {180}},
        {2, {178, -178}},
        {4, {180, 180, 175, -175}},
        {6, {180, 180, 175, -175, 30, -30}},
        {7, {180, 175, -175, 30, -30, 60, -60}},
        {9, {180, 175, -175, 30, -30, 60, -60, 120, -120}},
    },
};

const int kTopLevel = 5;

// The fan for a power level and facing, or null above the top level (power
// beyond 599 only happens when many pickups land between two updates).
const Fan* fanFor(const Fan (&fans)[2][6], int power, int facing)
{
    int level = power / 100;
    if (level < 0 || level > kTopLevel)
        return nullptr;
    return &fans[facing == 1 ? 0 : 1][level];
}

// One projectile of a gun leaving the ship's centre at speed 0.5 along
// angleDeg (pi taken as 3.14 throughout the game); it does not inherit the
// ship's velocity. The two guns differ only in type, damage, life, size and
// sheet tile.
void addShot(ProjectileManager* projectiles, Vec2 pos, float angleDeg, int type, float damage,
             float life, float size, int frame)
{
    const double a = static_cast<double>(angleDeg) * 0.0055555557f * 3.14;
    ProjectileSpec desc = projectileSpec(
        type, damage, pos, Vec2(static_cast<float>(cos(a) * 0.5), static_cast<float>(sin(a) * 0.5)),
        life, size, size, frame);
    desc.angle = angleDeg;
    projectiles->add(desc);
}

}  // namespace

Weapon::Weapon() : cooldown(0) {}

void Weapon::tickCooldown(float dt)
{
    cooldown -= dt;
    if (cooldown < 0)
        cooldown = 0;
}

void MissileLauncher::fire(Vec2 pos, int facing, ProjectileManager* projectiles, int power)
{
    if (cooldown > 0)
        return;
    const Fan* fan = fanFor(kMissileFans, power, facing);
    // Above the top level there is no fan and the launcher stays ready.
    if (!fan)
        return;
    for (int i = 0; i < fan->count; ++i) {
        fireShot(pos, fan->angles[i], projectiles);
    }
    cooldown = power / 100 == kTopLevel ? 2.0f : 3.0f;
}

void MissileLauncher::fireShot(Vec2 pos, float angleDeg, ProjectileManager* projectiles)
{
    addShot(projectiles, pos, angleDeg, ProjectileType::HomingMissile, 20, 20, 0.08f, 3);
}

void Blaster::fire(Vec2 pos, int facing, ProjectileManager* projectiles, int power)
{
    if (cooldown > 0)
        return;
    const Fan* fan = fanFor(kBlasterFans, power, facing);
    if (fan) {
        for (int i = 0; i < fan->count; ++i) {
            fireShot(pos, fan->angles[i], projectiles);
        }
    }
    cooldown = 1.0f;
}

void Blaster::fireShot(Vec2 pos, float angleDeg, ProjectileManager* projectiles)
{
    addShot(projectiles, pos, angleDeg, ProjectileType::PlayerShot, 30, 5, 0.1f, 0);
}

Armament::Armament() : missile(&missileLauncher), sounds(nullptr), power(0) {}

Armament::~Armament() {}

void Armament::update(float dt)
{
    missile->tickCooldown(dt);
    blaster.tickCooldown(dt);
    if (power > 500)
        power = 500;
}

void Armament::fire(Vec2 pos, int facing, ProjectileManager* projectiles)
{
    // The cues test for exactly 0: tickCooldown never leaves a negative value,
    // so a cue sounds exactly when its gun fires; only beyond the top level,
    // where the launcher has no fan and stays ready, does its cue sound alone.
    if (missile->cooldown == 0)
        sounds->play(SoundCue::Missile);
    if (blaster.cooldown == 0)
        sounds->play(SoundCue::PlayerShot);
    missile->fire(pos, facing, projectiles, power);
    Weapon& mainGun = blaster;
    mainGun.fire(pos, facing, projectiles, power);
}
