// The end-to-end support's ways of stopping a program from outside, as a
// player's desktop does (a signal, the window's close button), what the
// processes it started show of themselves, and the screen mode a fullscreen
// build must leave behind.

#include "tests/support/E2e.h"

#include <X11/Xlib.h>
#include <X11/extensions/xf86vmode.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>

namespace vtest {

namespace {

// A connection of the test's own to a server, closed when it goes.
class XConnection {
public:
    // XOpenDisplay gives NULL when the server cannot be reached; callers check get() before use,
    // and the destructor closes only a connection that was made.
    explicit XConnection(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~XConnection()
    {
        if (display_ != NULL)
            XCloseDisplay(display_);
    }
    Display* get() const { return display_; }

private:
    // Declared and never defined, so no two objects can close the same Display.
    XConnection(const XConnection&);
    XConnection& operator=(const XConnection&);
    Display* display_;
};

}  // namespace

std::string DisplayServer::screenMode() const
{
    XConnection x(display_);
    if (x.get() == NULL)
        return "";
    int dotClock = 0;
    XF86VidModeModeLine mode;
    // A zero return means the mode could not be read, and the empty string stands for an unknown
    // mode.
    if (!XF86VidModeGetModeLine(x.get(), DefaultScreen(x.get()), &dotClock, &mode))
        return "";
    // The mode line's private data is allocated only when privsize is positive, so it is freed
    // only then; the result then reads like "1024x768".
    if (mode.privsize > 0)
        XFree(mode.c_private);
    return std::to_string(mode.hdisplay) + "x" + std::to_string(mode.vdisplay);
}

void GameRun::sendSignal(int sig)
{
    // Once the run is reaped its pid may belong to another process, so nothing is sent; pid_ > 0
    // also keeps kill away from its special meanings of 0 and -1.
    if (!reaped_ && pid_ > 0)
        kill(pid_, sig);
}

void GameRun::sendSignalToGroup(int sig)
{
    // A negative pid makes kill address the process group numbered pid_, so children in that group
    // get the signal too.
    if (!reaped_ && pid_ > 0)
        kill(-pid_, sig);
}

std::string processStatus(pid_t pid, const std::string& field)
{
    return processField(pid, "status", field);
}

std::string processField(pid_t pid, const std::string& file, const std::string& field)
{
    std::ifstream in(("/proc/" + std::to_string(pid) + "/" + file).c_str());
    const std::string name = field + ":";
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size(), name) == 0) {
            const std::size_t value = line.find_first_not_of(" \t", name.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return "";
}

bool processEnded(pid_t pid)
{
    const std::string state = processStatus(pid, "State");
    // An empty state means the /proc entry is gone; 'Z' is a zombie, exited but not yet waited
    // for.
    return state.empty() || state[0] == 'Z';
}

long GameRun::peakMemoryKb() const
{
    const std::string peak = reaped_ ? "" : processStatus(pid_, "VmHWM");
    // atol reads the leading digits, so "2048 kB" gives 2048; -1 means reaped or unreadable.
    return peak.empty() ? -1 : std::atol(peak.c_str());
}

bool GameRun::closeWindow(const std::string& window)
{
    XConnection x(server_.display());
    if (x.get() == NULL)
        return false;
    // Base 0 accepts a hexadecimal id such as "0x1a00003" as well as a decimal one.
    const Window target = static_cast<Window>(std::strtoul(window.c_str(), NULL, 0));
    XEvent event = XEvent();
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    // WM_PROTOCOLS with WM_DELETE_WINDOW in l[0] is the message a window manager sends for the
    // close button; format 32 because the data are longs.
    event.xclient.message_type = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(x.get(), target, False, NoEventMask, &event);
    // Waits until the server has the event before the connection closes at the end of scope; true
    // means only that XSendEvent accepted it, not that the program reacted.
    XSync(x.get(), False);
    return sent != 0;
}

}  // namespace vtest
