#ifndef VEXMOOR_SHELL_STARTUP_H
#define VEXMOOR_SHELL_STARTUP_H

#include <atomic>

#include <allegro.h>

// Counters shared with Allegro's timer thread; nothing else crosses threads.
extern std::atomic<int> g_ticks;       // 120 Hz ticks since the last pass began
extern std::atomic<int> g_frameCount;  // flips counted in the current second
extern std::atomic<int> g_fps;         // flips counted in the last whole second

extern DATAFILE* g_resources;  // "./resource/res.dat", never unloaded
extern FONT* g_debugFont;      // Allegro's built-in font as a textured GL font
extern FONT* g_hudFont;        // object 0 of the datafile as a textured GL font

// Set when the tick callback is running; without it the fixed-rate pass must
// not wait for ticks (see waitForTicks).
extern bool g_tickTimerInstalled;

void onTimerTick();
void onTimerSecond();

// Brings up the libraries, the build's screen mode, the fonts, the timers and
// the view transform. Every failure is reported and start-up goes on, except
// two after which nothing can run: Allegro itself failing to start (no
// display), said on standard error, and a failed screen mode, which leaves no
// OpenGL context and is reported as a message; both exit with status 1. A
// datafile that is damaged is reported as a missing one. SIGINT, SIGTERM,
// SIGHUP and the window's close button are caught from here on and only
// request the game's orderly exit (shell/QuitRequest.h); one that comes
// during start-up is acted on once start-up is done.
int initGame();

// The start-up step that loads "./resource/res.dat" and makes the debug font
// and the HUD font from Allegro's font and the datafile's first object, each
// failure reported. Needs the OpenGL context.
void loadFonts();

#endif
