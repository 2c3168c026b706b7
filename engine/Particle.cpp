#include "engine/Particle.h"
#include "engine/IntrusiveList.h"

#include "engine/Bounds.h"
#include "engine/SpriteBank.h"

#include <allegro.h>
#include <alleggl.h>

#include <new>

Particle::Particle() : delay(0.0f), pos(0.0f, 0.0f), vel(0.0f, 0.0f), force(0.0f, 0.0f) {}

Particle::~Particle() {}

void Particle::update(float dt)
{
    // A delayed particle is frozen: the step that ends the wait does nothing else.
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }

    // The vector steps are single precision; the per-time-unit changes are
    // formed in double and stored back as single.
    vel += (force / mass) * dt;
    pos += vel * dt;
    const double step = dt;
    life = static_cast<float>(life - step * decay);
    r = static_cast<float>(r + step * dr);
    g = static_cast<float>(g + step * dg);
    b = static_cast<float>(b + step * db);
    a = static_cast<float>(a + step * da);
    angle = static_cast<float>(angle + step * spin);
    // Size changes once per update, whatever the step.
    width += widthDelta;
    height += heightDelta;

    // Exact zeros matter: the owning list removes particles whose colour,
    // opacity or size is exactly 0.
    if (width < 0.0f)
        width = 0.0f;
    if (height < 0.0f)
        height = 0.0f;
    if (r < 0.0f)
        r = 0.0f;
    if (g < 0.0f)
        g = 0.0f;
    if (b < 0.0f)
        b = 0.0f;
    if (a < 0.0f)
        a = 0.0f;
    if (r > 1.0f)
        r = 1.0f;
    if (g > 1.0f)
        g = 1.0f;
    if (b > 1.0f)
        b = 1.0f;
    if (a > 1.0f)
        a = 1.0f;

    if (angle > 360.0f)
        angle -= 360.0f;
    if (angle < 0.0f)
        angle += 360.0f;

    if (wrap == 1) {
        if (pos.x < 0.0f)
            pos.x += bounds->width;
        if (pos.x > bounds->width)
            pos.x -= bounds->width;
        if (pos.y < 0.0f)
            pos.y += bounds->height;
        if (pos.y > bounds->height)
            pos.y -= bounds->height;
    }
}

void Particle::draw()
{
    if (delay > 0.0f)
        return;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // additive: overlapping particles brighten
    drawQuad(pos.x, pos.y, width, height, frame, r, g, b, a, angle);
}

void Particle::drawAlphaBlended(float x, float y, float width_, float height_, int frame_, float r_,
                                float g_, float b_, float a_, float angleDeg)
{
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawQuad(x, y, width_, height_, frame_, r_, g_, b_, a_, angleDeg);
}

void Particle::drawQuad(float x, float y, float width_, float height_, int frame_, float r_,
                        float g_, float b_, float a_, float angleDeg)
{
    // The sprite bank's tinted quad: no texture environment and no blend
    // function of its own, so the quad takes whatever the last sprite draw
    // left, which is how a hit flash carries over to the next quads.
    sprites->drawTinted(x, y, width_, height_, frame_, r_, g_, b_, a_, angleDeg);
}

bool Particle::isSpent() const
{
    return life < 0.0f || (r == 0.0f && g == 0.0f && b == 0.0f) || a == 0.0f ||
           (width == 0.0f && height == 0.0f);
}

void Particle::unlinkAndDelete()
{
    unlinkNode(this);
    // Particle has virtual operations but, by design, no virtual destructor;
    // destroying and freeing in two steps says exactly that: this class's
    // destructor runs and the node's memory goes back to the heap.
    this->~Particle();
    ::operator delete(this);
}
