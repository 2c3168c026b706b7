#include "world/Red.h"

#include <cmath>
#include <cstdlib>

#include "engine/SoundBank.h"
#include "engine/SpriteBank.h"
#include "engine/Trig.h"

namespace {
const float kFireRange = 1.8f;
const double kHopLength = 0.6;
const double kControlLength = 0.3;
}  // namespace

// pathT starts at 1 so that the first update after the warm-up picks a hop.
Red::Red()
    : pathStart(0.0f, 0.0f),
      pathControl(0.0f, 0.0f),
      pathEnd(0.0f, 0.0f),
      fireTimer(4.0f),
      pathT(1.0f)
{
}

void Red::update(float dt)
{
    if (tick(dt) == -1)
        return;

    // The path is followed only outside the firing phase; while firing the
    // Red holds its place on the curve and drifts.
    if (fireTimer > 2.0f) {
        if (pathT < 1.0f) {
            // The curve's weights are formed in double; the points are
            // weighted and summed as vectors.
            const double t = pathT;
            const double u = 1.0 - t;
            const Vec2 b = pathStart * static_cast<float>(u * u) +
                           pathControl * static_cast<float>(2.0 * t * u) +
                           pathEnd * static_cast<float>(t * t);
            // A spring toward the point on the curve; it replaces any
            // knock-back gathered since the last update.
            force = (b - pos) * 2.0f;
            pathT = static_cast<float>(pathT + static_cast<double>(dt) * 0.1);
        } else {
            newPath();
            pathT = 0.0f;
        }
    }

    integrate(dt);
    vel *= 0.9f;

    fireControl(dt);
}

void Red::newPath()
{
    pathStart = pos;
    const float worldWidth = bounds->width;
    const float worldHeight = bounds->height;

    // Draw directions until the hop ends inside the world (edges included).
    // A Red knocked far enough outside (it is never clamped) has no such
    // direction at all, so the search is bounded: after kMaxPathAttempts
    // draws it takes a straight hop back to the nearest point of the world.
    for (int attempt = 0; attempt < kMaxPathAttempts; ++attempt) {
        const int a = rand() % 360;
        const Vec2 offset(static_cast<float>(kHopLength * fixedSinDeg(a)),
                          static_cast<float>(kHopLength * fixedCosDeg(a)));
        const Vec2 end = pos + offset;
        if (end.x > worldWidth || end.y > worldHeight || end.x < 0.0f || end.y < 0.0f)
            continue;
        pathEnd = end;
        // Bent 45 degrees toward increasing angle, half the hop's length out;
        // the control point may lie a little outside the world.
        pathControl = pos + Vec2(static_cast<float>(kControlLength * fixedSinDeg(a + 45)),
                                 static_cast<float>(kControlLength * fixedCosDeg(a + 45)));
        return;
    }

    Vec2 back = pos;
    if (back.x < 0.0f)
        back.x = 0.0f;
    if (back.x > worldWidth)
        back.x = worldWidth;
    if (back.y < 0.0f)
        back.y = 0.0f;
    if (back.y > worldHeight)
        back.y = worldHeight;
    pathEnd = back;
    pathControl = (pos + back) * 0.5f;
}

void Red::fireControl(float dt)
{
    // The timer stands still while the player is out of range.
    if (!(distanceToTarget() < kFireRange))
        return;
    fireTimer -= dt;
    // A shot as the timer passes 2 and 1 downward (landing exactly on the
    // mark fires nothing), and a third as it runs out.
    const double before = static_cast<double>(fireTimer) + dt;
    if (fireTimer < 2.0f && before > 2.0)
        fireShot();
    if (fireTimer < 1.0f && before > 1.0)
        fireShot();
    if (fireTimer < 0.0f) {
        fireShot();
        fireTimer = 10.0f;
    }
}

void Red::fireShot()
{
    // At 1/7 per time unit toward the player; exactly on the player the shot
    // has no speed instead of a NaN velocity.
    addShot(aimAtTarget(7.0f), 0.03f, 0.05f);
    sounds->play(SoundCue::Laser);
}

// The direction from the player toward the Red (for a non-zero x
// difference). Exactly on the player it is 0.
float Red::facingAngle() const
{
    float theta = directionDegrees(static_cast<double>(target->x) - pos.x,
                                   static_cast<double>(target->y) - pos.y);
    if (target->x > pos.x)
        theta += 180.0f;
    return theta;
}

void Red::draw()
{
    if (delay > 0.0f)
        return;

    const float theta = facingAngle();
    // One puff per frame, blown away from the player within +-30 degrees.
    const int r = (rand() % 600) / 10 - 30;
    const float e = theta + static_cast<float>(r);
    const double rad = static_cast<double>(e) * 3.14 / 180.0;
    const Vec2 exhaustVel(static_cast<float>(std::cos(rad) * 0.1),
                          static_cast<float>(std::sin(rad) * 0.1));

    emitExhaust(pos, exhaustVel, static_cast<float>(vel.length() * 0.5 + 0.05));

    sprites->draw(pos.x, pos.y, 0, spriteFacing(), width, height, facingAngle(), drawMode());
}
