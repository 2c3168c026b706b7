#ifndef VEXMOOR_WORLD_STARMINE_H
#define VEXMOOR_WORLD_STARMINE_H

#include "world/Enemy.h"

// Sits still and spins; dies in four pickups and a ring of eight shots.
class StarMine : public Enemy {
public:
    float angle;  // sprite rotation, degrees

    StarMine();
    void draw() override;
    void update(float dt) override;
    void onDeath() override;
};

#endif
