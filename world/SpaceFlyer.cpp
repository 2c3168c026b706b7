#include "world/SpaceFlyer.h"

#include <cmath>
#include <cstdlib>

#include "engine/SpriteBank.h"

SpaceFlyer::SpaceFlyer() : phase(static_cast<float>(rand() % 180)) {}

void SpaceFlyer::update(float dt)
{
    if (tick(dt) == -1)
        return;
    integrate(dt);

    facing = vel.x > 0.0f ? -1 : 1;

    // The bob owns the vertical speed; a vertical push only counts for the
    // one update in which it arrives.
    phase = static_cast<float>(phase + static_cast<double>(dt) * 0.5);
    if (phase > 180.0f)
        phase = 0.0f;
    vel.y = static_cast<float>(0.02 * std::sin(static_cast<double>(phase)));

    // Pinned at the world's edge; the sideways drift keeps its speed.
    keepInsideWorld();

    if (vel.x > 0.2f)
        vel.x = 0.2f;
    if (vel.x < -0.2f)
        vel.x = -0.2f;
}

void SpaceFlyer::draw()
{
    if (delay > 0.0f)
        return;

    const float side = static_cast<float>(facing * 0.03);
    const int r1 = rand() % 10;
    const Vec2 exhaustVel = vel + Vec2(side, static_cast<float>(r1 * 0.004 - 0.02));
    const int r2 = rand() % 10;
    const Vec2 exhaustPos = pos + Vec2(side, static_cast<float>(r2 * 0.004 - 0.02 + 0.005));

    emitExhaust(exhaustPos, exhaustVel,
                static_cast<float>(vel.length() * static_cast<double>(0.33333334f) + 0.05));

    sprites->draw(pos.x, pos.y, 0, spriteFacing(), width, height, 0.0f, drawMode());
}
