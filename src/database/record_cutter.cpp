#include "database/record_cutter.h"

#include <algorithm>

#include "database/file.h"
#include "foundation/str.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LEXARO_BYTE_SHUFFLE 1
#endif

static_assert(kSourceWidth > 16 && kSourceWidth <= 32 && kTargetWidth > 48 && kTargetWidth < 64);

RecordCutter::RecordCutter(const std::array<bool, 256>& member, bool byteByByte) : member_(member) {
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

std::string_view RecordCutter::trimmed(const char* field, int32_t size) const {
    while (size > 0 && dropsAtEnd_[static_cast<unsigned char>(field[size - 1])]) --size;
    return {field, static_cast<size_t>(size)};
}

bool RecordCutter::cutField(const char* field, int32_t width, std::string_view& text) const {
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

bool RecordCutter::cutByteByByte(const char* record, bool sourceKnown, std::string_view& source,
                                 std::string_view& target) const {
    return (sourceKnown || cutField(record, kSourceWidth, source)) &&
           cutField(record + kSourceWidth, kTargetWidth, target);
}

bool RecordCutter::finishField(const char* field, int32_t width, int32_t size, uint64_t outside,
                               std::string_view& text) const {
    if ((outside & ((uint64_t{1} << size) - 1)) != 0) return cutField(field, width, text);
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

__attribute__((target("ssse3"))) bool RecordCutter::cutSixteenAtATime(const char* record, bool sourceKnown,
                                                                      std::string_view& source,
                                                                      std::string_view& target) const {
    const auto table = [](const std::array<uint8_t, 16>& rows) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(rows.data()));
    };
    const Tables tables{table(lowRows_[0]), table(lowRows_[1]), table(highRows_[0]), table(highRows_[1])};

    if (!sourceKnown) {
        // Two steps, the second ending at the field's end, without a branch
        // on where the text ends.
        constexpr int32_t second = kSourceWidth - 16;
        const Step first = step(record, tables), last = step(record + second, tables);
        const uint64_t nuls = first.nuls | uint64_t{last.nuls} << second | uint64_t{1} << kSourceWidth;
        if (!finishField(record, kSourceWidth, __builtin_ctzll(nuls), first.outside | uint64_t{last.outside} << second,
                         source))
            return false;
    }

    // Four steps, the last ending at the record's end and overlapping the
    // one before, so nothing past the record is read; all four are taken,
    // as a branch on where the text ends would guess wrong from record to
    // record.
    const char* field = record + kSourceWidth;
    constexpr int32_t last = kTargetWidth - 16;
    const Step a = step(field, tables), b = step(field + 16, tables), c = step(field + 32, tables),
               d = step(field + last, tables);
    const uint64_t nuls = a.nuls | uint64_t{b.nuls} << 16 | uint64_t{c.nuls} << 32 | uint64_t{d.nuls} << last |
                          uint64_t{1} << kTargetWidth;
    const uint64_t outside =
        a.outside | uint64_t{b.outside} << 16 | uint64_t{c.outside} << 32 | uint64_t{d.outside} << last;
    return finishField(field, kTargetWidth, __builtin_ctzll(nuls), outside, target);
}

#else

bool RecordCutter::cutSixteenAtATime(const char* record, bool sourceKnown, std::string_view& source,
                                     std::string_view& target) const {
    return cutByteByByte(record, sourceKnown, source, target);
}

#endif
