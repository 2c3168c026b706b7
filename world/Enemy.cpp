/*
 * Base behaviour for every enemy kind: warm-up and hit-flash timing, force-driven movement,
 * chasing, clamping to the world, shots, exhaust puffs, box contacts, death effects and
 * self-removal. A subclass's update calls tick first and stops on -1, then integrate, then its
 * steering, as Crawler does. Forces gather in `force` between steps and integrate clears them. The
 * shared pointers must be set before any method that uses them runs.
 */
#include "world/Enemy.h"
#include "engine/IntrusiveList.h"

#include <cmath>

#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "engine/SpriteBank.h"
#include "world/BoxesOverlap.h"
#include "world/PickupList.h"
#include "world/Projectile.h"
#include "world/ProjectileManager.h"

// The warm-up, the links and the shared pointers belong to EnemyManager::add,
// which every enemy goes through; they start out zero here only so that an
// enemy is never read half-made.
Enemy::Enemy()
    : pos(0.0f, 0.0f),
      vel(0.0f, 0.0f),
      force(0.0f, 0.0f),
      mass(1.0f),
      width(0.1f),
      height(0.1f),
      hp(100.0f),
      kind(1),
      facing(1),
      hitFlash(0.0f),
      delay(0.0f),
      next(nullptr),
      prev(nullptr),
      sprites(nullptr),
      particles(nullptr),
      projectiles(nullptr),
      pickups(nullptr),
      sounds(nullptr),
      bounds(nullptr),
      target(nullptr)
{
}

Enemy::~Enemy() {}

int Enemy::drawMode() const
{
    // The collision pass sets hitFlash to damage times 0.01, so a 30-damage shot flashes for 0.3
    // time units.
    return hitFlash > 0.0f ? SpriteDrawMode::Flash : SpriteDrawMode::Normal;
}

// While the warm-up runs it takes dt and answers -1, even on the step that ends it. Example: delay
// 0.05 and dt 0.1 gives -1 with delay -0.05, then 1 on the next call.
int Enemy::tick(float dt)
{
    if (delay > 0.0f) {
        delay -= dt;
        return -1;
    }
    // The flash only runs down once the enemy is active.
    hitFlash -= dt;
    if (hitFlash < 0.0f)
        hitFlash = 0.0f;
    return 1;
}

void Enemy::draw()
{
    if (delay > 0.0f)
        return;
    sprites->draw(pos.x, pos.y, 0, spriteFacing(), width, height, 0.0f, drawMode());
}

void Enemy::onDeath()
{
    particles->emitExplosion(100, Vec2(pos.x, pos.y), ExplosionStyle::Ring);
    pickups->add(0, pos.x, pos.y, 100.0f);
    sounds->play(SoundCue::Explode1);
}

// Touching edges count as a Hit; this version never answers Armour.
int Enemy::collide(float x, float y, float w, float h)
{
    if (boxesOverlap(x, y, w, h, pos.x, pos.y, width, height) == 1)
        return Contact::Hit;
    return Contact::Apart;
}

// Points from this enemy's centre to the other box's centre; it is zero when the boxes are apart
// or the centres coincide.
Vec2 Enemy::pushVector(float x, float y, float w, float h)
{
    if (boxesOverlap(x, y, w, h, pos.x, pos.y, width, height) == 1)
        return Vec2(x - pos.x, y - pos.y);
    return Vec2(0.0f, 0.0f);
}

float Enemy::distanceToTarget()
{
    return (pos - *target).length();
}

void Enemy::shootAt(float angleDeg, float speed)
{
    // 0.0055555557 is 1/180 in single precision; pi is taken as 3.14, so 90
    // degrees is not quite a right angle.
    const double a = static_cast<double>(angleDeg) * static_cast<double>(0.0055555557f) * 3.14;
    // Sine gives x and cosine gives y, so 0 degrees fires along +y and 90 fires almost exactly
    // along +x.
    addShot(Vec2(static_cast<float>(std::sin(a) * speed), static_cast<float>(std::cos(a) * speed)),
            0.04f, 0.07f);
}

void Enemy::addShot(Vec2 shotVel, float shotWidth, float shotHeight)
{
    ProjectileSpec desc = projectileSpec(ProjectileType::EnemyShot, 10.0f, pos, shotVel, 100.0f,
                                         shotWidth, shotHeight, 1);
    desc.spin = 100.0f;
    projectiles->add(desc);
}

// Example: target (3, 4) away with divisor 2 gives (0.3, 0.4); a zero or NaN length gives zero.
Vec2 Enemy::aimAtTarget(float divisor) const
{
    Vec2 dir = *target - pos;
    const float len = dir.length();
    if (!(len > 0.0f))
        return Vec2(0.0f, 0.0f);
    dir = dir / len;
    return dir / divisor;
}

void Enemy::emitExhaust(Vec2 puffPos, Vec2 puffVel, float size)
{
    ParticleSpec desc = effectParticle(puffPos, puffVel, 0.8f, 0.9f, 0.8f, 0.55f, -0.3f, -0.1f,
                                       -0.3f, -0.2f, 300.0f, size, -0.001f);
    particles->emit(desc);
}

void Enemy::integrate(float dt)
{
    // Velocity changes before position, so the move already uses the new velocity.
    vel += (force / mass) * dt;
    pos += vel * dt;
    force = Vec2(0.0f, 0.0f);
}

void Enemy::chaseTarget(float push, float limit)
{
    // This assigns rather than adds, replacing any force set earlier in the step. Each axis is
    // clamped on its own, so diagonal speed can reach limit times the square root of 2.
    force.x = target->x > pos.x ? push : -push;
    force.y = target->y > pos.y ? push : -push;

    if (vel.x > limit)
        vel.x = limit;
    if (vel.x < -limit)
        vel.x = -limit;
    if (vel.y > limit)
        vel.y = limit;
    if (vel.y < -limit)
        vel.y = -limit;
}

void Enemy::keepInsideWorld()
{
    if (pos.x < 0.0f)
        pos.x = 0.0f;
    if (pos.x > bounds->width)
        pos.x = bounds->width;
    if (pos.y < 0.0f)
        pos.y = 0.0f;
    if (pos.y > bounds->height)
        pos.y = bounds->height;
}

void Enemy::unlinkAndDelete()
{
    unlinkNode(this);
    // The enemy must come from new; nothing may touch it after this call.
    delete this;
}
