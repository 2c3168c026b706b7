#include "world/CollisionSystem.h"

#include <stdlib.h>

#include "engine/ParticleList.h"
#include "engine/SoundBank.h"
#include "engine/Trig.h"
#include "world/BoxesOverlap.h"
#include "world/Enemy.h"
#include "world/EnemyManager.h"
#include "world/PickupList.h"
#include "world/PlayerShip.h"
#include "world/ProjectileManager.h"

namespace {

// The ship's boxes: small against shots and bodies, larger for pickups.
const float kShipHitSize = 0.05f;
const float kShipPickupSize = 0.1f;

}  // namespace

CollisionSystem::CollisionSystem()
    : player(nullptr),
      projectiles(nullptr),
      enemies(nullptr),
      particles(nullptr),
      pickups(nullptr),
      sounds(nullptr)
{
}

void CollisionSystem::emitSparks(Vec2 pos, int count)
{
    for (int i = 0; i < count; ++i) {
        // Two rand values per spark, the angle's first.
        int degrees = rand() % 90 - 45;
        float speed = static_cast<float>((rand() % 300) * 0.001);
        ParticleSpec desc = effectParticle(pos, fixedVelocity(degrees, speed), 1, 1, 1, 0.55f, 0, 0,
                                           0, -0.1f, 100, 0.08f, -0.002f);
        desc.force = Vec2(0, -0.1f);
        particles->emit(desc);
    }
}

void CollisionSystem::playerShotsHitEnemies()
{
    for (Projectile* p = projectiles->first; p; p = p->next) {
        if (p->hurtsEnemies != 1)
            continue;
        // A shot that has hit goes on through the other enemies it overlaps in
        // this update, and an enemy already below 0 hp is hit again until the
        // manager removes it.
        for (Enemy* e = enemies->first; e; e = e->next) {
            if (e->delay > 0)
                continue;
            // collide changes nothing, and nothing below moves the shot or
            // the enemy, so one answer serves both outcomes: a pair gets at
            // most one of them.
            const int contact = e->collide(p->pos.x, p->pos.y, p->width, p->height);
            if (contact == Contact::Hit) {
                e->hp -= p->damage;
                e->hitFlash = static_cast<float>(p->damage * 0.01);
                p->life = 0;
                emitSparks(e->pos, 2);
                e->force += p->vel * 2.0f;
                player->score = static_cast<int>(static_cast<double>(player->score) + p->damage);
            }
            if (contact == Contact::Armour) {
                // Armour: the shot dies, the enemy loses nothing.
                p->life = 0;
                emitSparks(e->pos, 2);
            }
        }
    }
}

void CollisionSystem::enemyShotsHitPlayer(PlayerShip* ship)
{
    for (Projectile* p = projectiles->first; p; p = p->next) {
        if (p->hurtsPlayer != 1)
            continue;
        if (!boxesOverlap(p->pos.x, p->pos.y, p->width, p->height, ship->pos.x, ship->pos.y,
                          kShipHitSize, kShipHitSize)) {
            continue;
        }
        ship->life = static_cast<int>(static_cast<double>(ship->life) - p->damage);
        p->life = 0;
        emitSparks(ship->pos, 10);
        ship->force += p->vel * p->mass * 30.0f;
        ship->score = static_cast<int>(static_cast<double>(ship->score) - p->damage);
        sounds->play(SoundCue::BigExplosion);
    }
}

void CollisionSystem::enemiesTouchPlayer()
{
    for (Enemy* e = enemies->first; e; e = e->next) {
        if (e->delay > 0)
            continue;
        const int contact = e->collide(player->pos.x, player->pos.y, kShipHitSize, kShipHitSize);
        if (contact == Contact::Apart)
            continue;
        player->life -= 5;
        Vec2 push = e->pushVector(player->pos.x, player->pos.y, kShipHitSize, kShipHitSize);
        emitSparks(player->pos - push / 2.0f, 10);
        // A push of zero length (the ship's centre exactly on the pushing
        // point) has no direction; dividing by its length would put NaN into
        // the ship's force and from there into its position for good. Such a
        // contact still hurts, it just pushes nowhere.
        float length = push.length();
        if (length != 0) {
            push /= length;
            player->force += push * 2.0f;
        }
    }
}

void CollisionSystem::pickupsTouchPlayer(PlayerShip* ship)
{
    for (Pickup* k = pickups->first; k; k = k->next) {
        if (!boxesOverlap(k->pos.x, k->pos.y, k->size, k->size, ship->pos.x, ship->pos.y,
                          kShipPickupSize, kShipPickupSize)) {
            continue;
        }
        ship->armament.power += 5;
        k->life = 0;
        emitSparks(k->pos, 20);
        sounds->play(SoundCue::Pickup);
    }
}
