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

template <class Kind>
Enemy* create(const EnemySpec&)
{
    return new (std::nothrow) Kind();
}

// The pair's snakes are fast and use the whole trail; the small snake is
// half as fast, 30 points long and turns at a quarter of the rate.
Enemy* createBigSnake(const EnemySpec& desc)
{
    return new (std::nothrow) SnakeBoss(0.2f, SnakeBoss::kMaxSegments, desc.offsetX, desc.offsetY);
}

Enemy* createSmallSnake(const EnemySpec& desc)
{
    return new (std::nothrow)
        SnakeBoss(0.1f, SnakeBoss::kSmallSnakeSegments, desc.offsetX, desc.offsetY);
}

// What a kind code makes (EnemyManager::add) and what a spawn of it gives the
// new enemy (EnemyManager::spawn). A spawn adds `copies` enemies on the same
// spot, each chasing its own point above (+) or below the player.
struct EnemyKindInfo {
    Enemy* (*create)(const EnemySpec& desc);
    float hp;
    float size;  // width and height
    SpriteBank EnemyManager::*sheet;
    int copies;
    float offsetY[2];
};

// Indexed by kind code; entry 0 is no kind.
const EnemyKindInfo kKinds[] = {
    {nullptr, 0.0f, 0.0f, nullptr, 0, {0.0f}},
    {create<Crawler>, 100.0f, 0.1f, &EnemyManager::crawlerSheet, 1, {0.0f}},
    {create<SpaceFlyer>, 100.0f, 0.1f, &EnemyManager::spaceFlyerSheet, 1, {0.0f}},
    {create<Ufo>, 200.0f, 0.1f, &EnemyManager::ufoSheet, 1, {0.0f}},
    {create<Red>, 200.0f, 0.1f, &EnemyManager::redSheet, 1, {0.0f}},
    {create<StarMine>, 500.0f, 0.1f, &EnemyManager::starMineSheet, 1, {0.0f}},
    {createBigSnake, 4000.0f, 0.2f, &EnemyManager::snakeBossSheet, 2, {0.5f, -0.5f}},
    {createSmallSnake, 1500.0f, 0.1f, &EnemyManager::snakeBossSheet, 1, {0.0f}},
};
const int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);
static_assert(kKindCount == EnemyKind::SmallSnake + 1, "one entry per kind code");

// The kind's entry, or null for a code that names no kind.
const EnemyKindInfo* kindInfo(int kind)
{
    if (kind <= 0 || kind >= kKindCount)
        return nullptr;
    return &kKinds[kind];
}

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
    const EnemyKindInfo* info = kindInfo(desc.kind);
    Enemy* e = info != nullptr ? info->create(desc) : nullptr;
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

    e->delay = kWarmUp;

    appendNode(first, last, count, e);

    particles->emitWarpIn(desc.pos, 100.0f);
}

void EnemyManager::spawn(int kind, float x, float y)
{
    // Unknown codes spawn nothing, silently.
    const EnemyKindInfo* info = kindInfo(kind);
    if (info == nullptr)
        return;

    EnemySpec desc;
    desc.kind = kind;
    desc.pos = Vec2(x, y);
    desc.vel = Vec2(0.0f, 0.0f);
    desc.force = Vec2(0.0f, 0.0f);
    desc.hp = info->hp;
    desc.width = info->size;
    desc.height = info->size;
    desc.mass = kSpawnMass;
    desc.sprites = &(this->*(info->sheet));
    desc.offsetX = 0.0f;
    for (int i = 0; i < info->copies; ++i) {
        desc.offsetY = info->offsetY[i];
        add(desc);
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
