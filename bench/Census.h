#ifndef VEXMOOR_BENCH_CENSUS_H
#define VEXMOOR_BENCH_CENSUS_H

// The benchmark's look at the world after a pass: what it holds and what of
// it may reach the view. It reads the game and changes nothing.

class Game;

namespace bench {

// What was on screen in a pass: enough to name a slow moment.
struct Census {
    float clock;  // the level clock
    int enemies;  // listed, warming up or not
    int projectiles;
    int effects;  // particles in the effects list
    int pickups;
    int flashesInView;       // warp-in flashes (the large additive quads) in the view
    int backgroundLayers;    // 1, or 2 while two layers cross-fade
    bool snakes;             // a snake boss is listed
    double additiveScreens;  // area of the additive quads in the view, in whole views
    int quads;               // sprite quads the world's draw sends
    int quadsInView;         // of which this many may reach the view
};

// The census of the world as it stands.
Census takeCensus(Game& game);

}  // namespace bench

#endif
