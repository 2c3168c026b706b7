#ifndef VEXMOOR_TESTS_SUPPORT_TESTSUPPORT_H
#define VEXMOOR_TESTS_SUPPORT_TESTSUPPORT_H

// Seams shared by every test: captured message boxes, the keyboard array and
// the never-seeded rand sequence. The keys, rand and working directory are
// put back by the same helpers the game driver uses (driver/ProcessState.h).

#include <functional>
#include <string>
#include <vector>

#include "driver/ProcessState.h"
#include "engine/Bounds.h"

namespace vtest {

// A world record as main fills it (no horizontal wrap); the game's own world
// is 8.33 x 2.0.
Bounds worldBounds(float width = 8.33f, float height = 2.0f);

// Every allegro_message text since the last clearMessages(), formatted, in
// order. The test executables define allegro_message themselves, which takes
// precedence over Allegro's at link time, so no box ever opens.
const std::vector<std::string>& messages();
void clearMessages();

// Allegro's key[] array, written directly; releaseAllKeys lets go of all.
void setKey(int scancode, bool held);
using drive::releaseAllKeys;

// Rand back at the start of the game's sequence.
using drive::restartRand;

// Runs `operation` from the start of the sequence and returns how many rand
// values it took, found by locating the next value in a fresh sequence.
int randValuesTakenBy(const std::function<void()>& operation);

// The n-th value (0-based) of the sequence from srand(1); leaves rand restarted
// and advanced by n + 1.
int randValueAt(int index);

// Starts Allegro's system driver without a display (no keyboard, no screen):
// enough for bitmaps, samples, datafiles and fixed-point maths in unit tests.
void initAllegroHeadless();

// A fresh empty directory under $TMPDIR (/tmp when it is unset), named
// PREFIX-XXXXXX, that belongs to the running test: removed with all it holds
// when the test ends passed or skipped, however it ends; kept when the test
// fails, and its path printed. One made outside a test (a suite's set-up)
// belongs to the test program, as below.
std::string makeScratchDir(const std::string& prefix);

// The same for a directory that the tests of one process share (held in a
// function's static): removed when the test program ends with no test
// failed, kept and printed otherwise.
std::string makeSharedScratchDir(const std::string& prefix);

// Runs a shell command; returns its standard output, and its exit status
// through `status` when given (-1 when it did not exit).
std::string commandOutput(const std::string& command, int* status = NULL);

// Puts the working directory back when it goes away.
using drive::WorkingDirectoryKept;

}  // namespace vtest

#endif
