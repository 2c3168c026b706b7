#include "world/ProjectileManager.h"
#include "engine/IntrusiveList.h"

#include <new>

ProjectileManager::ProjectileManager() : first(nullptr), last(nullptr), bounds(nullptr)
{
    sprites.loadSheet("./Projectiles/Bullets.bmp");
    count = 0;
}

ProjectileManager::~ProjectileManager() {}

void ProjectileManager::add(ProjectileSpec desc)
{
    // Without memory for the node the shot is simply not fired: the game goes
    // on one projectile short rather than stopping.
    Projectile* p = nullptr;
    switch (desc.type) {
    case ProjectileType::Trail:
    case ProjectileType::PlayerShot:
        p = new (std::nothrow) Projectile;
        break;
    case ProjectileType::EnemyShot:
        p = new (std::nothrow) EnemyShot;
        break;
    case ProjectileType::HomingMissile:
        p = new (std::nothrow) HomingMissile;
        break;
    default:
        // Only the four codes exist; anything else names no class and makes
        // nothing.
        return;
    }
    if (!p)
        return;

    copyParticleFields(p, desc);
    p->damage = desc.damage;
    p->type = static_cast<float>(desc.type);

    p->sprites = &sprites;
    p->bounds = bounds;
    // The particle's own links belong to particle lists; keep them empty.
    p->Particle::prev = nullptr;
    p->Particle::next = nullptr;

    p->hurtsPlayer = 0;
    p->hurtsEnemies = 0;
    if (desc.type == ProjectileType::PlayerShot || desc.type == ProjectileType::HomingMissile) {
        p->hurtsEnemies = 1;
    }
    if (desc.type == ProjectileType::EnemyShot) {
        p->hurtsPlayer = 1;
    }

    appendNode(first, last, count, p);
}

namespace {

// A trail piece: a puff of frame 2 moving at half its projectile's speed, in
// the given colour fading at the given rates, shrinking away in 16 updates.
ProjectileSpec trailPiece(Vec2 pos, Vec2 projectileVel, float r, float g, float b, float dr,
                          float dg, float db)
{
    ProjectileSpec desc =
        projectileSpec(ProjectileType::Trail, 0, pos, projectileVel * 0.5f, 100, 0.08f, 0.08f, 2);
    setColour(desc, r, g, b, 0.55f, dr, dg, db, -0.05f);
    desc.widthDelta = -0.005f;
    desc.heightDelta = -0.005f;
    return desc;
}

}  // namespace

void ProjectileManager::emitTrail(Projectile* p)
{
    if (p->hasType(ProjectileType::PlayerShot)) {
        // Bluish puff where the shot is.
        add(trailPiece(p->pos, p->vel, 0.5f, 0.5f, 1.0f, -0.1f, -0.1f, -0.05f));
    } else if (p->hasType(ProjectileType::HomingMissile)) {
        // Reddish puff a little behind the missile's nose.
        add(trailPiece(p->pos - p->vel * 0.2f, p->vel, 1.0f, 0.5f, 0.5f, -0.05f, -0.1f, -0.1f));
    }
}

void ProjectileManager::update(float dt)
{
    // The next projectile is read after the trail is laid, so that a trail
    // just laid behind the last projectile is reached by this same walk.
    walkRemoving(first, last, count, [this, dt](Projectile* p) {
        p->update(dt);
        emitTrail(p);
        return p->isSpent();
    });
}

void ProjectileManager::draw()
{
    for (Projectile* p = first; p; p = p->next) {
        p->draw();
    }
}

void ProjectileManager::clear()
{
    clearNodes(first, last, count);
}
