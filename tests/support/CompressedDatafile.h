#ifndef VEXMOOR_TESTS_SUPPORT_COMPRESSEDDATAFILE_H
#define VEXMOOR_TESTS_SUPPORT_COMPRESSEDDATAFILE_H

// Datafiles shaped as Allegro's datafile tools save them: written through
// Allegro's packfile layer, each object's contents through a chunk of its
// own, which packs them when the object is stored compressed and which the
// loader unpacks when it opens the object. Among them the game's datafile
// with its font compressed, and the same font followed by other objects, as
// a datafile editor leaves it (its own info object comes after the font).

#include <string>
#include <utility>
#include <vector>

namespace vtest {

// One object of a datafile: its properties (id such as "NAME", and text),
// its type ("FONT", "DATA", "info", "FILE"), and its contents, or for a
// nested datafile ("FILE") the objects it holds.
struct DatafileObject {
    std::vector<std::pair<std::string, std::string>> properties;
    std::string type;
    std::string contents;
    bool compressed;
    std::vector<DatafileObject> objects;
};

// The font object of the game's generated datafile, stored plain; its type
// is empty when that file is not laid out as its generator writes it.
DatafileObject gameFont();

// A nested datafile holding `inner`, stored plain.
DatafileObject nestedDatafile(std::vector<DatafileObject> inner);

// The info object a datafile editor saves after the objects it holds: the
// editor's settings as properties, no contents of its own.
DatafileObject editorInfo(bool compressed);

// Writes a datafile of `objects` to `path`, replacing whatever is there (a
// link is removed, never written through); with `packed` the whole file is
// packed as well. Allegro must be started. False when it cannot be written.
bool writeDatafile(const std::string& path, const std::vector<DatafileObject>& objects,
                   bool packed = false);

// The game's datafile with its one object, the font, compressed. False as
// above, or when the game's own datafile is not laid out as its generator
// writes it.
bool writeDatafileWithCompressedFont(const std::string& path, bool packed = false);

// The game's font, plain, followed by a datafile that holds one datafile,
// that holds one datafile, and so on, `depth` of them one inside the other,
// the innermost empty: what writeDatafile writes for it, byte for byte, but
// written directly, since Allegro's chunk writer keeps a temporary file open
// for every chunk it has open, far too many for a deep nesting.
bool writeDeeplyNestedDatafile(const std::string& path, int depth);

}  // namespace vtest

#endif
