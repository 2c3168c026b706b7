#ifndef VEXMOOR_DRIVER_SCRIPTEDPLAYER_H
#define VEXMOOR_DRIVER_SCRIPTEDPLAYER_H

// A stand-in for a person at the keyboard: before every pass it writes the
// keys it holds into Allegro's key[] array. Its choices come from a generator
// of its own, seeded, so the game's rand sequence is left to the game and a
// run can be repeated exactly.

#include <cstdint>

namespace drive {

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(uint32_t seed = 1);

    // Holds the keys for the next pass: an arrow or two at a time, changed
    // every few dozen passes, so the ship sweeps the world; and a fire key
    // all the time but for two passes at each change, so both guns fire
    // whenever they are ready and the ship still turns.
    void pressKeys();
    // Lets go of every key the player holds.
    void releaseKeys();

private:
    uint32_t next();

    uint32_t state_;
    int passesLeft_;
    int quietPasses_;
    int horizontal_;  // -1 left, 0 none, 1 right
    int vertical_;    // -1 down, 0 none, 1 up
};

}  // namespace drive

#endif
