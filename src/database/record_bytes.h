// Reading records straight from a data file's descriptor: positioned reads
// that neither move nor depend on the stream's position, and field texts cut
// without copying.
#pragma once

#include <sys/types.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "database/file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A field's text: cut at its first NUL, trailing white space dropped, the
// same cut file::readln makes.
std::string_view fieldText(const char* bytes, int32_t width);
// The same for the source field of a record whose kRecordSize bytes are at
// hand, without a search call: the field is found in two steps.
std::string_view sourceText(const char* record);

// Reads up to size bytes at offset; fewer only at the end of the file or on
// an error.
size_t readAt(int fd, char* buffer, size_t size, off_t offset);

// Whether two source fields hold the same bytes: four overlapping word
// compares instead of a call per record.
inline bool sameSourceField(const char* a, const char* b) {
    static_assert(kSourceWidth > 16 && kSourceWidth <= 32);
    constexpr size_t last = kSourceWidth - 8;
    const auto wordAt = [](const char* bytes) {
        uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    };
    return ((wordAt(a) ^ wordAt(b)) | (wordAt(a + 8) ^ wordAt(b + 8)) | (wordAt(a + 16) ^ wordAt(b + 16)) |
            (wordAt(a + last) ^ wordAt(b + last))) == 0;
}

// Where two source fields first differ; kSourceWidth when they do not. (One
// more byte of each may be read.)
inline size_t firstDifference(const char* a, const char* b) {
    static_assert(kSourceWidth < 32);
#if defined(__SSE2__)
    const auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const auto same = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(load(a), load(b)))) |
                      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(load(a + 16), load(b + 16)))) << 16;
    return static_cast<size_t>(std::countr_zero(~same | uint32_t{1} << kSourceWidth));
#else
    size_t at = 0;
    while (at < kSourceWidth && a[at] == b[at]) ++at;
    return at;
#endif
}
