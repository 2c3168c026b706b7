#include "engine/ParticleList.h"

#include "engine/Trig.h"

#include <cstdlib>
#include <new>

namespace {

bool shouldRemove(const Particle* p)
{
    // Exact comparisons: the particle update clamps faded colours and shrunk
    // sizes to exactly 0.
    return p->life < 0.0f || (p->r == 0.0f && p->g == 0.0f && p->b == 0.0f) ||
           p->a == 0.0f || (p->width == 0.0f && p->height == 0.0f);
}

}  // namespace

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

void ParticleList::emit(ParticleSpec desc)
{
    // Effects are decoration: a particle that cannot be allocated is simply
    // not shown, rather than ending the game.
    Particle* p = new (std::nothrow) Particle;
    if (p == nullptr)
        return;

    p->pos = desc.pos;
    p->vel = desc.vel;
    p->force = desc.force;
    p->r = desc.r;
    p->g = desc.g;
    p->b = desc.b;
    p->a = desc.a;
    p->dr = desc.dr;
    p->dg = desc.dg;
    p->db = desc.db;
    p->da = desc.da;
    p->life = desc.life;
    p->decay = desc.decay;
    p->width = desc.width;
    p->height = desc.height;
    p->widthDelta = desc.widthDelta;
    p->heightDelta = desc.heightDelta;
    p->frame = desc.frame;
    p->mass = desc.mass;
    p->angle = desc.angle;
    p->spin = desc.spin;
    p->wrap = desc.wrap;
    p->delay = desc.delay;

    p->sprites = &sprites;
    p->bounds = bounds;
    p->prev = nullptr;
    p->next = nullptr;

    if (count == 0) {
        first = p;
    } else {
        p->prev = last;
        last->next = p;
    }
    last = p;
    count++;
}

void ParticleList::update(float dt)
{
    Particle* p = first;
    while (p != nullptr) {
        p->update(dt);
        if (shouldRemove(p)) {
            Particle* following = p->next;
            if (p->prev == nullptr)
                first = following;
            if (p->next == nullptr)
                last = p->prev;
            p->unlinkAndDelete();
            count--;
            p = following;
        } else {
            p = p->next;
        }
    }
}

void ParticleList::draw()
{
    for (Particle* p = first; p != nullptr; p = p->next)
        p->draw();
}

void ParticleList::clear()
{
    Particle* p = first;
    while (p != nullptr) {
        Particle* following = p->next;
        if (p->prev == nullptr)
            first = following;
        if (p->next == nullptr)
            last = p->prev;
        p->unlinkAndDelete();
        count--;
        p = following;
    }
}

void ParticleList::emitExplosion(int strength, Vec2 position, int style)
{
    if (style == ExplosionStyle::Ring) {
        const float speed = (float)(strength * 0.0014285714);
        for (int i = 0; i < 20; i++) {
            // Two rand values per particle, size first.
            const float size = (float)((rand() % 100) * 0.01);
            const int degrees = rand() % 360;
            ParticleSpec desc;
            desc.pos = position;
            desc.vel = Vec2(speed * fixedSinDeg(degrees), speed * fixedCosDeg(degrees));
            desc.force = Vec2(0.0f, 0.0f);
            desc.r = 0.9f;
            desc.g = 0.9f;
            desc.b = 0.8f;
            desc.a = 0.55f;
            desc.dr = -0.1f;
            desc.dg = -0.2f;
            desc.db = -0.3f;
            desc.da = -0.1f;
            desc.life = 30.0f;
            desc.decay = 1.0f;
            desc.width = size;
            desc.height = size;
            desc.widthDelta = -0.005f;
            desc.heightDelta = -0.005f;
            desc.frame = 0;
            desc.mass = 1.0f;
            desc.angle = 0.0f;
            desc.spin = 0.0f;
            desc.wrap = 0;
            desc.delay = 0.0f;
            emit(desc);
        }
    } else if (style == ExplosionStyle::Spark) {
        // Three rand values, in this order: size, direction, speed.
        const float size = (float)((rand() % 100) * 0.0033333334);
        const int degrees = rand() % 360;
        const float speed = (float)((rand() % strength) * 0.001);
        ParticleSpec desc;
        desc.pos = position;
        desc.vel = Vec2(speed * fixedSinDeg(degrees), speed * fixedCosDeg(degrees));
        desc.force = Vec2(0.0f, 0.0f);
        desc.r = 0.9f;
        desc.g = 0.9f;
        desc.b = 0.5f;
        desc.a = 0.55f;
        desc.dr = -0.1f;
        desc.dg = -0.2f;
        desc.db = -0.3f;
        desc.da = -0.01f;
        desc.life = 3.0f;
        desc.decay = 1.0f;
        desc.width = size;
        desc.height = size;
        desc.widthDelta = -0.002f;
        desc.heightDelta = -0.002f;
        desc.frame = 0;
        desc.mass = 1.0f;
        desc.angle = 0.0f;
        desc.spin = 0.0f;
        desc.wrap = 0;
        desc.delay = 0.0f;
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
        const Vec2 velocity((float)(inSpeed * fixedSinDeg(degrees) * 0.1),
                            inSpeed * fixedCosDeg(degrees));
        const float red = (float)((rand() % 100) * 0.01 * 0.8);
        // Five time units of travel away, so the spark lands as its life ends.
        const Vec2 start = position - velocity * 5.0f;

        ParticleSpec desc;
        desc.pos = start;
        desc.vel = velocity;
        desc.force = Vec2(0.0f, 0.0f);
        desc.r = red;
        desc.g = 1.0f;
        desc.b = 0.5f;
        desc.a = 0.001f;
        desc.dr = -0.01f;
        desc.dg = -0.01f;
        desc.db = 0.0f;
        desc.da = 0.1f;
        desc.life = 5.0f;
        desc.decay = 1.0f;
        desc.width = 0.1f;
        desc.height = 0.1f;
        desc.widthDelta = -0.0001f;
        desc.heightDelta = -0.0001f;
        desc.frame = 0;
        desc.mass = 1.0f;
        desc.angle = 0.0f;
        desc.spin = 0.0f;
        desc.wrap = 0;
        desc.delay = delay;
        emit(desc);
    }

    ParticleSpec flash;
    flash.pos = position;
    flash.vel = Vec2(0.0f, 0.0f);
    flash.force = Vec2(0.0f, 0.0f);
    flash.r = 1.0f;
    flash.g = 1.0f;
    flash.b = 1.0f;
    flash.a = 0.55f;
    flash.dr = 0.0f;
    flash.dg = 0.0f;
    flash.db = 0.0f;
    flash.da = -0.01f;
    flash.life = 100.0f;
    flash.decay = 1.0f;
    flash.width = 5.0f;
    flash.height = 5.0f;
    flash.widthDelta = -0.05f;
    flash.heightDelta = -0.05f;
    flash.frame = 1;
    flash.mass = 1.0f;
    flash.angle = 0.0f;
    flash.spin = 0.0f;
    flash.wrap = 0;
    flash.delay = 0.0f;
    emit(flash);
}
