#ifndef VEXMOOR_SHELL_RADAR_H
#define VEXMOOR_SHELL_RADAR_H

#include "engine/Bounds.h"
#include "engine/Vec2.h"

class PlayerShip;
class EnemyManager;

// The minimap of the HUD: a black box with a white outline showing the whole
// world at a twentieth of its size, every enemy as a pink point and the ship
// as a white point. Drawn in view space, so it stays put while the camera
// moves. It only reads the world.
class Radar {
public:
    Bounds* bounds;         // set by the wiring: sizes the box and the mapping
    PlayerShip* player;     // set by the wiring
    EnemyManager* enemies;  // set by the wiring
    Vec2 centre;            // of the box, in view units
    Vec2 scale;             // of the box and its contents, per axis

    // Centre (0, 0.75), scale (1, 1).
    Radar();
    ~Radar();

    // Moves the box to a fraction of the view, 0 = left or bottom, 1 = right
    // or top, keeping it 0.05 inside the view's edges.
    void place(float fx, float fy);
    // The world point (x, y) as one vertex in the box; only between the
    // glBegin and glEnd of draw(). Nothing clips it.
    void plot(float x, float y);
    // Box, outline, enemies, then the ship on top. Leaves texturing and
    // blending off and the colour white.
    void draw();

private:
    Radar(const Radar&);
    Radar& operator=(const Radar&);
};

#endif
