#ifndef VEXMOOR_WORLD_HOMINGTARGETER_H
#define VEXMOOR_WORLD_HOMINGTARGETER_H

#include "engine/Vec2.h"

class ProjectileManager;
class EnemyManager;

// Gives every homing missile, once per update, the position of the enemy
// nearest to it. The target is a copy of a position, never a link to an
// enemy, so a death leaves nothing dangling.
class HomingTargeter {
public:
    ProjectileManager* projectiles;  // set by main
    EnemyManager* enemies;           // set by main

    HomingTargeter();

    void assignTargets();
    // The nearest listed enemy's position; (0, 0) when there is none. Of two
    // at the same distance the earlier in the list wins.
    Vec2 nearestEnemy(Vec2 from);
};

#endif
