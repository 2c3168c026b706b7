#include "shell/DatafileCheck.h"

#include <allegro.h>

#include <cstdint>
#include <vector>

namespace {

// Big-endian reads from an object's contents that stop, rather than run past
// the end, once anything asked for is not there.
class Reader {
public:
    Reader(const unsigned char* bytes, std::size_t size) : at_(bytes), left_(size) {}

    bool ok() const { return ok_; }
    std::size_t left() const { return left_; }

    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    int32_t s32() { return static_cast<int32_t>(u32()); }
    int16_t s16() { return static_cast<int16_t>(take(2)); }
    int u8() { return static_cast<int>(take(1)); }

    void skip(uint64_t n)
    {
        if (!ok_ || n > left_) {
            ok_ = false;
            return;
        }
        at_ += n;
        left_ -= static_cast<std::size_t>(n);
    }

private:
    uint64_t take(int n)
    {
        if (!ok_ || left_ < static_cast<std::size_t>(n)) {
            ok_ = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | at_[i];
        at_ += n;
        left_ -= n;
        return v;
    }

    const unsigned char* at_;
    std::size_t left_;
    bool ok_ = true;
};

// The same reads from an open packfile or chunk. Allegro's own readers hand
// back the bits of EOF for what is not there; these stop instead.
class Stream {
public:
    explicit Stream(PACKFILE* f) : f_(f) {}

    bool ok() const { return ok_; }

    uint32_t u32()
    {
        unsigned char b[4] = {0, 0, 0, 0};
        read(b, 4);
        return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
               static_cast<uint32_t>(b[2]) << 8 | b[3];
    }
    int32_t s32() { return static_cast<int32_t>(u32()); }

    void skip(uint64_t n)
    {
        unsigned char block[1024];
        while (ok_ && n > 0) {
            const long step =
                n < sizeof block ? static_cast<long>(n) : static_cast<long>(sizeof block);
            read(block, step);
            n -= step;
        }
    }

private:
    void read(unsigned char* to, long n)
    {
        if (ok_ && pack_fread(to, n, f_) != n)
            ok_ = false;
    }

    PACKFILE* f_;
    bool ok_ = true;
};

const int kCharacters = 95;  // printable ASCII, in the fonts of the older layouts

// A font object's contents, which must end exactly where the object does.
bool fontFits(Reader font)
{
    const int layout = font.s16();
    if (layout == 8 || layout == 16) {
        font.skip(static_cast<uint64_t>(kCharacters) * layout);
    } else if (layout == -1) {
        for (int c = 0; c < kCharacters && font.ok(); ++c) {
            const int w = font.s16(), h = font.s16();
            if (w < 0 || h < 0)
                return false;
            font.skip(static_cast<uint64_t>(w) * h);
        }
    } else if (layout == 0) {
        const int ranges = font.s16();
        if (ranges < 1)
            return false;
        for (int r = 0; r < ranges && font.ok(); ++r) {
            const int depth = font.u8();
            const int64_t start = font.s32(), end = font.s32();
            if ((depth != 1 && depth != 8) || start < 0 || end < start)
                return false;
            for (int64_t c = start; c <= end && font.ok(); ++c) {
                const int w = font.s16(), h = font.s16();
                if (w < 0 || h < 0)
                    return false;
                // Monochrome rows are packed eight pixels to a byte.
                const uint64_t row =
                    depth == 1 ? (static_cast<uint64_t>(w) + 7) / 8 : static_cast<uint64_t>(w);
                font.skip(row * h);
            }
        }
    } else {
        return false;
    }
    return font.ok() && font.left() == 0;
}

// An object's contents, read from its chunk up to the size the object gives
// and no further, as Allegro's own readers of each type do: the chunk of a
// compressed object would go on unpacking whatever follows the object in the
// file. False when the chunk gives less, at the end of the file or of an
// enclosing chunk. Kept in `contents` when it is given.
bool chunkIsWhole(PACKFILE* chunk, long size, std::vector<unsigned char>* contents)
{
    if (contents != NULL)
        contents->reserve(static_cast<std::size_t>(size));
    unsigned char block[4096];
    for (long left = size; left > 0;) {
        const long step = left < static_cast<long>(sizeof block) ? left : sizeof block;
        const long n = pack_fread(block, step, chunk);
        if (contents != NULL && n > 0)
            contents->insert(contents->end(), block, block + n);
        if (n != step)
            return false;
        left -= n;
    }
    return true;
}

// What the check may still unpack through objects' chunks, every object at
// every level counted.
struct UnpackBudget {
    long left = kMostUnpacked;
};

bool objectsFit(PACKFILE* in, bool fontFirst, int nesting, UnpackBudget& budget);

// One object's contents, read through a chunk as Allegro's loader reads them:
// the chunk takes the object's two sizes and, for an object stored
// compressed, unpacks what follows. Closing the chunk leaves `in` at the next
// object, past whatever of this one was not read. `nesting` is how many
// datafiles `in` lies within.
bool objectFits(PACKFILE* in, uint32_t type, int nesting, UnpackBudget& budget)
{
    // Refused before its chunk is opened: every level deeper makes each read
    // go through one more chunk.
    if (type == DAT_FILE && nesting >= kDeepestNesting)
        return false;
    PACKFILE* chunk = pack_fopen_chunk(in, FALSE);
    if (chunk == NULL)
        return false;
    // The object's size as the chunk was opened with it, unpacked; Allegro's
    // loader hands each object's reader the same figure. It is all the chunk
    // can give, to reads or to closing it, which reads through the rest: it
    // is taken from the budget whole, before anything is unpacked.
    const long size = chunk->normal.todo;
    if (size < 0 || size > budget.left) {
        // Dropped unread: closing it as it stands would unpack all of it.
        chunk->normal.todo = 0;
        pack_fclose_chunk(chunk);
        return false;
    }
    budget.left -= size;
    bool fits;
    if (type == DAT_FILE) {
        fits = objectsFit(chunk, false, nesting + 1, budget);
    } else if (type == DAT_FONT) {
        std::vector<unsigned char> font;
        fits = chunkIsWhole(chunk, size, &font) && fontFits(Reader(font.data(), font.size()));
    } else {
        fits = chunkIsWhole(chunk, size, NULL);
    }
    pack_fclose_chunk(chunk);
    return fits;
}

// A count of objects, each with its properties, read from `in`. `fontFirst`
// asks that the first of them be a font.
bool objectsFit(PACKFILE* in, bool fontFirst, int nesting, UnpackBudget& budget)
{
    Stream s(in);
    const int32_t count = s.s32();
    if (!s.ok() || count < (fontFirst ? 1 : 0))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t type = s.u32();
        while (s.ok() && type == DAT_PROPERTY) {
            s.u32();  // the property's own id
            const int32_t size = s.s32();
            if (size < 0)
                return false;
            s.skip(static_cast<uint64_t>(size));
            type = s.u32();
        }
        if (!s.ok())
            return false;
        if (i == 0 && fontFirst && type != DAT_FONT)
            return false;
        if (!objectFits(in, type, nesting, budget))
            return false;
    }
    return true;
}

}  // namespace

bool datafileHoldsAFont(const char* path)
{
    PACKFILE* f = pack_fopen(path, F_READ_PACKED);
    if (f == NULL)
        return false;
    UnpackBudget budget;
    const bool holds =
        Stream(f).u32() == static_cast<uint32_t>(DAT_MAGIC) && objectsFit(f, true, 0, budget);
    pack_fclose(f);
    return holds;
}
