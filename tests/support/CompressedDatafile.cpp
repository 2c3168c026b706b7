#include "tests/support/CompressedDatafile.h"

#include <unistd.h>

#include <cstdint>

#include <allegro.h>

#include "tests/support/Damage.h"

namespace vtest {

namespace {

uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

bool writeDatafileWithCompressedFont(const std::string& path, bool packed)
{
    // The game's datafile: the packfile magic, "ALL.", one object with its
    // properties, then the font's id, its two sizes and its contents.
    const std::string game = readBytes(std::string(VEXMOOR_GAME_DIR) + "/resource/res.dat");
    if (game.size() < 12 || game.compare(0, 8, "slh.ALL.") != 0 || bigEndian32(game, 8) != 1)
        return false;
    std::size_t at = 12;
    while (game.size() >= at + 12 && game.compare(at, 4, "prop") == 0)
        at += 12 + bigEndian32(game, at + 8);
    if (game.size() < at + 12 || game.compare(at, 4, "FONT") != 0)
        return false;
    const std::size_t contents = at + 12, size = bigEndian32(game, at + 8);
    if (game.size() != contents + size)
        return false;

    unlink(path.c_str());
    PACKFILE* f = pack_fopen(path.c_str(), packed ? F_WRITE_PACKED : F_WRITE_NOPACK);
    if (f == NULL)
        return false;
    // Everything before the object's sizes as it is; the chunk writes the
    // sizes (the compressed one, then the unpacked one negated) and packs
    // the contents.
    bool written = pack_fwrite(game.data() + 4, static_cast<long>(at), f) == static_cast<long>(at);
    PACKFILE* chunk = pack_fopen_chunk(f, TRUE);
    if (chunk == NULL) {
        pack_fclose(f);
        return false;
    }
    written = pack_fwrite(game.data() + contents, static_cast<long>(size), chunk) ==
                  static_cast<long>(size) &&
              written;
    f = pack_fclose_chunk(chunk);
    return f != NULL && pack_fclose(f) == 0 && written;
}

}  // namespace vtest
