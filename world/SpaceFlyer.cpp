#include "world/SpaceFlyer.h"

#include <cmath>
#include <cstdlib>

#include "engine/ParticleList.h"
#include "engine/SpriteBank.h"

SpaceFlyer::SpaceFlyer() : phase(static_cast<float>(rand() % 180)) {}

void SpaceFlyer::update(float dt)
{
    if (tick(dt) == -1)
        return;
    vel += (force / mass) * dt;
    pos += vel * dt;
    force = Vec2(0.0f, 0.0f);

    facing = vel.x > 0.0f ? -1 : 1;

    // The bob owns the vertical speed; a vertical push only counts for the
    // one update in which it arrives.
    phase = phase + dt * 0.5f;
    if (phase > 180.0f)
        phase = 0.0f;
    vel.y = static_cast<float>(0.02 * std::sin(static_cast<double>(phase)));

    // Pinned at the world's edge; the sideways drift keeps its speed.
    if (pos.x < 0.0f)
        pos.x = 0.0f;
    if (pos.x > bounds->width)
        pos.x = bounds->width;
    if (pos.y < 0.0f)
        pos.y = 0.0f;
    if (pos.y > bounds->height)
        pos.y = bounds->height;

    if (vel.x > 0.2f)
        vel.x = 0.2f;
    if (vel.x < -0.2f)
        vel.x = -0.2f;
}

void SpaceFlyer::draw()
{
    if (delay > 0.0f)
        return;

    const float side = static_cast<float>(facing) * 0.03f;
    const int r1 = rand() % 10;
    const Vec2 exhaustVel = vel + Vec2(side, r1 * 0.004f - 0.02f);
    const int r2 = rand() % 10;
    const Vec2 exhaustPos = pos + Vec2(side, r2 * 0.004f - 0.02f + 0.005f);

    const float size = vel.length() * 0.33333334f + 0.05f;
    ParticleSpec desc;
    desc.pos = exhaustPos;
    desc.vel = exhaustVel;
    desc.force = Vec2(0.0f, 0.0f);
    desc.r = 0.8f;
    desc.g = 0.9f;
    desc.b = 0.8f;
    desc.a = 0.55f;
    desc.dr = -0.3f;
    desc.dg = -0.1f;
    desc.db = -0.3f;
    desc.da = -0.2f;
    desc.life = 300.0f;
    desc.decay = 1.0f;
    desc.width = size;
    desc.height = size;
    desc.widthDelta = -0.001f;
    desc.heightDelta = -0.001f;
    desc.frame = 0;
    desc.mass = 1.0f;
    desc.angle = 0.0f;
    desc.spin = 0.0f;
    desc.wrap = 0;
    desc.delay = 0.0f;
    particles->emit(desc);

    sprites->draw(pos.x, pos.y, 0, spriteFacing(), width, height, 0.0f, drawMode());
}
