#include "shell/DatafileCheck.h"

#include <allegro.h>

#include <cstdint>
#include <vector>

namespace {

// Big-endian reads that stop, rather than run past the end, once anything
// asked for is not there.
class Reader {
public:
    Reader(const unsigned char* bytes, std::size_t size) : at_(bytes), left_(size) {}

    bool ok() const { return ok_; }
    std::size_t left() const { return left_; }

    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    int32_t s32() { return static_cast<int32_t>(u32()); }
    int16_t s16() { return static_cast<int16_t>(take(2)); }
    int u8() { return static_cast<int>(take(1)); }

    // The next `n` bytes as a reader of their own, skipped here.
    Reader part(std::size_t n)
    {
        if (n > left_) {
            ok_ = false;
            return Reader(at_, 0);
        }
        Reader inner(at_, n);
        skip(n);
        return inner;
    }

    void skip(uint64_t n)
    {
        if (!ok_ || n > left_) {
            ok_ = false;
            return;
        }
        at_ += n;
        left_ -= static_cast<std::size_t>(n);
    }

    // The next four bytes as an id, without taking them.
    uint32_t peekId() const
    {
        if (!ok_ || left_ < 4)
            return 0;
        return static_cast<uint32_t>(at_[0]) << 24 | static_cast<uint32_t>(at_[1]) << 16 |
               static_cast<uint32_t>(at_[2]) << 8 | at_[3];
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
                const uint64_t row = depth == 1 ? (static_cast<uint64_t>(w) + 7) / 8 : static_cast<uint64_t>(w);
                font.skip(row * h);
            }
        }
    } else {
        return false;
    }
    return font.ok() && font.left() == 0;
}

// `count` objects, each with its properties, inside `in`. `fontFirst` asks
// that the first of them be a font.
bool objectsFit(Reader& in, bool fontFirst)
{
    const int32_t count = in.s32();
    if (!in.ok() || count < (fontFirst ? 1 : 0))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        while (in.peekId() == DAT_PROPERTY) {
            in.u32();
            in.u32();  // the property's own id
            const int32_t size = in.s32();
            if (size < 0)
                return false;
            in.skip(static_cast<uint64_t>(size));
        }
        const uint32_t type = in.u32();
        const int32_t stored = in.s32();
        const int32_t unpacked = in.s32();
        if (!in.ok() || stored < 0)
            return false;
        Reader contents = in.part(static_cast<std::size_t>(stored));
        if (!in.ok())
            return false;
        const bool compressed = unpacked < 0;
        if (!compressed && unpacked != stored)
            return false;
        if (i == 0 && fontFirst && type != DAT_FONT)
            return false;
        if (type == DAT_FONT && (compressed || !fontFits(contents)))
            return false;
        if (type == DAT_FILE && !compressed && !objectsFit(contents, false))
            return false;
    }
    return in.ok();
}

}  // namespace

bool datafileBytesHoldAFont(const unsigned char* bytes, std::size_t size)
{
    Reader in(bytes, size);
    if (in.u32() != static_cast<uint32_t>(DAT_MAGIC))
        return false;
    return objectsFit(in, true);
}

bool datafileHoldsAFont(const char* path)
{
    PACKFILE* f = pack_fopen(path, F_READ_PACKED);
    if (f == NULL)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char block[4096];
    long n;
    while ((n = pack_fread(block, sizeof block, f)) > 0)
        bytes.insert(bytes.end(), block, block + n);
    pack_fclose(f);
    return datafileBytesHoldAFont(bytes.data(), bytes.size());
}
