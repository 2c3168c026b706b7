#ifndef VEXMOOR_SHELL_QUITREQUEST_H
#define VEXMOOR_SHELL_QUITREQUEST_H

#include <signal.h>

// The ways out of the game other than Escape in a round: SIGINT (Ctrl+C),
// SIGTERM and SIGHUP, and the window's close button. Each only records that
// the player wants to stop; every loop that can wait (the title's fade-in,
// prompt and fade-out, the pass loop, the key-A wait, the tick wait) reads
// quitRequested() and leaves the way Escape does, so the exit is the same
// orderly one: the music stopped and unloaded, the game's objects destroyed
// in their order, then AllegroGL, DUMB and Allegro shut down at process exit,
// which puts a fullscreen mode and the keyboard back.

// The signals that ask the game to quit.
inline constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The same as a set, for masks.
sigset_t quitSignalSet();

// True once a quit signal has arrived or the close button has been pressed.
bool quitRequested();

// The quit signal that arrived first, or 0 if none has (the close button
// alone, or nothing yet).
int quitSignal();

// The signal handler for SIGINT, SIGTERM and SIGHUP. The first signal is only
// recorded. A second one, while the game is still on its way out, takes the
// signal's default action at once: a player who presses Ctrl+C twice is not
// kept waiting.
void onQuitSignal(int sig);

// Allegro's close-button callback. It runs on Allegro's own thread, so it
// only records the request too.
void onCloseButton();

// Start-up's part, in this order:
// - before allegro_init: holdQuitSignals() notes which of the three signals
//   the game was started with ignored (before Allegro installs its handlers
//   over them) and the signal mask it was started with, then blocks the
//   three, so that every thread Allegro (and the graphics driver) starts
//   during start-up keeps them blocked and a signal goes to the main thread,
//   the one that reads the request, rather than to one of theirs. (A thread
//   started after releaseQuitSignals may still take one; the request is
//   recorded soundly on any thread.)
//   Every child process the game forks from then on (Allegro's message box
//   runs xmessage so) starts with the mask the game started with, so that
//   Ctrl+C still closes a box shown during start-up.
// - after allegro_init: catchQuitRequests() replaces Allegro's handlers for
//   the signals with onQuitSignal (Allegro's shuts the library down inside
//   the signal, which can deadlock in malloc or abort) and installs
//   onCloseButton. A signal that was ignored when the game started is
//   ignored again instead: nohup ignores SIGHUP, a non-interactive shell
//   SIGINT for its background jobs, and the game keeps to that.
// - at the end of start-up: releaseQuitSignals() unblocks them on the main
//   thread. A signal that came during start-up is then handled at once.
void holdQuitSignals();
void catchQuitRequests();
void releaseQuitSignals();

// At process exit, after AllegroGL's, DUMB's and Allegro's clean-up (start-up
// registers it with atexit before allegro_init registers Allegro's): a run
// that a signal ended ends by that signal, with its default action, so a
// shell sees 128 + the signal number (130 for Ctrl+C, 143 for SIGTERM) and no
// core is dumped. A run that the close button or Escape ended goes on to exit
// with its status.
void endAsSignalled();
// That end, for any process of the game's that a quit signal stopped (the
// benchmark's report too): standard output flushed, then the signal's
// default action, which ends the process. Does not return.
[[noreturn]] void endBySignal(int sig);

// Forgets any request: for tests, which request stops in a process that goes
// on.
void clearQuitRequest();

#endif
