#ifndef VEXMOOR_DRIVER_PROCESSSTATE_H
#define VEXMOOR_DRIVER_PROCESSSTATE_H

// The state of the process that the game reads besides its own objects: the
// keyboard array, the rand sequence and the working directory. A second game
// built in one process puts them back to what a fresh process has.

#include <string>

namespace drive {

// Allegro's key[] array, every key let go.
void releaseAllKeys();

// Restarts rand at the start of the sequence the game sees (glibc's unseeded
// rand is the sequence of srand(1)).
void restartRand();

// Goes back, when it goes away, to the working directory it was made in: a
// game built in another directory leaves the process where it found it.
class WorkingDirectoryKept {
public:
    WorkingDirectoryKept();
    ~WorkingDirectoryKept();

private:
    std::string dir_;
};

}  // namespace drive

#endif
