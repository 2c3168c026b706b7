// Two counters for the reliability tests, kept by replacing library calls in
// this test executable only (its own definitions take precedence over the
// libraries' at link time), each handing on to the real thing unchanged:
// - every call of rand, so a replay can fold in how many values were taken;
// - the bytes held through operator new by this executable's own code, which
//   is how the game's objects (every list node) are made, so a soak can see
//   them all given back. The libraries underneath (Allegro, Mesa, DUMB) are
//   not counted: their pools and caches grow to a high-water mark by design.

#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "tests/reliability/WorldRecord.h"

// The bounds of this executable's code, from the linker.
extern "C" char __executable_start;
extern "C" char etext;

namespace {
std::atomic<long> g_randCalls(0);
std::atomic<long> g_newBytes(0);

// Each block carries, in front of it (aligned for any type), its size, or 0
// when it is not counted.
const std::size_t kHeader = alignof(std::max_align_t);

// Only the blocks asked for by this executable's own code are counted: the
// game's objects and the test's. Mesa's shader compiler also allocates with
// operator new, from its own library, and keeps what it compiles for good.
bool askedHere(const void* caller)
{
    const char* at = static_cast<const char*>(caller);
    return at >= &__executable_start && at < &etext;
}

// NULL when there is no memory.
void* allocate(std::size_t size, const void* caller) noexcept
{
    void* block = std::malloc(size + kHeader);
    if (block == nullptr)
        return nullptr;
    const std::size_t counted = askedHere(caller) ? size : 0;
    *static_cast<std::size_t*>(block) = counted;
    g_newBytes.fetch_add(static_cast<long>(counted));
    return static_cast<char*>(block) + kHeader;
}

void release(void* p) noexcept
{
    if (p == nullptr)
        return;
    void* block = static_cast<char*>(p) - kHeader;
    g_newBytes.fetch_sub(static_cast<long>(*static_cast<std::size_t*>(block)));
    std::free(block);
}
}  // namespace

extern "C" int rand(void) noexcept
{
    typedef int (*RandFunction)(void);
    static RandFunction libraryRand = reinterpret_cast<RandFunction>(dlsym(RTLD_NEXT, "rand"));
    g_randCalls.fetch_add(1);
    return libraryRand();
}

// Every form that a block of this layout may be made or given back through
// (the sanitizer's run-time library brings forms of its own, so none is
// left to it).
void* operator new(std::size_t size)
{
    if (void* p = allocate(size, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = allocate(size, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, __builtin_return_address(0));
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    release(p);
}

namespace vtest {

long randCalls()
{
    return g_randCalls.load();
}
void resetRandCalls()
{
    g_randCalls.store(0);
}
long bytesHeldThroughNew()
{
    return g_newBytes.load();
}

}  // namespace vtest
