// Counts the calls of rand in this test executable: the definition here takes
// precedence over the C library's at link time, and hands every call on to
// the library's own rand, so the sequence the game sees is unchanged.

#include <dlfcn.h>

#include <cstdlib>

#include <atomic>

#include "tests/reliability/WorldRecord.h"

namespace {
std::atomic<long> g_calls(0);
}

extern "C" int rand(void) noexcept
{
    typedef int (*RandFunction)(void);
    static RandFunction libraryRand = reinterpret_cast<RandFunction>(dlsym(RTLD_NEXT, "rand"));
    g_calls.fetch_add(1);
    return libraryRand();
}

namespace vtest {

long randCalls() { return g_calls.load(); }
void resetRandCalls() { g_calls.store(0); }

}  // namespace vtest
