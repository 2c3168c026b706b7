#include "world/Crawler.h"

Crawler::Crawler() {}

void Crawler::update(float dt)
{
    if (tick(dt) == -1)
        return;
    integrate(dt);

    // The sprite faces left; it is mirrored while moving right.
    facing = vel.x > 0.0f ? -1 : 1;

    chaseTarget(0.1f, 0.2f);
}
