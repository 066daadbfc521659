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

// The text of size bytes, white space at its end dropped.
std::string_view trimmed(const char* bytes, size_t size) {
    const std::array<bool, 256>& dropped = droppedAtEnd();
    while (size > 0 && dropped[static_cast<unsigned char>(bytes[size - 1])]) --size;
    return {bytes, size};
}

}  // namespace

std::string_view fieldText(const char* bytes, int32_t width) {
    const void* nul = std::memchr(bytes, '\0', width);
    return trimmed(bytes, nul != nullptr ? static_cast<const char*>(nul) - bytes : width);
}

std::string_view sourceText(const char* record) {
#if defined(__SSE2__)
    // The field and the target's first byte in two sixteen-byte compares,
    // all within the record.
    static_assert(kSourceWidth < 32 && kRecordSize >= 32);
    const auto nulsAt = [](const char* at) {
        return static_cast<uint32_t>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_setzero_si128())));
    };
    const uint32_t nuls = nulsAt(record) | nulsAt(record + 16) << 16 | uint32_t{1} << kSourceWidth;
    return trimmed(record, static_cast<size_t>(std::countr_zero(nuls)));
#else
    return fieldText(record, kSourceWidth);
#endif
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
