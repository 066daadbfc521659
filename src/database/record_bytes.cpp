#include "database/record_bytes.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "foundation/str.h"

namespace {

// isspace2 looked up: every field a pass over a data file cuts ends with a
// test of it.
const std::array<bool, 256>& droppedAtEnd() {
    static const std::array<bool, 256> dropped = [] {
        std::array<bool, 256> table{};
        for (int b = 0; b < 256; ++b) table[b] = isspace2(static_cast<char>(b));
        return table;
    }();
    return dropped;
}

}  // namespace

std::string_view fieldText(const char* bytes, int32_t width) {
    const std::array<bool, 256>& dropped = droppedAtEnd();
    const void* nul = std::memchr(bytes, '\0', width);
    size_t size = nul != nullptr ? static_cast<const char*>(nul) - bytes : width;
    while (size > 0 && dropped[static_cast<unsigned char>(bytes[size - 1])]) --size;
    return {bytes, size};
}

size_t readAt(int fd, char* buffer, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, buffer + done, size - done, offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}
