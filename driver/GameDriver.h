#ifndef VEXMOOR_DRIVER_GAMEDRIVER_H
#define VEXMOOR_DRIVER_GAMEDRIVER_H

// The whole game built as main builds it, in the game directory, and rounds
// played through the round loop's own steps without the wait for the tick
// timer. The benchmark measures the game through it, and the long tests
// replay and soak it. Before every pass the scripted player, when one plays,
// holds its keys; then the caller may hold its own.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "driver/ProcessState.h"
#include "driver/ScriptedPlayer.h"

class Game;

namespace drive {

// How much of start-up runs before the game is built.
enum class StartUp {
    // All of it, as main runs it: the libraries, the build's screen mode, the
    // fonts and the timers. For a process of its own with nothing open yet.
    Whole,
    // A drawing test has opened the window already: what start-up does
    // besides, that building and playing the game need (DUMB's file reader
    // and the fonts, made once in the process as start-up makes them once).
    InOpenWindow,
};

// The points of a drawn pass, in order, at which the caller may look on.
enum class PassPoint {
    KeysHeld,     // the pass's keys are held; nothing of it has run
    Updated,      // updates, collisions and schedule
    Drawn,        // frame, debug keys, world and screen
    CountedDown,  // the end-of-round countdown; the frame is not shown yet
    Shown,        // the frame flipped and counted
};

// Key A freezes the whole pass until it is let go, as a person's hand would:
// made on the game's thread just before the round loop's debug key read, this
// holds a key and lets go of it from another thread once the game is seen
// waiting for it, that is once the game's thread has spent a few milliseconds
// of its own time since (the read before the wait takes next to none). A
// fixed time would not do: a busy machine can keep the game from the read
// for longer than any such time, and then the key would go unseen.
//
// The game does not always wait: once a quit has been asked for, its read
// returns at once with the key still down. finish(), called when the read has
// returned, then lets go of the key itself, so no tap ever waits for a wait
// that is not coming.
class KeyTap {
public:
    explicit KeyTap(int scancode);
    // On the game's thread, once its read has returned: the key is let go if
    // it is still held, and the answer is whether the game waited for it
    // (the releaser let go of it), which is what taking a tap means.
    bool finish();
    // Finishes the tap if finish() was not called.
    ~KeyTap();

private:
    const int scancode_;
    std::atomic<bool> readReturned_{false};
    bool letGoByReleaser_ = false;  // written by the releaser, read after it has ended
    std::thread releaser_;
};

class GameDriver {
public:
    // Enters `gameDir`, where every asset path of the game leads, runs
    // start-up as `startUp` says, then builds the game from the start of the
    // rand sequence with no key held and no music playing.
    GameDriver(StartUp startUp, const std::string& gameDir);
    // The exit's music step, then the game's objects go; every key is let go
    // and the working directory is the one the driver was made in.
    ~GameDriver();

    Game& game() { return *game_; }

    // From now on the scripted player, from `seed`, holds the keys before
    // every pass.
    void letScriptedPlayerPlay(uint32_t seed);
    // From now on the ship's life is set back to 100 after every pass's
    // collisions, before anything reads it: the scripted player alone would
    // die, and a ship kept alive takes every round to the end of the level.
    void keepShipAlive();

    // A new round as the loop starts one: the last round's music is stopped
    // and freed (the title screen does that between rounds, and the driver
    // skips the title), then the round is set up.
    void startRound();
    // One whole pass in the loop's order; `at`, when given, is called at each
    // of its points.
    void drawnPass(const std::function<void(PassPoint)>& at = nullptr);
    // The same pass with nothing drawn or shown: the keys, the updates,
    // collisions and schedule, and the countdown.
    void updatePass();
    // Update-only passes until the level clock reaches `clock` or the round
    // is over; returns the number of passes.
    int fastForwardTo(float clock);
    // Whether the round is over (the loop would start the next one, or quit).
    bool roundOver() const;
    // Key A held and let go now, between passes: the round loop's debug key
    // read waits for the release, then twenty Ufos warp in at random places.
    // Answers whether the game took the tap that way. It does not once a quit
    // has been asked for: the read then goes on at once, no swarm comes, and
    // this returns at once too.
    [[nodiscard]] bool pressKeyA();
    // The same at the debug key read of the drawn pass in progress, or of the
    // next one (from a caller's look on a pass before its keys are read).
    // What became of it is known once that pass has read it: lastTapTaken().
    void tapKeyA();
    // Whether the last tap of key A, pressKeyA's or tapKeyA's, was taken;
    // false while a tapKeyA waits for its pass's read.
    bool lastTapTaken() const { return lastTapTaken_; }

    // One whole round: started, then drawn passes until its countdown has run
    // out. Before every pass, after the scripted player's keys, `beforePass`
    // holds the caller's; after it `afterEachPass` looks at the world and
    // answers whether to go on (false ends the round early, and playRound
    // then returns false).
    bool playRound(const std::function<void()>& beforePass,
                   const std::function<bool()>& afterEachPass);

private:
    void holdKeys();
    void updateHalf();
    void readDebugKeysOfPass();
    bool readDebugKeysWithKeyA();

    WorkingDirectoryKept startDir_;
    std::optional<ScriptedPlayer> player_;
    bool shipKeptAlive_ = false;
    bool keyAAtNextRead_ = false;
    bool lastTapTaken_ = false;
    std::unique_ptr<Game> game_;
};

}  // namespace drive

#endif
