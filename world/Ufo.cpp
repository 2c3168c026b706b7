#include "world/Ufo.h"

#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "engine/SpriteBank.h"
#include "world/PickupList.h"
#include "world/Projectile.h"
#include "world/ProjectileManager.h"

namespace {
const float kFireRange = 1.6f;
const float kFireCooldown = 10.0f;
}  // namespace

Ufo::Ufo() : frame(0), animTimer(0.0f), fireCooldown(0.0f) {}

void Ufo::update(float dt)
{
    if (tick(dt) == -1)
        return;
    vel += (force / mass) * dt;
    pos += vel * dt;
    force = Vec2(0.0f, 0.0f);

    // A gentle creep toward the player; a tie steers toward -x / -y.
    force.x = target->x > pos.x ? 0.01f : -0.01f;
    force.y = target->y > pos.y ? 0.01f : -0.01f;

    if (vel.x > 0.02f)
        vel.x = 0.02f;
    if (vel.x < -0.02f)
        vel.x = -0.02f;
    if (vel.y > 0.02f)
        vel.y = 0.02f;
    if (vel.y < -0.02f)
        vel.y = -0.02f;

    fireControl(dt);

    // Compared in double precision: three single-precision steps of 0.1
    // already exceed 0.3, so the frame changes every third update.
    animTimer = animTimer + dt;
    if (static_cast<double>(animTimer) > 0.3) {
        frame = frame + 1;
        animTimer = 0.0f;
    }
    if (frame > 3)
        frame = 0;
}

void Ufo::fireControl(float dt)
{
    // Out of range the cooldown holds its value.
    if (!(distanceToTarget() < kFireRange))
        return;
    fireCooldown = fireCooldown - dt;
    if (!(fireCooldown < 0.0f))
        return;

    // Aimed at where the player is now, at 0.1 per time unit. With the
    // player exactly on the Ufo's centre there is no direction to aim in:
    // the shot then goes off at point-blank range without speed rather than
    // with a NaN velocity.
    Vec2 dir = *target - pos;
    const float len = dir.length();
    if (len > 0.0f) {
        dir = dir / len;
        dir = dir / 10.0f;
    } else {
        dir = Vec2(0.0f, 0.0f);
    }

    ProjectileSpec desc;
    desc.type = ProjectileType::EnemyShot;
    desc.damage = 10.0f;
    desc.pos = pos;
    desc.vel = dir;
    desc.force = Vec2(0.0f, 0.0f);
    desc.r = 1.0f;
    desc.g = 1.0f;
    desc.b = 1.0f;
    desc.a = 1.0f;
    desc.dr = 0.0f;
    desc.dg = 0.0f;
    desc.db = 0.0f;
    desc.da = 0.0f;
    desc.life = 100.0f;
    desc.decay = 1.0f;
    desc.width = 0.03f;
    desc.height = 0.05f;
    desc.widthDelta = 0.0f;
    desc.heightDelta = 0.0f;
    desc.frame = 1;
    desc.mass = 1.0f;
    desc.angle = 0.0f;
    desc.spin = 100.0f;
    desc.wrap = 0;
    projectiles->add(desc);

    fireCooldown = kFireCooldown;
    sounds->play(SoundCue::EnemyShot);
}

void Ufo::draw()
{
    if (delay > 0.0f)
        return;
    sprites->draw(pos.x, pos.y, frame, spriteFacing(), width, height, 0.0f, drawMode());
}

void Ufo::onDeath()
{
    particles->emitExplosion(100, Vec2(pos.x, pos.y), ExplosionStyle::Ring);
    pickups->add(0, pos.x, pos.y, 100.0f);
    sounds->play(SoundCue::Explode2);
}
