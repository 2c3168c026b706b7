#ifndef VEXMOOR_WORLD_CRAWLER_H
#define VEXMOOR_WORLD_CRAWLER_H

#include "world/Enemy.h"

// Chases the player at full steering on both axes and harms only by contact.
// Drawn, killed and hit-tested by the base.
class Crawler : public Enemy {
public:
    Crawler();
    void update(float dt) override;
};

#endif
