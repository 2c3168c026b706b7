/*
 * Spins a mine in place: update integrates, pins it inside the world, damps velocity and turns the
 * sprite angle, which draw uses; death leaves a ring explosion, four pickups 0.2 out along each
 * axis, and shots.
 */
#include "world/StarMine.h"

#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "engine/SpriteBank.h"
#include "world/PickupList.h"

StarMine::StarMine() : angle(0.0f) {}

void StarMine::update(float dt)
{
    if (tick(dt) == -1)
        return;
    integrate(dt);

    keepInsideWorld();

    // A push dies away by a tenth per update, whatever the step.
    vel *= 0.9f;

    angle = static_cast<float>(angle + static_cast<double>(dt) * 10.0);
    // Past 360 the angle restarts at 0, dropping the small overshoot.
    if (angle > 360.0f)
        angle = 0.0f;
}

void StarMine::draw()
{
    if (delay > 0.0f)
        return;
    sprites->draw(pos.x, pos.y, 0, spriteFacing(), width, height, angle, drawMode());
}

void StarMine::onDeath()
{
    particles->emitExplosion(100, Vec2(pos.x, pos.y), ExplosionStyle::Ring);
    sounds->play(SoundCue::Explode3);

    pickups->add(0, pos.x + 0.2f, pos.y, 100.0f);
    pickups->add(0, pos.x, pos.y + 0.2f, 100.0f);
    pickups->add(0, pos.x - 0.2f, pos.y, 100.0f);
    pickups->add(0, pos.x, pos.y - 0.2f, 100.0f);

    // Eight shots, at 0, 45, … 315 degrees.
    for (int a = 0; a < 360; a += 45)
        shootAt(static_cast<float>(a), 0.15f);
}
