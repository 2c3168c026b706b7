#ifndef VEXMOOR_WORLD_RED_H
#define VEXMOOR_WORLD_RED_H

#include "engine/Vec2.h"
#include "world/Enemy.h"

// Travels in hops along quadratic Bezier curves and fires bursts of three
// aimed laser shots while the player is within 1.8.
class Red : public Enemy {
public:
    Vec2 pathStart;
    Vec2 pathControl;
    Vec2 pathEnd;
    float fireTimer;  // fire cycle countdown; path frozen while at or below 2
    float pathT;      // curve parameter of the current hop

    // How many directions newPath draws before giving up on a hop that
    // lands inside the world (a Red knocked far outside has none).
    static constexpr int kMaxPathAttempts = 360;

    Red();
    void draw() override;
    void update(float dt) override;
    void newPath();
    void fireControl(float dt);
    // The sprite's turn: the direction from the player toward the Red.
    float facingAngle() const;

private:
    void fireShot();
};

#endif
