#ifndef VEXMOOR_WORLD_SPACEFLYER_H
#define VEXMOOR_WORLD_SPACEFLYER_H

#include "world/Enemy.h"

// Ignores the player: bobs up and down and drifts sideways only where hits
// push it, trailing exhaust.
class SpaceFlyer : public Enemy {
public:
    float phase;  // argument of the bob's sine, radians

    SpaceFlyer();
    void draw() override;
    void update(float dt) override;
};

#endif
