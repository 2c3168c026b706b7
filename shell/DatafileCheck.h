#ifndef VEXMOOR_SHELL_DATAFILECHECK_H
#define VEXMOOR_SHELL_DATAFILECHECK_H

// Allegro's datafile reader trusts every count and size it reads: a file that
// was cut short or overwritten makes it, or the font conversion after it, read
// and write far outside its buffers. This check walks the file's structure
// first, so that start-up hands Allegro only a file it can read whole.

// Datafiles nested deeper are refused: no real file needs as many, and far
// deeper ones slow Allegro's reader with the square of the depth, then crash it.
const int kDeepestNesting = 32;

// How many bytes the check unpacks through objects' chunks, every object at
// every level counted, before it refuses the file: far above any real one
// (the game's font is 14 KB unpacked), and far below what a few bytes can
// make a reader unpack, as an object stored compressed may state up to 2 GB
// and compressed datafiles nested in each other multiply it.
const long kMostUnpacked = 16L << 20;

// Whether the file at `path` holds a whole datafile whose first object is a
// font. It is read as Allegro's loader reads it: through the packfile layer,
// which unpacks a packed file, and each object through a chunk of it, which
// unpacks an object stored compressed on its own. Every property, object and
// nested datafile must be inside the file, the contents of every object but a
// nested datafile exactly as long as the object says once unpacked, and every
// font's ranges and glyphs must exactly fill its contents; no datafile may be
// nested deeper than kDeepestNesting, and the objects' sizes, at every level,
// may come to kMostUnpacked at the most: each is taken from that bound before
// anything of the object is unpacked, so the check unpacks no more than that
// through the objects' chunks and keeps no larger font; what lies outside
// every object costs what the file itself unpacks to. False when it cannot be
// opened.
bool datafileHoldsAFont(const char* path);

#endif
