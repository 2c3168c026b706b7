#include "world/ProjectileManager.h"
#include "engine/IntrusiveList.h"

#include <new>

ProjectileManager::ProjectileManager() : first(nullptr), last(nullptr), bounds(nullptr) {
    sprites.loadSheet("./Projectiles/Bullets.bmp");
    count = 0;
}

ProjectileManager::~ProjectileManager() {}

void ProjectileManager::add(ProjectileSpec desc) {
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
    if (!p) return;

    copyParticleFields(p, desc);
    p->damage = desc.damage;
    p->type = static_cast<float>(desc.type);

    p->sprites = &sprites;
    p->bounds = bounds;
    // The particle's own links belong to particle lists; keep them empty.
    p->Particle::prev = nullptr;
    p->Particle::next = nullptr;

    p->next = nullptr;
    p->prev = nullptr;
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

void ProjectileManager::emitTrail(Projectile* p) {
    ProjectileSpec desc;
    desc.type = ProjectileType::Trail;
    desc.damage = 0;
    desc.force = Vec2(0, 0);
    desc.life = 100;
    desc.decay = 1;
    desc.width = 0.08f;
    desc.height = 0.08f;
    desc.widthDelta = -0.005f;
    desc.heightDelta = -0.005f;
    desc.frame = 2;
    desc.mass = 1;
    desc.angle = 0;
    desc.spin = 0;
    desc.wrap = 0;
    desc.vel = p->vel * 0.5f;

    if (p->type == 1.0f) {
        // Bluish puff where the shot is.
        desc.pos = p->pos;
        desc.r = 0.5f;
        desc.g = 0.5f;
        desc.b = 1.0f;
        desc.a = 0.55f;
        desc.dr = -0.1f;
        desc.dg = -0.1f;
        desc.db = -0.05f;
        desc.da = -0.05f;
        add(desc);
    } else if (p->type == 3.0f) {
        // Reddish puff a little behind the missile's nose.
        desc.pos = p->pos - p->vel * 0.2f;
        desc.r = 1.0f;
        desc.g = 0.5f;
        desc.b = 0.5f;
        desc.a = 0.55f;
        desc.dr = -0.05f;
        desc.dg = -0.1f;
        desc.db = -0.1f;
        desc.da = -0.05f;
        add(desc);
    }
}

void ProjectileManager::remove(Projectile* p) {
    removeNode(first, last, count, p);
}

void ProjectileManager::update(float dt) {
    Projectile* p = first;
    while (p) {
        p->update(dt);
        emitTrail(p);
        // Read only now, so that a trail just laid behind the last projectile
        // is reached by this same walk.
        Projectile* next = p->next;
        bool dead = p->life < 0 || (p->r == 0 && p->g == 0 && p->b == 0) || p->a == 0 ||
                    (p->width == 0 && p->height == 0);
        if (dead) remove(p);
        p = next;
    }
}

void ProjectileManager::draw() {
    for (Projectile* p = first; p; p = p->next) {
        p->draw();
    }
}

void ProjectileManager::clear() {
    Projectile* p = first;
    while (p) {
        Projectile* next = p->next;
        remove(p);
        p = next;
    }
}
