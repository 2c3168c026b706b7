#ifndef VEXMOOR_WORLD_UFO_H
#define VEXMOOR_WORLD_UFO_H

#include "world/Enemy.h"

// Creeps toward the player and fires an aimed shot while within 1.6 of it.
class Ufo : public Enemy {
public:
    int frame;           // animation frame 0 to 3
    float animTimer;     // time since the last frame change
    float fireCooldown;  // time left before the next shot; runs only in range

    Ufo();
    void draw() override;
    void update(float dt) override;
    void onDeath() override;
    void fireControl(float dt);
};

#endif
