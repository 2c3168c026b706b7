#ifndef VEXMOOR_WORLD_SNAKEBOSS_H
#define VEXMOOR_WORLD_SNAKEBOSS_H

#include "engine/Vec2.h"
#include "world/Enemy.h"

// The boss: a head chasing a point offset from the player, its body the
// head's own position history (one point per update). Only the head takes
// damage; the body stops shots and hurts on contact.
class SnakeBoss : public Enemy {
public:
    static constexpr int kMaxSegments = 100;
    // The small snake's length; a snake of exactly this length also turns at
    // a quarter of the rate.
    static constexpr int kSmallSnakeSegments = 30;

    float maxSpeedX;
    float maxSpeedY;
    float offsetX;  // chase point relative to the player
    float offsetY;
    int segmentCount;  // trail points in use, 4 to kMaxSegments
    // Newest first; exactly (-1, -1) marks a point the head has not reached.
    Vec2 trail[kMaxSegments];

    SnakeBoss(float maxSpeed, int segmentCount, float offsetX, float offsetY);
    void draw() override;
    void update(float dt) override;
    void onDeath() override;
    int collide(float x, float y, float w, float h) override;
    Vec2 pushVector(float x, float y, float w, float h) override;

    float headAngle() const;
    float tailAngle() const;
};

#endif
