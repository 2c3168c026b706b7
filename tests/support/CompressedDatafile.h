#ifndef VEXMOOR_TESTS_SUPPORT_COMPRESSEDDATAFILE_H
#define VEXMOOR_TESTS_SUPPORT_COMPRESSEDDATAFILE_H

// The game's datafile as Allegro's datafile tools may also store it: the same
// properties and font, the font object compressed on its own, written through
// Allegro's packfile layer (a compressed chunk), which the loader unpacks
// when it opens the object.

#include <string>

namespace vtest {

// Writes that datafile to `path`, replacing whatever is there (a link is
// removed, never written through); with `packed` the whole file is packed as
// well. Allegro must be started. False when the game's own datafile is not
// laid out as its generator writes it, or the file cannot be written.
bool writeDatafileWithCompressedFont(const std::string& path, bool packed = false);

}  // namespace vtest

#endif
