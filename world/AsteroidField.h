#ifndef VEXMOOR_WORLD_ASTEROIDFIELD_H
#define VEXMOOR_WORLD_ASTEROIDFIELD_H

#include "engine/ParticleList.h"

// Scenery: translucent asteroids of random size that drift through the whole
// world, turn and wrap around its edges. They take no part in the game and
// never die, so the field, once spawned, keeps its asteroids for the whole
// run (one whose size came out 0 is the exception: the list drops it at its
// first update). Updated and drawn through ParticleList.
class AsteroidField : public ParticleList {
public:
    // An empty list with "./Asteroids/Asteroid.bmp" in slot 0 of its bank.
    AsteroidField();
    ~AsteroidField();

    // `n` asteroids at random places in the world, six rand values each;
    // nothing, and no rand value taken, for n of 0 or less. `bounds` must be
    // set.
    void spawn(int n);

private:
    AsteroidField(const AsteroidField&);
    AsteroidField& operator=(const AsteroidField&);
};

#endif
