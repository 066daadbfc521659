#include "database/field_cutter.h"

#include <algorithm>

#include "foundation/str.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LEXARO_BYTE_SHUFFLE 1
#endif

FieldCutter::FieldCutter(const std::array<bool, 256>& member, bool byteByByte) : member_(member) {
    member_[0] = false;
    for (int b = 0; b < 256; ++b) {
        dropsAtEnd_[b] = isspace2(static_cast<char>(b));
        if (!member_[b]) continue;
        const int row = b >> 4;
        lowRows_[row / 8][b & 15] |= static_cast<uint8_t>(1u << (row % 8));
    }
    for (int row = 0; row < 16; ++row) highRows_[row / 8][row] = static_cast<uint8_t>(1u << (row % 8));
#ifdef LEXARO_BYTE_SHUFFLE
    sixteenAtATime_ = !byteByByte && __builtin_cpu_supports("ssse3");
#else
    (void)byteByByte;
#endif
}

std::string_view FieldCutter::trimmed(const char* field, int32_t size) const {
    while (size > 0 && dropsAtEnd_[static_cast<unsigned char>(field[size - 1])]) --size;
    return {field, static_cast<size_t>(size)};
}

bool FieldCutter::cutByteByByte(const char* field, int32_t width, std::string_view& text) const {
    // One walk finds the field's end and tests its bytes on the way.
    int32_t size = 0;
    while (size < width && member_[static_cast<unsigned char>(field[size])]) ++size;
    // A byte that stops it before a NUL is outside the charset, unless it is
    // white space at the end, which the cut drops: that rare field is cut
    // first and tested after.
    if (size < width && field[size] != '\0') {
        size = static_cast<int32_t>(std::find(field + size, field + width, '\0') - field);
        text = trimmed(field, size);
        return std::all_of(text.begin(), text.end(),
                           [&](char byte) { return member_[static_cast<unsigned char>(byte)]; });
    }
    text = trimmed(field, size);
    return true;
}

#ifdef LEXARO_BYTE_SHUFFLE

namespace {

struct Tables {
    __m128i low0, low1, high0, high1;
};

// Bit i of outside: byte i is outside the charset; of nuls: byte i is NUL.
struct Step {
    uint32_t outside, nuls;
};

__attribute__((target("ssse3"), always_inline)) inline Step step(const char* at, const Tables& t) {
    const __m128i lowHalf = _mm_set1_epi8(0x0f);
    const __m128i nul = _mm_setzero_si128();
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i low = _mm_and_si128(bytes, lowHalf);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), lowHalf);
    const __m128i rows = _mm_or_si128(_mm_and_si128(_mm_shuffle_epi8(t.low0, low), _mm_shuffle_epi8(t.high0, high)),
                                      _mm_and_si128(_mm_shuffle_epi8(t.low1, low), _mm_shuffle_epi8(t.high1, high)));
    return {static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(rows, nul))),
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, nul)))};
}

}  // namespace

__attribute__((target("ssse3"))) bool FieldCutter::cutSixteenAtATime(const char* field, int32_t width,
                                                                     std::string_view& text) const {
    const auto table = [](const std::array<uint8_t, 16>& rows) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(rows.data()));
    };
    const Tables tables{table(lowRows_[0]), table(lowRows_[1]), table(highRows_[0]), table(highRows_[1])};

    uint64_t outside = 0;  // bit i: byte i of the field is outside the charset
    int32_t size = width;
    if (width <= 32) {
        // Two steps, the second ending at the field's end, without a branch
        // on where the text ends.
        const Step first = step(field, tables), last = step(field + width - 16, tables);
        outside = first.outside | static_cast<uint64_t>(last.outside) << (width - 16);
        size = __builtin_ctzll(first.nuls | static_cast<uint64_t>(last.nuls) << (width - 16) | uint64_t{1} << width);
    } else {
        // The last step ends at the field's end, overlapping the one before,
        // so nothing past the field is read.
        for (int32_t at = 0; at < width; at += 16) {
            at = std::min(at, width - 16);
            const Step next = step(field + at, tables);
            outside |= static_cast<uint64_t>(next.outside) << at;
            if (next.nuls != 0) {
                size = at + __builtin_ctz(next.nuls);
                break;
            }
        }
    }
    // Only the bytes before the NUL count; a field with one outside the
    // charset is looked at byte by byte, for white space dropped at the end.
    if ((outside & ((uint64_t{1} << size) - 1)) != 0) return cutByteByByte(field, width, text);
    text = trimmed(field, size);
    return true;
}

#else

bool FieldCutter::cutSixteenAtATime(const char* field, int32_t width, std::string_view& text) const {
    return cutByteByByte(field, width, text);
}

#endif
