#include "world/Ufo.h"

#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "engine/SpriteBank.h"
#include "world/PickupList.h"

namespace {
const float kFireRange = 1.6f;
const float kFireCooldown = 10.0f;
}  // namespace

Ufo::Ufo() : frame(0), animTimer(0.0f), fireCooldown(0.0f) {}

void Ufo::update(float dt)
{
    if (tick(dt) == -1)
        return;
    integrate(dt);

    // A gentle creep toward the player.
    chaseTarget(0.01f, 0.02f);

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

    // Aimed at where the player is now, at 0.1 per time unit; exactly on
    // the player the shot goes off at point-blank range without speed.
    addShot(aimAtTarget(10.0f), 0.03f, 0.05f);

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
