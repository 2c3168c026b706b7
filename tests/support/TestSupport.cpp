#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <allegro.h>

namespace {
std::vector<std::string>& store()
{
    static std::vector<std::string> texts;
    return texts;
}

// Every scratch directory this process made and has not yet removed or
// kept, with the test it belongs to (none: the test program).
struct Scratch {
    std::string path;
    const ::testing::TestInfo* test;
};

std::vector<Scratch>& scratchDirs()
{
    static std::vector<Scratch> dirs;
    return dirs;
}

std::string newScratchDir(const std::string& prefix, const ::testing::TestInfo* test)
{
    const char* tmp = getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (mkdtemp(&dir[0]) == NULL)
        throw std::runtime_error("cannot make a scratch directory");
    scratchDirs().push_back(Scratch{dir, test});
    return dir;
}

// Removes the directories that belong to `test`, or keeps them and says
// where they are when it failed. remove_all removes a link, never what it
// points to: a game directory's links to the built game's assets leave
// those alone. A directory that cannot be removed is a failure of the test
// that made it (the printer, which runs after this, then shows it).
void settle(const ::testing::TestInfo* test, bool failed)
{
    std::vector<Scratch>& dirs = scratchDirs();
    for (auto it = dirs.begin(); it != dirs.end();) {
        if (it->test != test) {
            ++it;
            continue;
        }
        std::error_code error;
        if (failed) {
            printf("Scratch directory kept, as %s failed: %s\n",
                   test ? "the test" : "a test of this program", it->path.c_str());
        } else if (std::filesystem::remove_all(it->path, error) ==
                   static_cast<std::uintmax_t>(-1)) {
            if (test)
                ADD_FAILURE() << "cannot remove the scratch directory " << it->path << ": "
                              << error.message();
            else
                printf("Cannot remove the scratch directory %s: %s\n", it->path.c_str(),
                       error.message().c_str());
        }
        it = dirs.erase(it);
    }
    fflush(stdout);
}

// Sees each test end, and the test program: the scratch goes however the
// test ended (an early return and a skip included), since the fixture and
// its servers and game runs are gone by then.
class ScratchCleaner : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        failedSoFar_ = failedSoFar_ || test.result()->Failed();
        settle(&test, test.result()->Failed());
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override
    {
        failedSoFar_ = failedSoFar_ || suite.Failed();
    }
    void OnTestProgramEnd(const ::testing::UnitTest& program) override
    {
        settle(NULL, failedSoFar_ || program.Failed());
    }
    bool failedSoFar_ = false;
};

// Appended as the test executable starts, before gtest_main runs anything;
// after the result printer, so that a failure it adds is printed.
struct ScratchCleanerAppended {
    ScratchCleanerAppended()
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new ScratchCleaner);
    }
} scratchCleanerAppended;

}  // namespace

// Replaces Allegro's message box for the whole test executable.
void allegro_message(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    store().push_back(text);
}

namespace vtest {

Bounds worldBounds(float width, float height)
{
    Bounds b;
    b.width = width;
    b.height = height;
    b.wrapX = 0;
    return b;
}

const std::vector<std::string>& messages()
{
    return store();
}

void clearMessages()
{
    store().clear();
}

void setKey(int scancode, bool held)
{
    key[scancode] = held ? 1 : 0;
}

int randValuesTakenBy(const std::function<void()>& operation)
{
    srand(1);
    operation();
    const int next[3] = {rand(), rand(), rand()};
    srand(1);
    int window[3] = {rand(), rand(), rand()};
    for (int taken = 0; taken < 10000000; ++taken) {
        if (window[0] == next[0] && window[1] == next[1] && window[2] == next[2])
            return taken;
        window[0] = window[1];
        window[1] = window[2];
        window[2] = rand();
    }
    throw std::runtime_error("operation took more rand values than the search covers");
}

int randValueAt(int index)
{
    srand(1);
    int value = 0;
    for (int i = 0; i <= index; ++i)
        value = rand();
    return value;
}

void initAllegroHeadless()
{
    static bool started = false;
    if (!started) {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        started = true;
    }
}

std::string makeScratchDir(const std::string& prefix)
{
    return newScratchDir(prefix, ::testing::UnitTest::GetInstance()->current_test_info());
}

std::string makeSharedScratchDir(const std::string& prefix)
{
    return newScratchDir(prefix, NULL);
}

std::string commandOutput(const std::string& command, int* status)
{
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == NULL)
        return out;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int rc = pclose(pipe);
    if (status)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

}  // namespace vtest
