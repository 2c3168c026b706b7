#include "world/Crawler.h"

Crawler::Crawler() {}

void Crawler::update(float dt)
{
    if (tick(dt) == -1)
        return;
    vel += (force / mass) * dt;
    pos += vel * dt;
    force = Vec2(0.0f, 0.0f);

    // The sprite faces left; it is mirrored while moving right.
    facing = vel.x > 0.0f ? -1 : 1;

    // Full steering toward the player on each axis, no dead zone: a tie
    // steers toward -x / -y. It acts in the next update, together with any
    // knock-back the hits add meanwhile.
    force.x = target->x > pos.x ? 0.1f : -0.1f;
    force.y = target->y > pos.y ? 0.1f : -0.1f;

    if (vel.x > 0.2f)
        vel.x = 0.2f;
    if (vel.x < -0.2f)
        vel.x = -0.2f;
    if (vel.y > 0.2f)
        vel.y = 0.2f;
    if (vel.y < -0.2f)
        vel.y = -0.2f;
}
