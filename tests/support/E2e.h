#ifndef VEXMOOR_TESTS_SUPPORT_E2E_H
#define VEXMOOR_TESTS_SUPPORT_E2E_H

// End-to-end runs of the real executables: an X server of their own (Xvfb for
// the windowed build, Xorg with the dummy driver for the fullscreen builds), a
// scratch game directory, a stand-in xmessage (so message boxes arrive on
// stdout instead of blocking), no sound card or one that records to a file,
// keys by xdotool, screenshots by xwd. Every wait is bounded: a hang fails the
// test instead of stalling the run.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Picture.h"

namespace vtest {

// How long a step waits for the game to show its effect: far more than the
// second or two it takes on an idle machine, so that a loaded machine makes
// a test slower rather than failed; a game that never shows it fails then.
// The sanitizers make the game itself several times slower.
#ifdef VEXMOOR_SANITIZED
const double kPatience = 240.0;
#else
const double kPatience = 90.0;
#endif

double secondsSince(std::chrono::steady_clock::time_point start);
void sleepSeconds(double seconds);

class DisplayServer {
public:
    // Xvfb with one screen of w x h x 24.
    static std::unique_ptr<DisplayServer> startXvfb(int w, int h);
    // Xorg with the dummy video driver and modes 640x480, 1024x768 and
    // 1280x1024, which AllegroGL's fullscreen driver can switch between.
    static std::unique_ptr<DisplayServer> startXorgDummy();
    ~DisplayServer();

    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }
    // Where the server listens, /tmp/.X11-unix/XN.
    const std::string& socket() const { return socket_; }
    // Runs a shell command with DISPLAY set to this server; returns its
    // stdout, and the exit status through `status` when given.
    std::string run(const std::string& command, int* status = NULL, int timeoutSeconds = 20) const;
    // The tail of the server's own log, for failure reports.
    std::string log() const;
    // A screenshot of the whole screen as PNG.
    bool screenshot(const std::string& pngPath) const;
    // The screen mode shown now, "WIDTHxHEIGHT", as XF86VidMode reports it
    // (AllegroGL's fullscreen driver switches modes through it); empty if
    // the server cannot say.
    std::string screenMode() const;
    // What one window shows now; empty if it could not be taken.
    Picture grab(const std::string& window) const;

private:
    DisplayServer() {}
    static std::unique_ptr<DisplayServer> start(const std::string& command, const std::string& dir);
    // After the server has ended. Started with -displayfd, a server makes no
    // lock file, only its socket in /tmp/.X11-unix (whatever $TMPDIR says),
    // which it removes on SIGTERM; one killed outright, or that died,
    // leaves it. It goes here while it is still the file this server made:
    // a server started since on the same display number has made its own.
    void removeSocketLeftBehind() const;
    pid_t pid_ = -1;
    std::string display_;
    std::string dir_;
    std::string socket_;
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
};

// A line of /proc/PID/status ("SigBlk", "State", ...) without its name, or
// "" when the process is gone; processField reads another file of the same
// "name: value" lines (/proc/PID/io's "rchar", say).
std::string processStatus(pid_t pid, const std::string& field);
std::string processField(pid_t pid, const std::string& file, const std::string& field);
// The process has ended and been reaped, or is a zombie left to be reaped.
bool processEnded(pid_t pid);

// The head of a WAV file, read from its chunks up to the samples' own.
struct WavHead {
    std::uint32_t riffSize = 0;            // the length the RIFF chunk gives
    int channels = 0, rate = 0, bits = 0;  // from the "fmt " chunk; 0 if none came first
    long dataOffset = 0;                   // where the samples start
    std::uint32_t dataSize = 0;            // the length the data chunk gives
};
// False when the bytes are no RIFF WAVE or hold no data chunk's head.
bool readWavHead(const unsigned char* bytes, std::size_t size, WavHead* head);

struct GameExit {
    bool exited = false;      // false: ended by a signal, or still running when the wait ran out
    int status = -1;          // exit status when it exited normally
    int signal = 0;           // the signal that ended it, if any
    bool coreDumped = false;  // that signal left a core dump
    std::string output;       // stdout and stderr together
    // When it had to be killed: a screenshot of its screen just before.
    std::string kept;
    // "exited with status N", "killed by signal N" or "still running after
    // the wait (screenshot kept: PATH)", for failure messages.
    std::string describe() const;
};

struct GameOptions {
    bool withAssets = true;  // link the generated assets into the scratch directory
    // Allegro's ALSA driver into ALSA's file plugin, which writes everything
    // the game mixes to soundFile(); otherwise Allegro's null sound driver.
    bool recordSound = false;
    // Called with the scratch game directory once it is laid out, before the
    // program starts, to change what the program will find there.
    std::function<void(const std::string& gameDir)> prepare;
    // A stand-in xmessage that stays up until it is killed, as a real box
    // stays until it is clicked (GameRun::waitForMessageBox finds it),
    // instead of one that fails at once.
    bool messageBoxStays = false;
    // The signals the program starts with ignored, as nohup (SIGHUP) or a
    // non-interactive shell's background job (SIGINT) starts it. The other
    // quit signals start at their default actions, whatever the test itself
    // was started with.
    std::vector<int> ignoredSignals;
};

class GameRun {
public:
    // Starts build/game/<executable> with its working directory in a fresh
    // scratch game directory.
    GameRun(const DisplayServer& server, const std::string& executable,
            GameOptions options = GameOptions());
    ~GameRun();

    // Waits up to `seconds` for the game's visible window; returns its id or "".
    std::string waitForWindow(double seconds = kPatience);
    // With messageBoxStays: waits up to `seconds` for a message box to be up;
    // returns the pid of its process (the stand-in xmessage), or -1.
    pid_t waitForMessageBox(double seconds = kPatience);
    // "WIDTHxHEIGHT" of a window, from xwininfo.
    std::string windowSize(const std::string& window) const;
    // Holds a key (an X keysym name such as "Escape") for `seconds`, with the
    // pointer over the window so the key reaches it.
    void holdKey(const std::string& window, const std::string& keysym, double seconds);
    // The two halves of holdKey, for looking at the game while a key is down.
    void pressKey(const std::string& window, const std::string& keysym);
    void releaseKey(const std::string& keysym);
    // Grabs the window until `shows` holds for a picture or `seconds` have
    // passed; returns the last picture grabbed (check it with `shows` again).
    Picture waitForPicture(const std::string& window,
                           const std::function<bool(const Picture&)>& shows, double seconds);
    // Keeps a picture in the scratch directory and returns its path, for the
    // message of a failing check.
    std::string keep(const Picture& picture, const std::string& name) const;
    // Waits up to `seconds` for the program to end; takes a screenshot and
    // kills it if it does not.
    GameExit waitForExit(double seconds = kPatience);
    // Holds keys (X keysym names, space-separated) down until the program
    // has ended or `seconds` have passed, then as waitForExit. Each second
    // they are let go and pressed again: a key that went down while the
    // window was not yet taking keys, or that the game forgot when its
    // window's focus changed, is seen the next time.
    GameExit holdUntilExit(const std::string& window, const std::string& keysyms,
                           double seconds = kPatience);
    // Quits from wherever the game is, when nothing on screen tells where:
    // Escape and Space held together. The title ignores Escape, and Space
    // takes it on (down at the end of the fade-in, it skips the prompt); a
    // round only fires on Space and quits on Escape after its pass.
    GameExit quitFromAnywhere(const std::string& window, double seconds = kPatience);
    bool running();
    // The most memory the program has held so far (its peak resident size),
    // in kB; -1 once it has ended.
    long peakMemoryKb() const;
    // What the run looks like now (windows, process state, output, server
    // log, and a screenshot of the whole screen, kept), for the failure
    // message of a test.
    std::string diagnose();
    const std::string& gameDir() const { return dir_; }
    // With recordSound: the WAV file ALSA writes, and how many bytes it holds
    // so far (the header's 44 included).
    std::string soundFile() const { return dir_ + "/.sound.wav"; }
    long soundBytes() const;
    // With recordSound: waits up to `seconds` until the recording holds
    // samples past its header; false if it does not.
    bool waitForSound(double seconds = kPatience);
    // With recordSound, after the run: whether the sound device was closed
    // with samples written. ALSA's file plugin writes the lengths into the
    // WAV header only when the device is closed, which Allegro's shut-down
    // does in the game's orderly exit; a process that is killed outright
    // leaves the header as it was started, with no length of data.
    ::testing::AssertionResult soundRecordingClosed() const;
    // Sends the program a signal, as kill(1) does.
    void sendSignal(int sig);
    // Sends a signal to the program and every process it started (its
    // process group, which it leads), as a terminal does on Ctrl+C (SIGINT)
    // or when it closes (SIGHUP).
    void sendSignalToGroup(int sig);
    // What a window manager does when the window's close button is clicked:
    // the WM_DELETE_WINDOW message of the WM_PROTOCOLS the window takes part
    // in, sent to the window. (xdotool's windowclose destroys the window
    // instead, and wmctrl -c asks a window manager, which these servers do
    // not run.) False if it could not be sent.
    bool closeWindow(const std::string& window);

private:
    const DisplayServer& server_;
    std::string name_;
    std::string dir_;
    std::string outputPath_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    GameExit exit_;
    int screenshots_ = 0;
};

// A build played as a player would, for the tests that look at it: each step
// waits, within bounds, for the game to show that it took effect, so a
// slow, loaded machine makes a test slower rather than wrong. A step that
// does not happen in time is a fatal failure: wrap the calls in
// ASSERT_NO_FATAL_FAILURE.
class PlayedGame : public ::testing::Test {
protected:
    // Starts a build and finds its window: the windowed build under an Xvfb
    // of its own, a fullscreen one under Xorg with the dummy driver.
    void startGame(const std::string& executable = "vexmoor-window-1024x768",
                   GameOptions options = GameOptions());
    // Waits for the title picture to fade in.
    void waitForTitle();
    // From the title: holds Space until the title fades out, then waits for
    // the round's HUD and radar.
    void startRound();
    // Holds Escape until the program has ended (or the patience has run out).
    GameExit quit();
    Picture grab() const { return server_->grab(window_); }

    std::unique_ptr<DisplayServer> server_;
    std::unique_ptr<GameRun> game_;
    std::string window_;
};

}  // namespace vtest

#endif
