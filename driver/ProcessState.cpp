/*
 * Puts back what a fresh process has: every key[] entry let go, rand on srand(1)'s sequence, and
 * the working directory read at construction and entered again on destruction.
 */
#include "driver/ProcessState.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <allegro.h>

namespace drive {

void releaseAllKeys()
{
    for (int i = 0; i < KEY_MAX; ++i)
        key[i] = 0;
}

void restartRand()
{
    srand(1);
}

WorkingDirectoryKept::WorkingDirectoryKept()
{
    char dir[4096];
    if (getcwd(dir, sizeof dir) == NULL)
        throw std::runtime_error("cannot read the working directory");
    dir_ = dir;
}

WorkingDirectoryKept::~WorkingDirectoryKept()
{
    if (chdir(dir_.c_str()) != 0)
        std::perror(dir_.c_str());
}

}  // namespace drive
