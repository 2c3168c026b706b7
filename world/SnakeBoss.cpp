#include "world/SnakeBoss.h"

#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "engine/SpriteBank.h"
#include "engine/Trig.h"
#include "world/BoxesOverlap.h"
#include "world/PickupList.h"

namespace {
// Marks a trail point the head has not reached yet.
const float kUnreached = -1.0f;
}  // namespace

SnakeBoss::SnakeBoss(float maxSpeed, int segmentCount_, float offsetX_, float offsetY_)
{
    for (int i = 0; i < kMaxSegments; ++i)
        trail[i] = Vec2(kUnreached, kUnreached);
    maxSpeedX = maxSpeed;
    maxSpeedY = maxSpeed;
    offsetX = offsetX_;
    offsetY = offsetY_;
    segmentCount = segmentCount_;
}

void SnakeBoss::update(float dt)
{
    if (tick(dt) == -1)
        return;

    if (trail[0].x == kUnreached && trail[0].y == kUnreached)
        trail[0] = pos;

    // The body is the head's history: every point moves one place back.
    for (int k = segmentCount - 1; k >= 1; --k)
        trail[k] = trail[k - 1];

    // The small snake turns at a quarter of the big ones' rate.
    Vec2 dv = (force / mass) * dt;
    if (segmentCount == kSmallSnakeSegments)
        dv = dv / 4.0f;
    vel += dv;
    pos += vel * dt;

    // Full force toward the chase point on each axis (a tie gives -0.1), so
    // the head swings back and forth across it. Any knock-back the hits add
    // before the next update joins it.
    force.x = static_cast<double>(target->x) + offsetX > pos.x ? 0.1f : -0.1f;
    force.y = static_cast<double>(target->y) + offsetY > pos.y ? 0.1f : -0.1f;

    if (vel.x > maxSpeedX)
        vel.x = maxSpeedX;
    if (vel.y > maxSpeedY)
        vel.y = maxSpeedY;
    if (vel.x < -maxSpeedX)
        vel.x = -maxSpeedX;
    if (vel.y < -maxSpeedY)
        vel.y = -maxSpeedY;

    trail[0] = pos;
}

// Opposite to the head's motion for a non-zero x velocity. A snake at rest
// has no direction: it is drawn at angle 0.
float SnakeBoss::headAngle() const
{
    float angle = directionDegrees(vel.x, vel.y);
    if (vel.x > 0.0f)
        angle += 180.0f;
    return angle;
}

// From the body toward the tail end; 0 while the last points coincide (as
// while the body is still growing).
float SnakeBoss::tailAngle() const
{
    const int n = segmentCount;
    const Vec2 d = trail[n - 1] - trail[n - 4];
    float angle = directionDegrees(d.x, d.y);
    if (d.x < 0.0f)
        angle += 180.0f;
    return angle;
}

void SnakeBoss::draw()
{
    if (delay > 0.0f)
        return;
    const int n = segmentCount;
    const float head = headAngle();
    const float tail = tailAngle();
    // A hit on the head flashes the whole snake.
    const int mode = drawMode();

    sprites->draw(trail[n - 1].x, trail[n - 1].y, 2, 1, width, height, tail, mode);
    for (int i = n - 4; i >= 2; --i) {
        if (i % 4 == 0)
            sprites->draw(trail[i].x, trail[i].y, 1, 1, width, height, 0.0f, mode);
    }
    // The head last, on top, a little larger than its hit box.
    sprites->draw(trail[0].x, trail[0].y, 0, 1, static_cast<float>(width * 1.2),
                  static_cast<float>(height * 1.2), head, mode);
}

void SnakeBoss::onDeath()
{
    // Explodes along its body; points not yet reached lie at (-1, -1).
    for (int i = 0; i < segmentCount; i += 20) {
        particles->emitExplosion(300, trail[i], ExplosionStyle::Ring);
        pickups->add(0, trail[i].x, trail[i].y, 100.0f);
        sounds->play(SoundCue::Explode4);
    }
}

// Hit for the head, Armour for the body (every trail point from 1 on, with
// the head's hit size, unreached points included), Apart for no contact.
int SnakeBoss::collide(float x, float y, float w, float h)
{
    if (boxesOverlap(x, y, w, h, pos.x, pos.y, width, height) == 1)
        return Contact::Hit;
    for (int i = 1; i < segmentCount; ++i) {
        if (boxesOverlap(x, y, w, h, trail[i].x, trail[i].y, width, height) == 1)
            return Contact::Armour;
    }
    return Contact::Apart;
}

Vec2 SnakeBoss::pushVector(float x, float y, float w, float h)
{
    if (boxesOverlap(x, y, w, h, pos.x, pos.y, width, height) == 1)
        return Vec2(x, y) - pos;
    for (int i = 1; i < segmentCount; ++i) {
        if (boxesOverlap(x, y, w, h, trail[i].x, trail[i].y, width, height) == 1)
            return Vec2(x, y) - trail[i];
    }
    return Vec2(0.0f, 0.0f);
}
