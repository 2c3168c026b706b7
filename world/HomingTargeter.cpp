#include "world/HomingTargeter.h"

#include "world/Enemy.h"
#include "world/EnemyManager.h"
#include "world/ProjectileManager.h"

HomingTargeter::HomingTargeter() : projectiles(nullptr), enemies(nullptr) {}

Vec2 HomingTargeter::nearestEnemy(Vec2 from) {
    Enemy* best = enemies->first;
    if (!best) return Vec2(0, 0);
    // Enemies still warming up, and ones about to die, are candidates too:
    // everything listed is a target.
    for (Enemy* e = enemies->first; e; e = e->next) {
        if (from.distance(best->pos) > from.distance(e->pos)) best = e;
    }
    return best->pos;
}

void HomingTargeter::assignTargets() {
    for (Projectile* p = projectiles->first; p; p = p->next) {
        if (p->hasType(ProjectileType::HomingMissile)) p->target = nearestEnemy(p->pos);
    }
}
