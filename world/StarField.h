#ifndef VEXMOOR_WORLD_STARFIELD_H
#define VEXMOOR_WORLD_STARFIELD_H

#include "engine/Bounds.h"

// One star: a place in the world and a grey level. No constructor of its own:
// StarField::addStar fills every field.
class Star {
public:
    float x, y;
    float brightness[4];            // one level, stored four times
    float worldWidth, worldHeight;  // the world's size when the star was made
    Star* next;
    Star* prev;
};

// Five hundred stars made once at start-up and never read, drawn or freed
// afterwards. Their making takes the first 1500 values of the shared rand
// sequence, which every later random choice of the game follows from.
class StarField {
public:
    Star* first;
    Star* last;
    int count;
    Bounds* bounds;  // set by the wiring

    StarField();
    // Leaves the stars to process exit.
    ~StarField();

    // One random star at the tail: three rand values, x, y and level.
    void addStar();
    // `n` stars; none for n of 0 or less.
    void addStars(int n);

private:
    StarField(const StarField&);
    StarField& operator=(const StarField&);
};

#endif
