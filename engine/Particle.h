#ifndef VEXMOOR_ENGINE_PARTICLE_H
#define VEXMOOR_ENGINE_PARTICLE_H

#include "engine/Vec2.h"

class SpriteBank;
struct Bounds;

// The base of every small moving sprite: effect particles, asteroids and
// projectiles. It moves by simple physics, fades, shrinks and turns; it never
// removes itself, its owning list does that after each update.
//
// Layout matters: derived classes add their fields after `wrap` and rely on
// the two virtual slots, draw then update. There is deliberately no virtual
// destructor.
class Particle {
public:
    float r, g, b, a;      // colour and opacity, kept within 0..1 by update
    float dr, dg, db, da;  // colour change per time unit
    float life;            // removed by the list when below 0
    float decay;           // life lost per time unit
    float width, height;
    float widthDelta, heightDelta;  // size change per update, not per time unit
    float angle;                    // degrees, counter-clockwise
    float spin;                     // degrees per time unit
    int frame;                      // texture slot of `sprites`
    float mass;
    float delay;  // time units still to wait before moving and drawing
    Vec2 pos;
    Vec2 vel;
    Vec2 force;  // constant, never cleared
    SpriteBank* sprites;
    Particle* prev;
    Particle* next;
    Bounds* bounds;
    unsigned char wrap;  // 1: wrap the position into the world rectangle

    // Sets pos, vel and force to (0, 0) and delay to 0; nothing else.
    Particle();
    ~Particle();

    // Additive quad; nothing while delayed.
    virtual void draw();
    virtual void update(float dt);

    // One textured quad in the current blend function and texture environment.
    void drawQuad(float x, float y, float width, float height, int frame, float r, float g, float b,
                  float a, float angleDeg);
    // The same quad with ordinary alpha blending, whatever the delay.
    void drawAlphaBlended(float x, float y, float width, float height, int frame, float r, float g,
                          float b, float a, float angleDeg);

    // The removal test that the owning list applies after each update: dead
    // (life below 0), black, transparent or sizeless. The comparisons with 0
    // are exact; the update's clamps make faded colours and shrunk sizes
    // exactly 0.
    bool isSpent() const;

    // Takes the particle out of its neighbours' links, destroys it and frees
    // its memory. The owning list moves its own first/last off it beforehand.
    void unlinkAndDelete();
};

// Sets the colour, the opacity and their change per time unit in a record
// describing a new particle (a ParticleSpec or a ProjectileSpec).
template <class Record>
void setColour(Record& desc, float r, float g, float b, float a, float dr, float dg, float db,
               float da)
{
    desc.r = r;
    desc.g = g;
    desc.b = b;
    desc.a = a;
    desc.dr = dr;
    desc.dg = dg;
    desc.db = db;
    desc.da = da;
}

// Copies the values that a record describing a new particle shares with
// Particle, by name: position, motion, colour and its change, life, size and
// its change, frame, mass, angle, spin and wrap. The delay and the links are
// the creator's to set.
template <class Record>
void copyParticleFields(Particle* p, const Record& desc)
{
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
}

#endif
