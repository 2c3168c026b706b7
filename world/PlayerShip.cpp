#include "world/PlayerShip.h"

#include <allegro.h>
#include <stdlib.h>

#include "engine/ParticleList.h"
#include "world/ProjectileManager.h"

namespace {

// The keys that fire; each held one makes its own Armament::fire call.
const int kFireKeys[] = {KEY_LCONTROL, KEY_RCONTROL, KEY_Z, KEY_SPACE};

bool anyFireKeyHeld()
{
    for (int k : kFireKeys) {
        if (key[k])
            return true;
    }
    return false;
}

// How far inside the world the ship's centre is kept.
const double kEdgeMargin = 0.05;
// Half the view: the camera keeps this much of the world around its centre.
const double kViewHalfWidth = 1.33;
const double kViewHalfHeight = 1.0;

}  // namespace

PlayerShip::PlayerShip(const char* sheet)
    : pos(0, 0),
      vel(0, 0),
      force(0, 0),
      mass(1.0f),
      thrust(0.15f),
      facing(1),
      life(100),
      score(0),
      cooldown(0),
      particles(nullptr),
      bounds(nullptr),
      projectiles(nullptr),
      cameraTargetX(0),
      cameraTargetY(0),
      cameraOffsetX(0),
      cameraOffsetY(0),
      cameraEase(0.1f)
{
    sprites.loadSheet(sheet);
}

PlayerShip::~PlayerShip() {}

void PlayerShip::handleInput()
{
    // Each arrow on its own, so opposite arrows cancel.
    if (key[KEY_LEFT])
        force += Vec2(-thrust, 0);
    if (key[KEY_RIGHT])
        force += Vec2(thrust, 0);
    if (key[KEY_UP])
        force += Vec2(0, thrust);
    if (key[KEY_DOWN])
        force += Vec2(0, -thrust);

    // A second held key fires nothing more: the first call restarted every
    // gun it fired.
    for (int k : kFireKeys) {
        if (key[k])
            armament.fire(pos, facing, projectiles);
    }
}

void PlayerShip::update(float dt)
{
    vel += force / mass * dt;
    pos += vel * dt;
    vel *= 0.9f;  // damping per update, whatever dt is
    force = Vec2(0, 0);

    // The far edges are formed in double; the ship is pinned to them as single.
    const double w = bounds->width;
    const double h = bounds->height;
    if (!bounds->wrapX) {
        if (pos.x > w - kEdgeMargin) {
            pos.x = static_cast<float>(w - kEdgeMargin);
            vel.x = 0;
        }
        if (pos.x < kEdgeMargin) {
            pos.x = static_cast<float>(kEdgeMargin);
            vel.x = 0;
        }
    }
    if (pos.y > h - kEdgeMargin) {
        pos.y = static_cast<float>(h - kEdgeMargin);
        vel.y = 0;
    }
    if (pos.y < kEdgeMargin) {
        pos.y = static_cast<float>(kEdgeMargin);
        vel.y = 0;
    }

    // The view drifts until it looks 0.6 ahead of the ship.
    cameraTargetX = static_cast<float>(facing * 0.6);
    cameraTargetY = 0;
    cameraOffsetX = static_cast<float>(
        cameraOffsetX + (static_cast<double>(cameraTargetX) - cameraOffsetX) * cameraEase * dt);
    cameraOffsetY = static_cast<float>(
        cameraOffsetY + (static_cast<double>(cameraTargetY) - cameraOffsetY) * cameraEase * dt);

    armament.update(dt);
}

Vec2 PlayerShip::cameraPosition()
{
    const double w = bounds->width;
    const double h = bounds->height;
    Vec2 c = pos + Vec2(cameraOffsetX, cameraOffsetY);
    if (c.y + kViewHalfHeight > h)
        c.y = static_cast<float>(h - kViewHalfHeight);
    if (c.y - kViewHalfHeight < 0)
        c.y = static_cast<float>(kViewHalfHeight);
    if (!bounds->wrapX) {
        if (c.x + kViewHalfWidth > w)
            c.x = static_cast<float>(w - kViewHalfWidth);
        if (c.x - kViewHalfWidth < 0)
            c.x = static_cast<float>(kViewHalfWidth);
    }
    return c;
}

int PlayerShip::tile() const
{
    // The thresholds are double constants; the speed is single.
    if (static_cast<double>(vel.y) > 0.1)
        return 1;
    if (static_cast<double>(vel.y) < -0.1)
        return 2;
    return 0;
}

float PlayerShip::tilt() const
{
    // Above a speed of 1 the tilt collapses to a single degree of the other
    // sign; the game has always looked like that at such speeds.
    if (static_cast<double>(vel.x) > 0.02)
        return vel.x > 1.0f ? 1.0f : -100.0f * vel.x;
    if (static_cast<double>(vel.x) < -0.02)
        return vel.x < -1.0f ? -1.0f : -100.0f * vel.x;
    return 0;
}

void PlayerShip::draw()
{
    // The ship turns only while no fire key is held, so it can fire while
    // backing away. Right wins when both arrows are held.
    if (!anyFireKeyHeld()) {
        if (key[KEY_LEFT])
            facing = -1;
        if (key[KEY_RIGHT])
            facing = 1;
    }

    int frame = tile();
    float angle = tilt();

    // Exhaust behind the ship: the first number scatters its vertical speed,
    // the second its vertical starting point.
    int r1 = rand() % 10;
    int r2 = rand() % 10;
    float size = static_cast<float>(0.5 * vel.length() + 0.08);
    const Vec2 start =
        pos + Vec2(static_cast<float>(facing * -0.03), static_cast<float>(r2 * 0.004 - 0.015));
    const Vec2 velocity =
        vel + Vec2(static_cast<float>(facing * -0.03), static_cast<float>(r1 * 0.004 - 0.02));
    ParticleSpec desc = effectParticle(start, velocity, 0.9f, 0.8f, 0.8f, 0.55f, -0.1f, -0.2f,
                                       -0.3f, -0.2f, 300, size, -0.001f);
    particles->emit(desc);

    sprites.draw(pos.x, pos.y, frame, facing != -1 ? 1 : 0, 0.1f, 0.1f, angle,
                 SpriteDrawMode::Normal);
}
