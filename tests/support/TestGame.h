#ifndef VEXMOOR_TESTS_SUPPORT_TESTGAME_H
#define VEXMOOR_TESTS_SUPPORT_TESTGAME_H

// The whole game for tests: built, wired and seeded by the game's own
// construction (shell/Game.h), so every test world is the one main plays in.
// Tests that run passes call the round loop's own steps (shell/RoundLoop.h)
// on it.

#include <vector>

#include "shell/Game.h"

namespace vtest {

// What start-up does before main builds the game, as far as the game's
// construction needs it: Allegro's system driver (headless, unless a drawing
// test has already opened its window) and DUMB's file reader, which loading
// the music goes through.
struct LibrariesStarted {
    LibrariesStarted();
};

// The game's objects as main has them before the first title screen. Built in
// the tests' working directory, where the pictures, samples and music are
// missing, it reports each missing file through the captured messages (left
// for the test to read) and plays silently. Sound cues are recorded instead
// of played: every empty sample slot gets a stand-in, and the bank's play
// call is pointed at a recorder while this game lives. One at a time.
class TestGame : private LibrariesStarted, public Game {
public:
    TestGame();
    ~TestGame();

    // The cues played since the game was built, in order; tests clear it.
    std::vector<int> cues;

    // The ship's own part of an update on its own: its input, then its move
    // by the time step. For the ship's and the armament's tests, where the
    // rest of the world's update would only get in the way.
    void updateShipOnly();

    // The projectiles in list order, the list's links checked on the way.
    std::vector<Projectile*> projectileList() const;

    // A new enemy of a kind, past its warm-up.
    template <class Kind>
    Kind* spawnActive(int kind, float x, float y)
    {
        enemies.spawn(kind, x, y);
        enemies.last->delay = 0.0f;
        return dynamic_cast<Kind*>(enemies.last);
    }

private:
    SoundBank::PlaySampleFunction savedPlay_;
};

}  // namespace vtest

#endif
