#include "tests/support/TestSupport.h"

#include <sys/wait.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <allegro.h>

namespace {
std::vector<std::string>& store()
{
    static std::vector<std::string> texts;
    return texts;
}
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
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == NULL)
        throw std::runtime_error("cannot make a scratch directory");
    return std::string(buffer.data());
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
