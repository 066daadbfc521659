/*
 * Finds how many text bytes a dictd data file holds without inflating it: a regular file's own
 * size, or for gzip the size a dictzip header's RA field and the trailer agree on; anything else
 * gives nullopt.
 */
#include "import/data_size.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned littleEndian16(const unsigned char* bytes) { return bytes[0] | bytes[1] << 8; }

uint32_t littleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(littleEndian16(bytes)) |
           static_cast<uint32_t>(littleEndian16(bytes + 2)) << 16;
}

bool readAt(int descriptor, unsigned char* bytes, size_t size, off_t offset) {
    return pread(descriptor, bytes, size, offset) == static_cast<ssize_t>(size);
}

// From the dictzip header: the chunk length and count, the text being more
// than count - 1 chunks and at most count chunks.
std::optional<uint64_t> dictzipSize(int descriptor, off_t fileSize) {
    unsigned char header[12];
    // FLG bit 0x04 (FEXTRA) says an extra field follows the ten fixed header bytes, its length in
    // bytes 10 and 11.
    if (!readAt(descriptor, header, sizeof header, 0) || (header[3] & 0x04) == 0)
        return std::nullopt;
    const unsigned extraLength = littleEndian16(header + 10);
    unsigned char extra[65535];
    if (!readAt(descriptor, extra, extraLength, sizeof header)) return std::nullopt;
    // Each subfield is two ID bytes, a two-byte length and its data; RA's data starts with two
    // bytes skipped here, then the chunk length and count.
    for (unsigned at = 0; at + 4 <= extraLength;) {
        const unsigned length = littleEndian16(extra + at + 2);
        if (at + 4 + length > extraLength) return std::nullopt;
        if (extra[at] == 'R' && extra[at + 1] == 'A' && length >= 6) {
            const uint64_t chunk = littleEndian16(extra + at + 6);
            const uint64_t chunks = littleEndian16(extra + at + 8);
            unsigned char trailer[4];
            if (!readAt(descriptor, trailer, sizeof trailer, fileSize - 4)) return std::nullopt;
            // The trailer holds the size modulo 2^32; the chunks say which.
            const uint64_t most = chunk * chunks;
            // The size is the value at most most whose low 32 bits match the trailer: chunk 58315,
            // 2 chunks and trailer 100000 give most 116630 and size 100000.
            const uint64_t size = most - ((most - littleEndian32(trailer)) & 0xFFFFFFFF);
            // Only a size with most - chunk < size <= most fits the header: with 3 chunks and
            // trailer 100000, most is 174945 and 100000 + 58315 <= 174945, so it is refused.
            if (chunks == 0 ? size != 0 : size > most || size + chunk <= most) return std::nullopt;
            return size;
        }
        at += 4 + length;
    }
    return std::nullopt;
}

}  // namespace

// A file that cannot be opened or is not regular gives nullopt.
std::optional<uint64_t> knownTextSize(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status;
    unsigned char magic[2];
    std::optional<uint64_t> size;
    // zlib reads gzip by its first bytes, whatever the file's name.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        size = readAt(descriptor, magic, 2, 0) && magic[0] == 0x1F && magic[1] == 0x8B
                   ? dictzipSize(descriptor, status.st_size)
                   : std::optional<uint64_t>(static_cast<uint64_t>(status.st_size));
    close(descriptor);
    return size;
}
