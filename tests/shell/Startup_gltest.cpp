#include <gtest/gtest.h>

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <allegro.h>
#include <alleggl.h>

#include "shell/QuitRequest.h"
#include "shell/Startup.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TestSupport.h"

// Each test runs in its own process under CTest, so each brings the game up
// once from a clean start.

namespace {

// Start-up goes on after a failed allegro_init and then crashes inside
// Allegro: without a display these tests are skipped, and a display named
// that cannot be opened fails them before start-up.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!vtest::displayNamed())
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        ASSERT_TRUE(vtest::connectToDisplay());
    }
};

void startIn(const std::string& dir)
{
    ASSERT_EQ(0, chdir(dir.c_str()));
    vtest::clearMessages();
    EXPECT_EQ(1, initGame());
}

struct Rgb {
    int r, g, b;
};

Rgb backPixel(int x, int y)
{
    unsigned char p[4] = {0, 0, 0, 0};
    glFinish();
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgb{p[0], p[1], p[2]};
}

bool white(Rgb c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}

}  // namespace

TEST_F(Startup, EveryStepSucceedingShowsNoMessage)
{
    startIn(VEXMOOR_GAME_DIR);
    EXPECT_EQ(std::vector<std::string>(), vtest::messages());
    EXPECT_NE(nullptr, g_resources);
    EXPECT_NE(nullptr, g_debugFont);
    EXPECT_NE(nullptr, g_hudFont);
}

TEST_F(Startup, MissingDatafileIsReportedAndNothingReadsThroughIt)
{
    startIn(vtest::makeScratchDir("vexmoor-nodata"));
    EXPECT_EQ(std::vector<std::string>{"Error Loading Datafile: res.dat"}, vtest::messages());
    EXPECT_EQ(nullptr, g_resources);
    EXPECT_EQ(nullptr, g_hudFont);
    EXPECT_NE(nullptr, g_debugFont);

    // The game goes on: a frame can be cleared and flipped.
    glClear(GL_COLOR_BUFFER_BIT);
    allegro_gl_flip();
}

TEST_F(Startup, ViewTransformMapsTheViewOntoTheWholeScreen)
{
    startIn(vtest::makeScratchDir("vexmoor-view"));
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor3f(1, 1, 1);
    // Thin white bands just inside x = -4/3, x = 4/3, y = -1 and y = 1.
    const float k = 4.0f / 3.0f;
    glBegin(GL_QUADS);
    glVertex2f(-k, -0.2f);
    glVertex2f(-k + 0.02f, -0.2f);
    glVertex2f(-k + 0.02f, 0.2f);
    glVertex2f(-k, 0.2f);
    glVertex2f(k - 0.02f, -0.2f);
    glVertex2f(k, -0.2f);
    glVertex2f(k, 0.2f);
    glVertex2f(k - 0.02f, 0.2f);
    glVertex2f(-0.2f, -1.0f);
    glVertex2f(0.2f, -1.0f);
    glVertex2f(0.2f, -0.98f);
    glVertex2f(-0.2f, -0.98f);
    glVertex2f(-0.2f, 0.98f);
    glVertex2f(0.2f, 0.98f);
    glVertex2f(0.2f, 1.0f);
    glVertex2f(-0.2f, 1.0f);
    glEnd();

    const int w = SCREEN_W, h = SCREEN_H;
    ASSERT_EQ(1024, w);
    ASSERT_EQ(768, h);
    // Each band covers the outermost pixels of its edge and ends within a
    // few pixels of it (0.02 view units is 7.7 pixels across, 7.7 down).
    EXPECT_TRUE(white(backPixel(0, h / 2)));
    EXPECT_TRUE(white(backPixel(6, h / 2)));
    EXPECT_FALSE(white(backPixel(9, h / 2)));
    EXPECT_TRUE(white(backPixel(w - 1, h / 2)));
    EXPECT_TRUE(white(backPixel(w - 7, h / 2)));
    EXPECT_FALSE(white(backPixel(w - 10, h / 2)));
    EXPECT_TRUE(white(backPixel(w / 2, 0)));
    EXPECT_TRUE(white(backPixel(w / 2, 6)));
    EXPECT_FALSE(white(backPixel(w / 2, 9)));
    EXPECT_TRUE(white(backPixel(w / 2, h - 1)));
    EXPECT_TRUE(white(backPixel(w / 2, h - 7)));
    EXPECT_FALSE(white(backPixel(w / 2, h - 10)));
    // The centre of the view is the centre of the screen: nothing drawn there.
    EXPECT_FALSE(white(backPixel(w / 2, h / 2)));
}

namespace {

typedef std::chrono::steady_clock Clock;

struct TickArrival {
    Clock::time_point at;
    int count;
};

// The next time the tick count goes up, seen by looking at it without pause.
// A look counts only if the one before it, which still found the old count,
// came less than a millisecond earlier: a look delayed by a busy machine
// cannot tell when the ticks came, so then the next arrival is taken. None
// within ten seconds is a timer that has stopped.
std::optional<TickArrival> nextTickArrival()
{
    int before = g_ticks.load();
    const Clock::time_point start = Clock::now();
    Clock::time_point lastLook = start;
    while (lastLook - start < std::chrono::seconds(10)) {
        const int count = g_ticks.load();
        const Clock::time_point look = Clock::now();
        if (count != before) {
            if (look - lastLook < std::chrono::milliseconds(1))
                return TickArrival{look, count};
            before = count;
        }
        lastLook = look;
    }
    return std::nullopt;
}

}  // namespace

// The timer's thread may come late on a busy machine, but then it makes up
// every tick owed; so the rate is taken between two arrivals of ticks about
// two seconds apart, where the count is whole, and not over a fixed stretch,
// whose end could fall in a late wake-up.
TEST_F(Startup, TickRunsAt120ASecond)
{
    startIn(vtest::makeScratchDir("vexmoor-tick"));
    ASSERT_TRUE(g_tickTimerInstalled);
    const std::optional<TickArrival> first = nextTickArrival();
    ASSERT_TRUE(first) << "no tick came";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::optional<TickArrival> last = nextTickArrival();
    ASSERT_TRUE(last) << "the ticks stopped";
    const double seconds = std::chrono::duration<double>(last->at - first->at).count();
    const double rate = (last->count - first->count) / seconds;
    EXPECT_GT(rate, 110.0);
    EXPECT_LT(rate, 130.0);
}

namespace {

// The signals a thread of this process keeps blocked, from /proc.
unsigned long long blockedSignalsOf(const std::string& tid)
{
    std::ifstream status(("/proc/self/task/" + tid + "/status").c_str());
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 7, "SigBlk:") == 0)
            return std::strtoull(line.c_str() + 7, NULL, 16);
    }
    return 0;
}

}  // namespace

TEST_F(Startup, QuitSignalsReachTheGameOnItsMainThreadNotAllegro)
{
    // Started as from a terminal, whatever started this test: a signal
    // ignored at start stays ignored in the game, and a non-interactive
    // shell starts its background jobs with SIGINT ignored.
    const int quitSignals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int sig : quitSignals)
        signal(sig, SIG_DFL);
    startIn(VEXMOOR_GAME_DIR);

    // The game's handler in place of Allegro's, which would shut the library
    // down inside the signal.
    sigset_t mainBlocked;
    pthread_sigmask(SIG_BLOCK, NULL, &mainBlocked);
    unsigned long long quitMask = 0;
    for (int sig : quitSignals) {
        struct sigaction now;
        sigaction(sig, NULL, &now);
        EXPECT_EQ(&onQuitSignal, now.sa_handler) << "signal " << sig;
        EXPECT_FALSE(sigismember(&mainBlocked, sig))
            << "signal " << sig << " still held on the main thread";
        quitMask |= 1ULL << (sig - 1);
    }

    // Every thread start-up began (Allegro's, the driver's) keeps them
    // blocked, so a signal can only be handled on the main thread.
    int others = 0;
    DIR* tasks = opendir("/proc/self/task");
    ASSERT_NE(nullptr, tasks);
    while (dirent* e = readdir(tasks)) {
        const std::string tid = e->d_name;
        if (tid == "." || tid == ".." || tid == std::to_string(getpid()))
            continue;
        ++others;
        EXPECT_EQ(quitMask, blockedSignalsOf(tid) & quitMask) << "thread " << tid;
    }
    closedir(tasks);
    EXPECT_GT(others, 0) << "Allegro runs threads of its own";

    // A signal sent to the process is only recorded: the process goes on.
    kill(getpid(), SIGTERM);
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(SIGTERM, quitSignal());
    // Or this test's process would end by it when it exits.
    clearQuitRequest();
}
