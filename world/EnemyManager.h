#ifndef VEXMOOR_WORLD_ENEMYMANAGER_H
#define VEXMOOR_WORLD_ENEMYMANAGER_H

#include "engine/Bounds.h"
#include "engine/SpriteBank.h"
#include "engine/Vec2.h"
#include "world/Enemy.h"

class ParticleList;
class ProjectileManager;
class PickupList;
class SoundBank;

// Owns every live enemy (one list in creation order), the six kind sheets and
// the pointers each new enemy receives.
class EnemyManager {
public:
    Enemy* first;
    Enemy* last;
    int count;
    SpriteBank crawlerSheet;
    SpriteBank spaceFlyerSheet;
    SpriteBank ufoSheet;
    SpriteBank redSheet;
    SpriteBank starMineSheet;
    SpriteBank snakeBossSheet;
    Bounds* bounds;
    Vec2* target;
    PickupList* pickups;
    ParticleList* particles;
    ProjectileManager* projectiles;
    SoundBank* sounds;

    EnemyManager();
    ~EnemyManager();

    void add(EnemySpec desc);
    void spawn(int kind, float x, float y);
    void update(float dt);
    void draw();
    void clear();

private:
    EnemyManager(const EnemyManager&);
    EnemyManager& operator=(const EnemyManager&);
};

#endif
