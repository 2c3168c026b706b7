#ifndef VEXMOOR_ENGINE_BOUNDS_H
#define VEXMOOR_ENGINE_BOUNDS_H

// The world rectangle, (0, 0) to (width, height), y up. main owns the one
// instance and fills it right after construction; every holder keeps a pointer.
struct Bounds {
    float width;
    float height;
    unsigned char wrapX;  // horizontal wrap of the world; never set in this game

    Bounds() {}  // filled by the owner, not here
};

#endif
