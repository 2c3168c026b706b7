#ifndef VEXMOOR_TESTS_SUPPORT_E2E_H
#define VEXMOOR_TESTS_SUPPORT_E2E_H

// End-to-end runs of the real executables: an X server of their own (Xvfb for
// the windowed build, Xorg with the dummy driver for the fullscreen builds), a
// scratch game directory, a stand-in xmessage (so message boxes arrive on
// stdout instead of blocking), no sound card, keys by xdotool. Every wait is
// bounded: a hang fails the test instead of stalling the run.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

namespace vtest {

class DisplayServer {
public:
    // Xvfb with one screen of w x h x 24.
    static std::unique_ptr<DisplayServer> startXvfb(int w, int h);
    // Xorg with the dummy video driver and modes 640x480, 1024x768 and
    // 1280x1024, which AllegroGL's fullscreen driver can switch between.
    static std::unique_ptr<DisplayServer> startXorgDummy();
    ~DisplayServer();

    const std::string& display() const { return display_; }
    // Runs a shell command with DISPLAY set to this server; returns its
    // stdout, and the exit status through `status` when given.
    std::string run(const std::string& command, int* status = NULL, int timeoutSeconds = 20) const;
    // The tail of the server's own log, for failure reports.
    std::string log() const;
    // A screenshot of the whole screen as PNG.
    bool screenshot(const std::string& pngPath) const;

private:
    DisplayServer() {}
    static std::unique_ptr<DisplayServer> start(const std::string& command, const std::string& dir);
    pid_t pid_ = -1;
    std::string display_;
    std::string dir_;
};

struct GameExit {
    bool exited = false;    // false: still running when the wait ran out (then killed)
    int status = -1;        // exit status when it exited normally
    int signal = 0;         // the signal that ended it, if any
    std::string output;     // stdout and stderr together
};

struct GameOptions {
    bool withAssets = true;  // link the generated assets into the scratch directory
    // Called with the scratch game directory once it is laid out, before the
    // program starts, to change what the program will find there.
    std::function<void(const std::string& gameDir)> prepare;
};

class GameRun {
public:
    // Starts build/game/<executable> with its working directory in a fresh
    // scratch game directory.
    GameRun(const DisplayServer& server, const std::string& executable, GameOptions options = GameOptions());
    ~GameRun();

    // Waits up to `seconds` for the game's visible window; returns its id or "".
    std::string waitForWindow(double seconds);
    // "WIDTHxHEIGHT" of a window, from xwininfo.
    std::string windowSize(const std::string& window) const;
    // Holds a key (an X keysym name such as "Escape") for `seconds`, with the
    // pointer over the window so the key reaches it.
    void holdKey(const std::string& window, const std::string& keysym, double seconds);
    // Waits up to `seconds` for the program to end; kills it if it does not.
    GameExit waitForExit(double seconds);
    bool running();
    // What the run looks like now (windows, process state, output, server
    // log), for the failure message of a test.
    std::string diagnose();
    const std::string& gameDir() const { return dir_; }

private:
    const DisplayServer& server_;
    std::string name_;
    std::string dir_;
    std::string outputPath_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    GameExit exit_;
};

}  // namespace vtest

#endif
