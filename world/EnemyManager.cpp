#include "world/EnemyManager.h"
#include "engine/IntrusiveList.h"

#include <new>

#include "engine/ParticleList.h"
#include "world/Crawler.h"
#include "world/Red.h"
#include "world/SnakeBoss.h"
#include "world/SpaceFlyer.h"
#include "world/StarMine.h"
#include "world/Ufo.h"

namespace {
// Every new enemy stays inert this long, announced by its warp-in effect.
const float kWarmUp = 9.0f;
const float kSpawnMass = 3.0f;
}  // namespace

EnemyManager::EnemyManager()
    : first(nullptr),
      last(nullptr),
      count(0),
      bounds(nullptr),
      target(nullptr),
      pickups(nullptr),
      particles(nullptr),
      projectiles(nullptr),
      sounds(nullptr)
{
    crawlerSheet.loadSheet("./enemies/crawler.bmp");
    spaceFlyerSheet.loadSheet("./enemies/spaceflyer.bmp");
    ufoSheet.loadSheet("./enemies/UFO.bmp");
    redSheet.loadSheet("./enemies/red.bmp");
    starMineSheet.loadSheet("./enemies/starmine.bmp");
    snakeBossSheet.loadSheet("./enemies/snakeboss.bmp");
}

// The sheets go in reverse order as members; enemies still listed are left
// to process exit.
EnemyManager::~EnemyManager() {}

void EnemyManager::add(EnemySpec desc)
{
    // Only the codes 1 to 7 ever arrive here; anything else, or a failed
    // allocation, adds nothing and leaves the list as it is.
    Enemy* e = nullptr;
    switch (desc.kind) {
    case EnemyKind::Crawler:
        e = new (std::nothrow) Crawler();
        break;
    case EnemyKind::SpaceFlyer:
        e = new (std::nothrow) SpaceFlyer();
        break;
    case EnemyKind::Ufo:
        e = new (std::nothrow) Ufo();
        break;
    case EnemyKind::Red:
        e = new (std::nothrow) Red();
        break;
    case EnemyKind::StarMine:
        e = new (std::nothrow) StarMine();
        break;
    case EnemyKind::SnakePair:
        e = new (std::nothrow) SnakeBoss(0.2f, 100, desc.offsetX, desc.offsetY);
        break;
    case EnemyKind::SmallSnake:
        e = new (std::nothrow) SnakeBoss(0.1f, 30, desc.offsetX, desc.offsetY);
        break;
    default:
        break;
    }
    if (e == nullptr)
        return;

    e->kind = desc.kind;
    e->pos = desc.pos;
    e->vel = desc.vel;
    e->force = desc.force;
    e->hp = desc.hp;
    e->width = desc.width;
    e->height = desc.height;
    e->mass = desc.mass;
    e->sprites = desc.sprites;

    e->bounds = bounds;
    e->target = target;
    e->particles = particles;
    e->projectiles = projectiles;
    e->pickups = pickups;
    e->sounds = sounds;

    e->next = nullptr;
    e->prev = nullptr;
    e->delay = kWarmUp;

    appendNode(first, last, count, e);

    particles->emitWarpIn(desc.pos, 100.0f);
}

void EnemyManager::spawn(int kind, float x, float y)
{
    EnemySpec desc;
    desc.kind = kind;
    desc.pos = Vec2(x, y);
    desc.vel = Vec2(0.0f, 0.0f);
    desc.force = Vec2(0.0f, 0.0f);
    desc.mass = kSpawnMass;
    desc.offsetX = 0.0f;
    desc.offsetY = 0.0f;
    desc.width = 0.1f;
    desc.height = 0.1f;

    switch (kind) {
    case EnemyKind::Crawler:
        desc.hp = 100.0f;
        desc.sprites = &crawlerSheet;
        add(desc);
        break;
    case EnemyKind::SpaceFlyer:
        desc.hp = 100.0f;
        desc.sprites = &spaceFlyerSheet;
        add(desc);
        break;
    case EnemyKind::Ufo:
        desc.hp = 200.0f;
        desc.sprites = &ufoSheet;
        add(desc);
        break;
    case EnemyKind::Red:
        desc.hp = 200.0f;
        desc.sprites = &redSheet;
        add(desc);
        break;
    case EnemyKind::StarMine:
        desc.hp = 500.0f;
        desc.sprites = &starMineSheet;
        add(desc);
        break;
    case EnemyKind::SnakePair:
        // Two big snakes on the same spot, chasing points above and below
        // the player.
        desc.hp = 4000.0f;
        desc.width = 0.2f;
        desc.height = 0.2f;
        desc.sprites = &snakeBossSheet;
        desc.offsetY = 0.5f;
        add(desc);
        desc.offsetY = -0.5f;
        add(desc);
        break;
    case EnemyKind::SmallSnake:
        desc.hp = 1500.0f;
        desc.sprites = &snakeBossSheet;
        add(desc);
        break;
    default:
        // Unknown codes spawn nothing, silently.
        break;
    }
}

void EnemyManager::update(float dt)
{
    walkRemoving(first, last, count, [dt](Enemy* e) {
        e->update(dt);
        if (!(e->hp < 0.0f))
            return false;
        // The death shows where this update left the enemy; it adds to other
        // lists only, so the enemy list is as the walk left it.
        e->onDeath();
        return true;
    });
}

void EnemyManager::draw()
{
    for (Enemy* e = first; e != nullptr; e = e->next)
        e->draw();
}

void EnemyManager::clear()
{
    clearNodes(first, last, count);
}
