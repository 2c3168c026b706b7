/*
 * Builds a file image in memory and writes it out. u16 and u32 are composed from u8 calls, low
 * byte first, so u32(0x12345678) appends 78 56 34 12. patch16 rewrites a field that has already
 * been appended. save writes the whole image and reports failures on stderr, and makeDirectories
 * prepares the target folder the same way.
 */
#include "tools/audio/ByteBuffer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

void ByteBuffer::u8(unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
}

void ByteBuffer::u16(unsigned value)
{
    u8(value);
    u8(value >> 8);
}

void ByteBuffer::u32(std::uint32_t value)
{
    u16(value & 0xFFFF);
    u16(value >> 16);
}

void ByteBuffer::text(const std::string& value, std::size_t width, char pad)
{
    // Exactly width bytes every time: "abc" at width 5 gives a, b, c, pad, pad, and longer text is
    // cut.
    for (std::size_t i = 0; i < width; ++i)
        u8(static_cast<unsigned char>(i < value.size() ? value[i] : pad));
}

void ByteBuffer::zeros(std::size_t count)
{
    bytes.insert(bytes.end(), count, 0);
}

void ByteBuffer::patch16(std::size_t offset, unsigned value)
{
    // at() throws std::out_of_range when offset + 1 is past the bytes written so far.
    bytes.at(offset) = static_cast<unsigned char>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<unsigned char>((value >> 8) & 0xFF);
}

bool ByteBuffer::save(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // errno is taken straight after fwrite, because the fclose below may change it.
    int writeError = errno;
    // A full disk may only show when the buffered tail is flushed at close.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(writeError));
        return false;
    }
    return true;
}

bool makeDirectories(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // The is_directory check catches a path that already exists as something else when
    // create_directories itself reported no error.
    if (error || !std::filesystem::is_directory(dir, error)) {
        std::fprintf(stderr, "cannot create directory %s: %s\n", dir.c_str(),
                     error ? error.message().c_str() : "not a directory");
        return false;
    }
    return true;
}
