#ifndef VEXMOOR_ENGINE_PARTICLELIST_H
#define VEXMOOR_ENGINE_PARTICLELIST_H

#include "engine/Particle.h"
#include "engine/SpriteBank.h"
#include "engine/Vec2.h"

struct Bounds;

namespace ExplosionStyle {
enum {
    Spark = 0,  // one spark
    Ring = 1    // twenty particles flying out in a ring
};
}

// Everything a new particle starts with, passed by value to
// ParticleList::emit. Note the order of frame..delay differs from Particle's.
struct ParticleSpec {
    Vec2 pos;
    Vec2 vel;
    Vec2 force;
    float r, g, b, a;
    float dr, dg, db, da;
    float life;
    float decay;
    float width, height;
    float widthDelta, heightDelta;
    int frame;
    float mass;
    float angle;
    float spin;
    unsigned char wrap;
    float delay;
};

// Every effect of the game (explosions, warp-ins, sparks, exhaust, sparkles)
// is a square, unturned particle of mass 1 that loses one unit of life per
// time unit: this fills such a record with no force, frame 0 and no delay,
// which the caller changes where an effect differs.
ParticleSpec effectParticle(Vec2 pos, Vec2 vel, float r, float g, float b, float a, float dr,
                            float dg, float db, float da, float life, float size, float sizeDelta);

// An intrusive doubly linked list of particles sharing one sprite bank and the
// world bounds. New particles go to the tail; update() removes those that are
// dead, black, transparent or sizeless.
class ParticleList {
public:
    Particle* first;
    Particle* last;
    SpriteBank sprites;
    int count;
    Bounds* bounds;  // set by the wiring before the first emit

    ParticleList();
    explicit ParticleList(const char* sheet);
    // Destroys the bank only: particles still listed are left to process exit.
    ~ParticleList();

    void emit(ParticleSpec desc);
    void update(float dt);
    void draw();
    void clear();

    // All callers pass ExplosionStyle::Ring.
    void emitExplosion(int strength, Vec2 position, int style);
    // 150 sparks flying in onto `position` after random delays, then a flash.
    void emitWarpIn(Vec2 position, float speed);
};

#endif
