#ifndef VEXMOOR_SHELL_ROUNDLOOP_H
#define VEXMOOR_SHELL_ROUNDLOOP_H

#include <aldumb.h>

class Game;

// The music of the round now running: NULL before the first round, replaced
// at every round's set-up, and handed to the title screen, which fades it out
// and frees it.
extern AL_DUH_PLAYER* g_musicPlayer;

// 1.0 at the start of a round; lowered while the ship is dead and while the
// level is clear. The round ends when it is no longer above 0.
extern float g_endCountdown;

// The whole run after start-up: title and round after round until Escape in
// a round, or a quit asked for anywhere (a signal or the close button,
// shell/QuitRequest.h), then the music is stopped and unloaded. The caller
// destroys the game.
void playGame(Game& game);

// The exit's music step: the round's player stops at once, without a fade,
// and the module is unloaded; both globals end NULL.
void stopAndUnloadMusic();

// --- A round's beginning ---------------------------------------------------

// The title screen, which fades out and frees the last round's music.
void showTitle(Game& game);
// The music from its beginning, the ship back at the start, every list of the
// last round cleared, the level script, and the clocks and power at zero.
// Score, motion, camera, cooldowns, asteroids, stars and the radar's place
// carry over.
void setUpRound(Game& game);

// --- One pass: main runs these in this order, and so do the tests and the
// benchmark (without the wait) --------------------------------------------

// The wait at the head of every fixed-rate pass: spin until two 120 Hz ticks
// have arrived, then drop them (and any more): at most 60 passes a second, no
// catch-up after a slow pass.
//
// The pass never waits without end. If the tick timer could not be installed,
// the wait paces itself by the clock at the same 60 passes a second; if it is
// installed but no tick arrives for a tenth of a second, the pass goes on.
// A quit asked for ends the wait at once.
void waitForTicks();

// The music's poll and every update, in the game's fixed order.
void updateWorld(Game& game);
// Shots against enemies, enemy shots and bodies against the ship, pickups.
void collide(Game& game);
// The level clock advances; due entries of the script become enemies.
void advanceSchedule(Game& game);
// A cleared frame, and the view moved to the camera.
void beginFrame(Game& game);
// Key A (held: the game waits for its release, then twenty Ufos warp in;
// a quit asked for meanwhile ends the wait without them) and the numeric
// pad's radar placements.
void readDebugKeys(Game& game);
// The world in its fixed draw order, then the camera is taken off again.
void drawWorld(Game& game);
// The radar, the debug lines while I is held, and the HUD, in screen space.
void drawScreen(Game& game);
// The death effects and the end-of-round countdown.
void countDownRound(Game& game);
// The frame is shown and counted.
void finishFrame();

// The update half of a pass: updates, collisions, schedule.
void updatePass(Game& game);
// The draw half: frame and camera, debug keys, world, screen.
void drawPass(Game& game);
// Everything between two waits, in order: the update half, the draw half,
// the countdown and the flip.
void runPass(Game& game);

// What follows a pass: Escape held or a quit asked for quits; otherwise the
// round goes on while its countdown is above 0; when it has run out, Escape
// is read once more.
enum class AfterPass { NextPass, NextRound, Quit };
AfterPass afterPass();

#endif
