/*
 * Damages asset files in a scratch game directory for tests. damaged() turns bytes into one of
 * four damaged forms, and damageFile() replaces a file on disk with that form. damageAsset() first
 * calls ownAsset(), which turns a linked asset directory into a real directory of per-file links.
 * damageFile() then reads the asset through its link, removes the link, and writes a plain file,
 * so the built game's copy is never written.
 */
#include "tests/support/Damage.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace vtest {

const std::vector<Damage>& everyDamage()
{
    static const std::vector<Damage> all = {Damage::Missing, Damage::Empty, Damage::CutInHalf,
                                            Damage::Garbage};
    return all;
}

const char* describe(Damage damage)
{
    switch (damage) {
    case Damage::Missing:
        return "missing";
    case Damage::Empty:
        return "empty";
    case Damage::CutInHalf:
        return "cut in half";
    case Damage::Garbage:
        return "garbage";
    }
    return "?";
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string damaged(const std::string& bytes, Damage damage)
{
    switch (damage) {
    case Damage::Missing:
    case Damage::Empty:
        return "";
    case Damage::CutInHalf:
        // Integer halving rounds down: 7 bytes keep the first 3, and 1 byte keeps none.
        return bytes.substr(0, bytes.size() / 2);
    case Damage::Garbage: {
        std::string out(bytes.size(), '\0');
        // The seed is fixed, so every run writes the same bytes; each byte is the top 8 bits of
        // the state after one step.
        uint32_t state = 2463534242u;  // xorshift32, not the game's rand
        for (char& c : out) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            c = static_cast<char>(state >> 24);
        }
        return out;
    }
    }
    // Reached only for a value outside the four cases; the bytes come back unchanged.
    return bytes;
}

void damageFile(const std::string& path, Damage damage)
{
    const std::string bytes = readBytes(path);
    // Unlinking first makes the write create a new plain file rather than write through a link.
    // For Missing, nothing is written back.
    unlink(path.c_str());
    if (damage != Damage::Missing)
        writeBytes(path, damaged(bytes, damage));
}

std::string ownAsset(const std::string& gameDir, const std::string& relative)
{
    const std::string::size_type slash = relative.find('/');
    const std::string folder = gameDir + "/" + relative.substr(0, slash);
    char target[4096];
    // When the directory is no link, for example on a second call, n is not positive and it is
    // left as it is.
    const ssize_t n = readlink(folder.c_str(), target, sizeof target - 1);
    if (n > 0) {
        target[n] = '\0';
        const std::string original = target;
        unlink(folder.c_str());
        mkdir(folder.c_str(), 0755);
        // The asset itself is linked too; damageFile replaces that link afterwards.
        if (DIR* d = opendir(original.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name != "." && name != "..")
                    symlink((original + "/" + name).c_str(), (folder + "/" + name).c_str());
            }
            closedir(d);
        }
    }
    return gameDir + "/" + relative;
}

void damageAsset(const std::string& gameDir, const std::string& relative, Damage damage)
{
    // The link to the file is replaced like a file: read through, removed.
    damageFile(ownAsset(gameDir, relative), damage);
}

}  // namespace vtest
