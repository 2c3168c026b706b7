#ifndef VEXMOOR_TOOLS_AUDIO_BYTEBUFFER_H
#define VEXMOOR_TOOLS_AUDIO_BYTEBUFFER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A growing little-endian byte image of a file. WAV and XM are both
// little-endian formats, so every multi-byte field goes through here rather
// than through host-order writes.
class ByteBuffer {
public:
    void u8(unsigned value);
    void u16(unsigned value);
    void u32(std::uint32_t value);
    // Text padded with `pad` (or cut) to exactly `width` bytes, no terminator:
    // the fixed-width name fields of both formats.
    void text(const std::string& value, std::size_t width, char pad = '\0');
    void zeros(std::size_t count);
    // Overwrites a 16-bit field already written, for sizes known only later.
    void patch16(std::size_t offset, unsigned value);

    std::size_t size() const { return bytes.size(); }
    const std::vector<unsigned char>& data() const { return bytes; }

    // Writes the whole image to `path`; on failure prints the reason on
    // stderr and returns false.
    bool save(const std::string& path) const;

private:
    std::vector<unsigned char> bytes;
};

// Creates `dir` and any missing parents; prints the reason on stderr and
// returns false when that is impossible.
bool makeDirectories(const std::string& dir);

#endif
