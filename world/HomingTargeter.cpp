#include "world/HomingTargeter.h"

#include "world/Enemy.h"
#include "world/EnemyManager.h"
#include "world/ProjectileManager.h"

HomingTargeter::HomingTargeter() : projectiles(nullptr), enemies(nullptr) {}

Vec2 HomingTargeter::nearestEnemy(Vec2 from)
{
    Enemy* best = enemies->first;
    if (!best)
        return Vec2(0, 0);
    // Enemies still warming up, and ones about to die, are candidates too:
    // everything listed is a target.
    // The best distance so far is kept rather than measured again for every
    // enemy: the same single-precision figure either way.
    float bestDistance = from.distance(best->pos);
    for (Enemy* e = enemies->first; e; e = e->next) {
        const float d = from.distance(e->pos);
        if (bestDistance > d) {
            best = e;
            bestDistance = d;
        }
    }
    return best->pos;
}

void HomingTargeter::assignTargets()
{
    for (Projectile* p = projectiles->first; p; p = p->next) {
        if (p->hasType(ProjectileType::HomingMissile))
            p->target = nearestEnemy(p->pos);
    }
}
