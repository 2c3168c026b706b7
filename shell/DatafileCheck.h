#ifndef VEXMOOR_SHELL_DATAFILECHECK_H
#define VEXMOOR_SHELL_DATAFILECHECK_H

#include <cstddef>

// Allegro's datafile reader trusts every count and size it reads: a file that
// was cut short or overwritten makes it, or the font conversion after it, read
// and write far outside its buffers. These checks walk the file's structure
// first, so that start-up hands Allegro only a file it can read whole.

// Whether `bytes` (a datafile's contents after the packfile magic, that is
// from "ALL." on) hold a whole datafile whose first object is a font: every
// property, object and nested datafile inside its bounds, every font's ranges
// and glyphs exactly filling its object. A font stored compressed inside the
// file cannot be checked before Allegro unpacks it, and is refused.
bool datafileBytesHoldAFont(const unsigned char* bytes, std::size_t size);

// The same for a file, read through Allegro's packfile layer as its datafile
// loader reads it (unpacking a packed file). False when it cannot be opened.
bool datafileHoldsAFont(const char* path);

#endif
