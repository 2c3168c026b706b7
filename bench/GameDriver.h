#ifndef VEXMOOR_BENCH_GAMEDRIVER_H
#define VEXMOOR_BENCH_GAMEDRIVER_H

// Drives the real game through the round loop's own steps, without the wait
// for the tick timer, and times them. Everything the benchmark does to the
// game goes through here: the scripted player's keys, the ship's life kept
// up, the round started and the debug key A pressed. It reads the world to
// say what is on screen, and changes nothing else.

#include <cstdint>
#include <functional>

#include "driver/ScriptedPlayer.h"

class Game;

namespace bench {

// One pass, timed. Wall times run from the start of the update to the end of
// the flip followed by glFinish, so the draw's wall time holds everything the
// flip waits for: the rasterizer's threads filling the frame, and the copy
// to the window. The CPU times are the main thread's own, read around the
// update and around issuing the draw calls (before the flip).
struct PassTiming {
    int64_t wallNs;
    int64_t updateWallNs;  // updates, collisions, schedule, and the countdown
    int64_t drawWallNs;    // frame, world, screen, flip and glFinish
    int64_t updateCpuNs;
    int64_t drawCpuNs;     // issuing the draw calls, flip excluded
};

// What was on screen in a pass: enough to name a slow moment.
struct Census {
    float clock;            // the level clock
    int enemies;            // listed, warming up or not
    int projectiles;
    int effects;            // particles in the effects list
    int pickups;
    int flashesInView;      // warp-in flashes (the large additive quads) in the view
    int backgroundLayers;   // 1, or 2 while two layers cross-fade
    bool snakes;            // a snake boss is listed
    double additiveScreens; // area of the additive quads in the view, in whole views
    int quads;              // sprite quads the world's draw sends
    int quadsInView;        // of which this many may reach the view
};

class GameDriver {
public:
    // The game must be built; the scripted player starts from `playerSeed`.
    explicit GameDriver(Game& game, uint32_t playerSeed = 1);

    // A new round as the loop starts one: the last round's music is stopped
    // and freed (the title screen does that between rounds, and the
    // benchmark skips the title), then the round is set up.
    void startRound();
    // One whole pass in the loop's order, the player's keys written first;
    // `beforeFlip`, when given, runs after the frame is drawn and before it
    // is shown (to read it back) and is not timed.
    PassTiming drawnPass(const std::function<void()>& beforeFlip = nullptr);
    // The same pass with no drawing: updates, collisions, schedule, countdown.
    void updatePass();
    // Update-only passes until the level clock reaches `clock` or the round
    // ends; returns the number of passes.
    int fastForwardTo(float clock);
    // Whether the round has run out (the loop would start the next one).
    bool roundOver() const;
    // Key A held and let go, as a player does: the round loop's debug key
    // read spins while A is down, then twenty Ufos warp in at random places.
    void pressKeyA();

    Census census() const;

private:
    // The scripted player may die; the benchmark keeps the ship alive so
    // that a round always reaches the end of the level script. The life is
    // set back after the collisions, before anything reads it.
    void keepShipAlive();

    Game& game_;
    drive::ScriptedPlayer player_;
};

}  // namespace bench

#endif
