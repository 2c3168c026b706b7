#ifndef VEXMOOR_TESTS_RELIABILITY_GAMEDRIVER_H
#define VEXMOOR_TESTS_RELIABILITY_GAMEDRIVER_H

// The whole game built as main builds it, in the generated game directory
// with every asset there and start-up's fonts, rand restarted; rounds are
// then played through the round loop's own steps, minus the wait for the
// timer. Needs an OpenGL context: the suites derive from PlayTest.

#include <functional>
#include <memory>
#include <thread>

#include "shell/Game.h"
#include "shell/RoundLoop.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestSupport.h"

namespace vtest {

// Thousands of drawn passes, no pixel read back.
typedef SmallWindowGlTest PlayTest;

// Key A freezes the whole pass until it is let go, as a person's hand would:
// this holds a key and lets go of it from another thread a moment later.
class KeyTap {
public:
    ~KeyTap();
    void tap(int scancode);

private:
    std::thread releaser_;
};

class GameDriver : private LibrariesStarted {
public:
    // Builds the game from the start of the rand sequence, the rand count at 0.
    GameDriver();
    // Stops and frees the music; the game's objects go with the driver.
    ~GameDriver();

    Game& game() { return *game_; }

    // One whole round: set up, then passes until its countdown has run out.
    // Before every pass `beforePass` holds the keys; after it `afterPass`
    // looks at the world and answers whether to go on (false ends the round
    // early, and playRound then returns false).
    bool playRound(const std::function<void()>& beforePass, const std::function<bool()>& afterEachPass);

private:
    WorkingDirectoryKept startDir_;
    std::unique_ptr<Game> game_;
};

}  // namespace vtest

#endif
