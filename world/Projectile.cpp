#include "world/Projectile.h"
#include "engine/IntrusiveList.h"

#include "engine/Trig.h"

ProjectileSpec projectileSpec(int type, float damage, Vec2 pos, Vec2 vel, float life, float width,
                              float height, int frame)
{
    ProjectileSpec desc;
    desc.type = type;
    desc.damage = damage;
    desc.pos = pos;
    desc.vel = vel;
    desc.force = Vec2(0, 0);
    setColour(desc, 1, 1, 1, 1, 0, 0, 0, 0);
    desc.life = life;
    desc.decay = 1;
    desc.width = width;
    desc.height = height;
    desc.widthDelta = 0;
    desc.heightDelta = 0;
    desc.frame = frame;
    desc.mass = 1;
    desc.angle = 0;
    desc.spin = 0;
    desc.wrap = 0;
    return desc;
}

Projectile::Projectile()
    : type(0),
      damage(10),
      hurtsPlayer(0),
      hurtsEnemies(0),
      target(0, 0),
      next(nullptr),
      prev(nullptr)
{
}

Projectile::~Projectile() {}

void Projectile::unlinkAndDelete()
{
    unlinkNode(this);
    delete this;
}

void EnemyShot::draw()
{
    if (delay <= 0) {
        drawAlphaBlended(pos.x, pos.y, width, height, frame, r, g, b, a, angle);
    }
}

void HomingMissile::update(float dt)
{
    // A target of exactly (0, 0) means no enemy: the missile keeps whatever
    // steering force it last had.
    if (!(target.x == 0 && target.y == 0)) {
        force.x = pos.x > target.x ? -0.05f : 0.05f;
        force.y = pos.y > target.y ? -0.05f : 0.05f;
    }
    Particle::update(dt);
    if (vel.x > 0.2f)
        vel.x = 0.2f;
    if (vel.x < -0.2f)
        vel.x = -0.2f;
    if (vel.y > 0.2f)
        vel.y = 0.2f;
    if (vel.y < -0.2f)
        vel.y = -0.2f;
}

float HomingMissile::heading() const
{
    // The arctangent only covers the right half; a missile whose x speed is
    // not positive is turned round, one flying exactly straight up or down
    // included (the game has always drawn that rare case turned round). A
    // missile at rest has no direction: it gets the turn-round alone rather
    // than a NaN angle.
    float degrees = directionDegrees(vel.x, vel.y);
    if (vel.x <= 0)
        degrees += 180;
    return degrees;
}

void HomingMissile::draw()
{
    // No delay test: projectiles are never delayed.
    drawAlphaBlended(pos.x, pos.y, width, height, frame, r, g, b, a, heading());
}
