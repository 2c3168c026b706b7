#include "tests/support/CompressedDatafile.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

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

std::string asBigEndian32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

// An id as Allegro's DAT_ID makes it of its four letters.
uint32_t idOf(const std::string& letters)
{
    return letters.size() == 4 ? bigEndian32(letters, 0) : 0;
}

bool writeBlock(const std::string& bytes, PACKFILE* f)
{
    const long n = static_cast<long>(bytes.size());
    return n == 0 || pack_fwrite(bytes.data(), n, f) == n;
}

bool writeLong(uint32_t value, PACKFILE* f)
{
    return writeBlock(asBigEndian32(value), f);
}

bool writeObjects(PACKFILE* f, const std::vector<DatafileObject>& objects)
{
    bool written = writeLong(static_cast<uint32_t>(objects.size()), f);
    for (const DatafileObject& o : objects) {
        for (const auto& p : o.properties) {
            written = writeLong(DAT_PROPERTY, f) && writeLong(idOf(p.first), f) &&
                      writeLong(static_cast<uint32_t>(p.second.size()), f) &&
                      writeBlock(p.second, f) && written;
        }
        written = writeLong(idOf(o.type), f) && written;
        // The chunk writes the object's two sizes before its contents: for
        // a compressed one the packed size, then the unpacked one negated.
        PACKFILE* chunk = pack_fopen_chunk(f, o.compressed ? TRUE : FALSE);
        if (chunk == NULL)
            return false;
        written =
            (o.type == "FILE" ? writeObjects(chunk, o.objects) : writeBlock(o.contents, chunk)) &&
            written;
        if (pack_fclose_chunk(chunk) != f)
            return false;
    }
    return written;
}

// Allegro's chunk writer keeps each open chunk in a temporary file of $TEMP
// (else $TMP, else /tmp), not of $TMPDIR, until the chunk is closed. While a
// datafile is written they go beside it instead, into the test's scratch
// directory, and with it if the test never gets to close them.
class ChunkFilesBeside {
public:
    explicit ChunkFilesBeside(const std::string& path)
    {
        const char* was = getenv("TEMP");
        had_ = was != NULL;
        if (had_)
            was_ = was;
        const std::string::size_type slash = path.rfind('/');
        setenv("TEMP", slash == std::string::npos ? "." : path.substr(0, slash).c_str(), 1);
    }
    ~ChunkFilesBeside()
    {
        if (had_)
            setenv("TEMP", was_.c_str(), 1);
        else
            unsetenv("TEMP");
    }

private:
    bool had_;
    std::string was_;
};

}  // namespace

DatafileObject gameFont()
{
    // The game's datafile: the packfile magic, "ALL.", one object with its
    // properties, then the font's id, its two sizes and its contents.
    DatafileObject font{{}, "", "", false, {}};
    const std::string game = readBytes(std::string(VEXMOOR_GAME_DIR) + "/resource/res.dat");
    if (game.size() < 12 || game.compare(0, 8, "slh.ALL.") != 0 || bigEndian32(game, 8) != 1)
        return font;
    std::size_t at = 12;
    while (game.size() >= at + 12 && game.compare(at, 4, "prop") == 0) {
        const std::size_t size = bigEndian32(game, at + 8);
        if (game.size() < at + 12 + size)
            return font;
        font.properties.emplace_back(game.substr(at + 4, 4), game.substr(at + 12, size));
        at += 12 + size;
    }
    if (game.size() < at + 12 || game.compare(at, 4, "FONT") != 0)
        return font;
    const std::size_t contents = at + 12, size = bigEndian32(game, at + 8);
    if (bigEndian32(game, at + 4) != size || game.size() != contents + size)
        return font;
    font.type = "FONT";
    font.contents = game.substr(contents);
    return font;
}

DatafileObject nestedDatafile(std::vector<DatafileObject> inner)
{
    return DatafileObject{{}, "FILE", "", false, std::move(inner)};
}

DatafileObject editorInfo(bool compressed)
{
    return DatafileObject{{{"PACK", "1"}, {"HNAM", "res.h"}}, "info", "", compressed, {}};
}

bool writeDatafile(const std::string& path, const std::vector<DatafileObject>& objects, bool packed)
{
    unlink(path.c_str());
    const ChunkFilesBeside chunkFiles(path);
    PACKFILE* f = pack_fopen(path.c_str(), packed ? F_WRITE_PACKED : F_WRITE_NOPACK);
    if (f == NULL)
        return false;
    const bool written = writeLong(DAT_MAGIC, f) && writeObjects(f, objects);
    return pack_fclose(f) == 0 && written;
}

bool writeDatafileWithCompressedFont(const std::string& path, bool packed)
{
    DatafileObject font = gameFont();
    if (font.type.empty())
        return false;
    font.compressed = true;
    return writeDatafile(path, {font}, packed);
}

bool writeDeeplyNestedDatafile(const std::string& path, int depth)
{
    const DatafileObject font = gameFont();
    if (font.type.empty() || depth < 1)
        return false;
    std::string file = "slh.ALL." + asBigEndian32(2);
    for (const auto& p : font.properties)
        file += "prop" + p.first + asBigEndian32(static_cast<uint32_t>(p.second.size())) + p.second;
    const uint32_t fontSize = static_cast<uint32_t>(font.contents.size());
    file += "FONT" + asBigEndian32(fontSize) + asBigEndian32(fontSize) + font.contents;
    // Each datafile holds its count, then the next one's id and two sizes,
    // and that one's contents; the innermost only its count, nought.
    for (int level = 1; level <= depth; ++level) {
        const uint32_t size = 4 + 16 * static_cast<uint32_t>(depth - level);
        file += "FILE" + asBigEndian32(size) + asBigEndian32(size) +
                asBigEndian32(level < depth ? 1 : 0);
    }
    unlink(path.c_str());
    writeBytes(path, file);
    return readBytes(path).size() == file.size();
}

}  // namespace vtest
