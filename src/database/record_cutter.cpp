#include "database/record_cutter.h"

#include <algorithm>
#include <vector>

#include "database/file.h"
#include "foundation/str.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LEXARO_BYTE_SHUFFLE 1
#endif

static_assert(kSourceWidth < 64 && kTargetWidth < 64);

std::array<bool, 256> charsetBytes(const uint16_t (&inputToOutput)[256]) {
    std::array<bool, 256> member;
    for (int b = 0; b < 256; ++b) member[b] = inputToOutput[b] != 0;
    return member;
}

RecordCutter::RecordCutter(const std::array<bool, 256>& member, bool byteByByte) : member_(member) {
    member_[0] = false;
    for (int b = 0; b < 256; ++b) {
        dropsAtEnd_[b] = isspace2(static_cast<char>(b));
        if (!member_[b]) continue;
        const int row = b >> 4;
        lowRows_[row / 8][b & 15] |= static_cast<uint8_t>(1u << (row % 8));
    }
    for (int row = 0; row < 16; ++row) highRows_[row / 8][row] = static_cast<uint8_t>(1u << (row % 8));
    sortRowsIntoKinds();
#ifdef LEXARO_BYTE_SHUFFLE
    wide_ = !byteByByte && __builtin_cpu_supports("avx2");
#else
    (void)byteByByte;
#endif
}

void RecordCutter::sortRowsIntoKinds() {
    std::array<uint16_t, 16> lows{};  // per row: bit l for byte row * 16 + l
    for (int b = 0; b < 256; ++b)
        if (member_[b] || b == 0) lows[b >> 4] |= static_cast<uint16_t>(1u << (b & 15));
    std::vector<uint16_t> kinds;
    for (int row = 0; row < 16; ++row) {
        if (lows[row] == 0) continue;  // no bit: nothing in the row belongs
        auto kind = std::find(kinds.begin(), kinds.end(), lows[row]);
        if (kind == kinds.end()) kind = kinds.insert(kinds.end(), lows[row]);
        const auto k = static_cast<int>(kind - kinds.begin());
        // Kinds past the eighth take the bits of a second pair.
        highKinds_[k / 8][row] |= static_cast<uint8_t>(1u << (k % 8));
        for (int low = 0; low < 16; ++low)
            if ((lows[row] >> low & 1) != 0) lowKinds_[k / 8][low] |= static_cast<uint8_t>(1u << (k % 8));
    }
    onePairOfKinds_ = kinds.size() <= 8;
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

bool RecordCutter::allMembersOrNulByteByByte(const char* bytes, size_t size) const {
    bool outside = false;
    for (size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        outside |= !member_[byte] & (byte != 0);
    }
    return !outside;
}

#ifdef LEXARO_BYTE_SHUFFLE

namespace {

struct Tables {
    __m256i low0, low1, high0, high1;
};

// Bit i of outside: byte i is outside the charset; of nuls: byte i is NUL.
struct Step {
    uint32_t outside, nuls;
};

// Each table in both halves of a register: the shuffle looks up within a half.
__attribute__((target("avx2"), always_inline)) inline __m256i table(const std::array<uint8_t, 16>& rows) {
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(rows.data())));
}

__attribute__((target("avx2"), always_inline)) inline Step step(const char* at, const Tables& t) {
    const __m256i lowHalf = _mm256_set1_epi8(0x0f);
    const __m256i nul = _mm256_setzero_si256();
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i low = _mm256_and_si256(bytes, lowHalf);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), lowHalf);
    const __m256i rows =
        _mm256_or_si256(_mm256_and_si256(_mm256_shuffle_epi8(t.low0, low), _mm256_shuffle_epi8(t.high0, high)),
                        _mm256_and_si256(_mm256_shuffle_epi8(t.low1, low), _mm256_shuffle_epi8(t.high1, high)));
    return {static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(rows, nul))),
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, nul)))};
}

// The bytes' rows looked up: a byte is outside where it is 0.
__attribute__((target("avx2"), always_inline)) inline __m256i kinds(__m256i bytes, __m256i low, __m256i high) {
    const __m256i lowHalf = _mm256_set1_epi8(0x0f);
    return _mm256_and_si256(_mm256_shuffle_epi8(low, _mm256_and_si256(bytes, lowHalf)),
                            _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), lowHalf)));
}

__attribute__((target("avx2"), always_inline)) inline __m256i load(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Asks for the bytes a page ahead of those tested: a run is usually the
// first to touch its records, which come from memory, and the processor's
// own fetching ahead stops at the end of each 4 KiB page. A fetch asked for
// past the end of the bytes is harmless: it never faults.
__attribute__((always_inline)) inline void fetchAhead(const char* at) {
    _mm_prefetch(at + 4096, _MM_HINT_T0);
}

}  // namespace

__attribute__((target("avx2"))) bool RecordCutter::allMembersOrNulWide(const char* bytes, size_t size) const {
    const __m256i low0 = table(lowKinds_[0]), high0 = table(highKinds_[0]);
    // No branch per step: the least of the look-ups is gathered and looked at
    // once.
    __m256i least = _mm256_set1_epi8(-1);
    size_t at = 0;
    if (onePairOfKinds_) {
        for (; at + 32 <= size; at += 32) {
            fetchAhead(bytes + at);
            least = _mm256_min_epu8(least, kinds(load(bytes + at), low0, high0));
        }
    } else {
        const __m256i low1 = table(lowKinds_[1]), high1 = table(highKinds_[1]);
        for (; at + 32 <= size; at += 32) {
            fetchAhead(bytes + at);
            const __m256i b = load(bytes + at);
            least = _mm256_min_epu8(least, _mm256_or_si256(kinds(b, low0, high0), kinds(b, low1, high1)));
        }
    }
    const bool outside = _mm256_movemask_epi8(_mm256_cmpeq_epi8(least, _mm256_setzero_si256())) != 0;
    return !outside && allMembersOrNulByteByByte(bytes + at, size - at);
}

__attribute__((target("avx2"))) bool RecordCutter::cutWide(const char* record, bool sourceKnown,
                                                           std::string_view& source,
                                                           std::string_view& target) const {
    const Tables tables{table(lowRows_[0]), table(lowRows_[1]), table(highRows_[0]), table(highRows_[1])};

    // The whole record in three steps, the last ending at the record's end
    // and overlapping the one before, so nothing past the record is read;
    // no branch on where a text ends, which would guess wrong from record to
    // record. Bit i of the first word stands for byte i, of the second for
    // byte 64 + i.
    static_assert(kRecordSize > 64 && kRecordSize <= 96 && kSourceWidth < 32);
    constexpr int32_t third = kRecordSize - 32;
    const Step a = step(record, tables), b = step(record + 32, tables), c = step(record + third, tables);
    const uint64_t outsideLow = a.outside | uint64_t{b.outside} << 32, outsideHigh = c.outside >> (64 - third);
    const uint64_t nulsLow = a.nuls | uint64_t{b.nuls} << 32, nulsHigh = c.nuls >> (64 - third);

    if (!sourceKnown) {
        const uint64_t nuls = nulsLow | uint64_t{1} << kSourceWidth;
        if (!finishField(record, kSourceWidth, __builtin_ctzll(nuls), outsideLow, source)) return false;
    }
    constexpr int32_t fromLow = 64 - kSourceWidth;  // the target's bytes in the first word
    const uint64_t nuls = nulsLow >> kSourceWidth | nulsHigh << fromLow | uint64_t{1} << kTargetWidth;
    const uint64_t outside = outsideLow >> kSourceWidth | outsideHigh << fromLow;
    return finishField(record + kSourceWidth, kTargetWidth, __builtin_ctzll(nuls), outside, target);
}

#else

bool RecordCutter::allMembersOrNulWide(const char* bytes, size_t size) const {
    return allMembersOrNulByteByByte(bytes, size);
}

bool RecordCutter::cutWide(const char* record, bool sourceKnown, std::string_view& source,
                           std::string_view& target) const {
    return cutByteByByte(record, sourceKnown, source, target);
}

#endif
