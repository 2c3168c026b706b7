#include "world/PickupList.h"
#include "engine/IntrusiveList.h"

#include <math.h>
#include <stdlib.h>

#include <new>

#include "engine/ParticleList.h"

Pickup::Pickup()
    : pos(0, 0),
      vel(0, 0),
      force(0, 0),
      type(0),
      life(0),
      size(0),
      phase(0),
      next(nullptr),
      prev(nullptr)
{
}

Pickup::~Pickup() {}

void Pickup::update(float dt)
{
    vel += force / 1.0f * dt;  // a pickup's mass is 1
    pos += vel * dt;
    force = Vec2(0, 0);
    phase = static_cast<float>(phase + static_cast<double>(dt) * 0.5);
    if (phase > 180)
        phase = 0;
    // The bob replaces the vertical speed after the move, so each move uses
    // the previous update's bob. The sine is taken in double, like the
    // SpaceFlyer's: sin of a float would be the single-precision one.
    vel.y = static_cast<float>(sin(static_cast<double>(phase)) * 0.02);
    life -= dt;
}

void Pickup::unlinkAndDelete()
{
    unlinkNode(this);
    delete this;
}

PickupList::PickupList() : first(nullptr), last(nullptr), particles(nullptr), count(0)
{
    sprites.loadSheet("./pickups/pickups.bmp");
}

PickupList::~PickupList() {}

void PickupList::add(int type, float x, float y, float life)
{
    // Without memory for the node the drop is lost; the game goes on.
    Pickup* p = new (std::nothrow) Pickup;
    if (!p)
        return;
    p->type = type;
    p->pos = Vec2(x, y);
    p->life = life;
    p->size = 0.05f;
    appendNode(first, last, count, p);
}

void PickupList::draw()
{
    for (Pickup* p = first; p; p = p->next) {
        sprites.draw(p->pos.x, p->pos.y, 0, 1, p->size, p->size, 0, SpriteDrawMode::Normal);
        // One pickup in five (on average) sends a blue sparkle each frame.
        int r0 = rand();
        if (r0 % 5 != 1)
            continue;
        int r1 = rand() % 100;
        int r2 = rand() % 100;
        const Vec2 velocity(static_cast<float>(r2 * 0.002 - 0.1),
                            static_cast<float>(r1 * 0.002 - 0.1));
        ParticleSpec desc = effectParticle(p->pos, velocity, 0.2f, 0.2f, 1, 1, -0.1f, -0.1f, -0.1f,
                                           -0.3f, 100, 0.3f, -0.003f);
        particles->emit(desc);
    }
}

void PickupList::update(float dt)
{
    walkRemoving(first, last, count, [dt](Pickup* p) {
        p->update(dt);
        return p->life <= 0;
    });
}

void PickupList::clear()
{
    clearNodes(first, last, count);
}
