#include "engine/ParticleList.h"
#include "engine/IntrusiveList.h"

#include "engine/Trig.h"

#include <cstdlib>
#include <new>

// `bounds` is given by the wiring right after construction; it starts null so
// that nothing reads an indeterminate pointer before then.
ParticleList::ParticleList() : first(nullptr), last(nullptr), count(0), bounds(nullptr) {}

ParticleList::ParticleList(const char* sheet)
    : first(nullptr), last(nullptr), count(0), bounds(nullptr)
{
    sprites.loadSheet(sheet);
}

// Listed particles are not freed: the list only goes away as the process ends.
ParticleList::~ParticleList() {}

ParticleSpec effectParticle(Vec2 pos, Vec2 vel, float r, float g, float b, float a, float dr,
                            float dg, float db, float da, float life, float size, float sizeDelta)
{
    ParticleSpec desc;
    desc.pos = pos;
    desc.vel = vel;
    desc.force = Vec2(0.0f, 0.0f);
    setColour(desc, r, g, b, a, dr, dg, db, da);
    desc.life = life;
    desc.decay = 1.0f;
    desc.width = size;
    desc.height = size;
    desc.widthDelta = sizeDelta;
    desc.heightDelta = sizeDelta;
    desc.frame = 0;
    desc.mass = 1.0f;
    desc.angle = 0.0f;
    desc.spin = 0.0f;
    desc.wrap = 0;
    desc.delay = 0.0f;
    return desc;
}

void ParticleList::emit(ParticleSpec desc)
{
    // Effects are decoration: a particle that cannot be allocated is simply
    // not shown, rather than ending the game.
    Particle* p = new (std::nothrow) Particle;
    if (p == nullptr)
        return;

    copyParticleFields(p, desc);
    p->delay = desc.delay;

    p->sprites = &sprites;
    p->bounds = bounds;

    appendNode(first, last, count, p);
}

void ParticleList::update(float dt)
{
    walkRemoving(first, last, count, [dt](Particle* p) {
        p->update(dt);
        return p->isSpent();
    });
}

void ParticleList::draw()
{
    for (Particle* p = first; p != nullptr; p = p->next)
        p->draw();
}

void ParticleList::clear()
{
    clearNodes(first, last, count);
}

void ParticleList::emitExplosion(int strength, Vec2 position, int style)
{
    if (style == ExplosionStyle::Ring) {
        const float speed = (float)(strength * 0.0014285714);
        for (int i = 0; i < 20; i++) {
            // Two rand values per particle, size first.
            const float size = (float)((rand() % 100) * 0.01);
            const int degrees = rand() % 360;
            ParticleSpec desc =
                effectParticle(position, fixedVelocity(degrees, speed), 0.9f, 0.9f, 0.8f, 0.55f,
                               -0.1f, -0.2f, -0.3f, -0.1f, 30.0f, size, -0.005f);
            emit(desc);
        }
    } else if (style == ExplosionStyle::Spark) {
        // Three rand values, in this order: size, direction, speed.
        const float size = (float)((rand() % 100) * 0.0033333334);
        const int degrees = rand() % 360;
        const float speed = (float)((rand() % strength) * 0.001);
        ParticleSpec desc =
            effectParticle(position, fixedVelocity(degrees, speed), 0.9f, 0.9f, 0.5f, 0.55f, -0.1f,
                           -0.2f, -0.3f, -0.01f, 3.0f, size, -0.002f);
        emit(desc);
    }
}

void ParticleList::emitWarpIn(Vec2 position, float speed)
{
    const float inSpeed = (float)(speed * 0.0014285714);
    for (int i = 0; i < 150; i++) {
        // Four rand values per spark, in this order; the third is drawn and
        // dropped, which keeps the shared sequence where the game expects it.
        const float delay = (float)((rand() % 100) * 0.05);
        const int degrees = rand() % 360;
        rand();
        // The horizontal component is cut to a tenth: the sparks come in along
        // a narrow upright ellipse.
        const Vec2 velocity((float)((double)inSpeed * fixedSinDeg(degrees) * 0.1),
                            inSpeed * fixedCosDeg(degrees));
        const float red = (float)((rand() % 100) * 0.01 * 0.8);
        // Five time units of travel away, so the spark lands as its life ends.
        const Vec2 start = position - velocity * 5.0f;

        ParticleSpec desc = effectParticle(start, velocity, red, 1.0f, 0.5f, 0.001f, -0.01f, -0.01f,
                                           0.0f, 0.1f, 5.0f, 0.1f, -0.0001f);
        desc.delay = delay;
        emit(desc);
    }

    ParticleSpec flash = effectParticle(position, Vec2(0.0f, 0.0f), 1.0f, 1.0f, 1.0f, 0.55f, 0.0f,
                                        0.0f, 0.0f, -0.01f, 100.0f, 5.0f, -0.05f);
    flash.frame = 1;
    emit(flash);
}
