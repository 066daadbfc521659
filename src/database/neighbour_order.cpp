#include "database/neighbour_order.h"

#include <algorithm>

#include "foundation/str.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LEXARO_WIDE_ORDER 1
#endif

static_assert(kSourceWidth < 32 && kRecordSize >= 32);

namespace {

constexpr uint32_t kField = (uint32_t{1} << kSourceWidth) - 1;

NeighbourOrder::Differences differencesByteByByte(const char* earlier, const char* later) {
    NeighbourOrder::Differences d{0, 0, 0};
    for (int i = 0; i < kSourceWidth; ++i) {
        d.places |= uint32_t{earlier[i] != later[i]} << i;
        d.earlierNuls |= uint32_t{earlier[i] == '\0'} << i;
        d.laterNuls |= uint32_t{later[i] == '\0'} << i;
    }
    return d;
}

}  // namespace

NeighbourOrder::NeighbourOrder(const file& database, Steps steps)
    : cutter_(charsetBytes(database.inputToOutput), steps == Steps::byteByByte) {
    const std::array<bool, 256> member = charsetBytes(database.inputToOutput);
    for (int b = 0; b < 256; ++b) memberOrNul_[b] = member[b] || b == 0 ? 0xff : 0;
    const int16_t(&priority)[256] = database.priority;
    std::copy(std::begin(priority), std::end(priority), priority_.begin());
    earlierRank_.fill(kUndecided);
    for (int b = 0; b < 256; ++b) dropsAtEnd_[b] = isspace2(static_cast<char>(b));
    std::array<int, 256> firstOfRank;
    firstOfRank.fill(-1);
    for (int b = 0; b < 256; ++b) {
        letterOfRank_[b] = static_cast<uint8_t>(b);
        significant_[b] = priority[b] > 0 ? 0xff : 0;
        if (b == 0 || priority[b] <= 0 || isspace2(static_cast<char>(b))) continue;
        earlierRank_[b] = laterRank_[b] = static_cast<uint32_t>(priority[b]);
        if (firstOfRank[priority[b]] < 0) firstOfRank[priority[b]] = b;
        letterOfRank_[b] = static_cast<uint8_t>(firstOfRank[priority[b]]);
    }
#ifdef LEXARO_WIDE_ORDER
    wide_ = steps != Steps::byteByByte && __builtin_cpu_supports("avx2");
    widest_ = wide_ && steps == Steps::widest && __builtin_cpu_supports("avx512bw") &&
              __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
              __builtin_cpu_supports("avx512vbmi2");
#else
    (void)steps;
#endif
}

bool NeighbourOrder::surelyInOrder(const char* earlier, const char* later) const {
    return decided(differencesByteByByte(earlier, later), earlier, later);
}

int32_t NeighbourOrder::firstToLookAt(const char* previous, const char* records, int32_t count) const {
    if (widest_) return firstToLookAtWidest(previous, records, count);
    if (wide_) return firstToLookAtWide(previous, records, count);
    const char* earlier = previous;
    for (int32_t k = 0; k < count; ++k) {
        const char* later = records + static_cast<size_t>(k) * kRecordSize;
        if (!allMembersOrNul(later) || !surelyInOrder(earlier, later)) return k;
        earlier = later;
    }
    return count;
}

#ifdef LEXARO_WIDE_ORDER

namespace {

__attribute__((target("avx2"), always_inline)) inline __m256i load(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

__attribute__((target("avx2"), always_inline)) inline uint32_t mask(__m256i bytes) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
}

// How far ahead of the pass records are asked for from memory: the test of
// a record takes less time than its bytes take to come. A record lies in two
// cache lines of 64 bytes at most; asking for two lines a record, one after
// the other, asks for every line.
constexpr size_t kAhead = 32 * kRecordSize;
constexpr size_t kCacheLine = 64;

}  // namespace

// The run's bytes are tested against the charset at once, thirty-two at a
// step, and the records before a strange one taken; each field is loaded
// once, as the later one and then kept as the earlier.
__attribute__((target("avx2"))) int32_t NeighbourOrder::firstToLookAtWide(const char* previous, const char* records,
                                                                          int32_t count) const {
    int32_t clean = count;
    if (!cutter_.allMembersOrNul(records, static_cast<size_t>(count) * kRecordSize)) {
        clean = 0;
        while (clean < count && allMembersOrNul(records + static_cast<size_t>(clean) * kRecordSize)) ++clean;
    }
    const __m256i zero = _mm256_setzero_si256();
    const char* earlier = previous;
    __m256i earlierBytes = load(previous);
    uint32_t earlierNuls = mask(_mm256_cmpeq_epi8(earlierBytes, zero));
    for (int32_t k = 0; k < clean; ++k) {
        const char* later = records + static_cast<size_t>(k) * kRecordSize;
        __builtin_prefetch(later + kAhead);
        __builtin_prefetch(later + kAhead + kCacheLine);
        const __m256i laterBytes = load(later);
        const Differences d{~mask(_mm256_cmpeq_epi8(earlierBytes, laterBytes)) & kField, earlierNuls,
                            mask(_mm256_cmpeq_epi8(laterBytes, zero))};
        if (!decided(d, earlier, later)) return k;
        earlier = later;
        earlierBytes = laterBytes;
        earlierNuls = d.laterNuls;
    }
    return clean;
}

namespace {

struct ByteTable {
    __m512i quarters[4];
};

// Each of 64 bytes looked up at once in a table of 256 bytes: a byte's low
// seven bits pick one of 128 entries in either half of the table, its top
// bit the half.
__attribute__((target("avx512bw,avx512vbmi"), always_inline)) inline __m512i lookUp(__m512i bytes,
                                                                                  const ByteTable& t) {
    const __m512i low = _mm512_permutex2var_epi8(t.quarters[0], bytes, t.quarters[1]);
    const __m512i high = _mm512_permutex2var_epi8(t.quarters[2], bytes, t.quarters[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
}

}  // namespace

// A record in two loads, the first 64 bytes and the last 32 (which overlap),
// both tested against the charset; the first 32 also hold the word, whose
// letters are compared by their rank: neighbours that differ first in
// letters of one rank ("A" and "a") are decided where they differ further.
__attribute__((target("avx512bw,avx512vl,avx512vbmi"))) int32_t NeighbourOrder::firstToLookAtWidest(
    const char* previous, const char* records, int32_t count) const {
    static_assert(kRecordSize > 64 && kRecordSize <= 96);
    ByteTable member, rank;
    for (int q = 0; q < 4; ++q) {
        member.quarters[q] = _mm512_load_si512(memberOrNul_.data() + 64 * q);
        rank.quarters[q] = _mm512_load_si512(letterOfRank_.data() + 64 * q);
    }
    constexpr uint64_t kLowHalf = 0xffffffff;
    const char* earlier = previous;
    const __m512i previousBytes = _mm512_maskz_loadu_epi8(kLowHalf, previous);
    __m512i earlierRanks = lookUp(previousBytes, rank);
    auto earlierNuls = static_cast<uint32_t>(_mm512_testn_epi8_mask(previousBytes, previousBytes));
    for (int32_t k = 0; k < count; ++k) {
        const char* later = records + static_cast<size_t>(k) * kRecordSize;
        __builtin_prefetch(later + kAhead);
        __builtin_prefetch(later + kAhead + kCacheLine);
        const __m512i head = _mm512_loadu_si512(later);
        const __m512i tail = _mm512_maskz_loadu_epi8(kLowHalf, later + kRecordSize - 32);  // NUL above
        const __m512i passed = _mm512_and_si512(lookUp(head, member), lookUp(tail, member));
        const __m512i laterRanks = lookUp(head, rank);
        const Differences d{static_cast<uint32_t>(_mm512_cmpneq_epi8_mask(earlierRanks, laterRanks)) & kField,
                            earlierNuls, static_cast<uint32_t>(_mm512_testn_epi8_mask(head, head))};
        if (_mm512_testn_epi8_mask(passed, passed) != 0) return k;
        if (!decided(d, earlier, later) && !decidedOnSignificantBytes(earlier, later)) return k;
        earlier = later;
        earlierRanks = laterRanks;
        earlierNuls = d.laterNuls;
    }
    return count;
}

namespace {

// The field's letters, by rank, and white space that come before its first
// NUL, one after the other, without the bytes that do not count; their
// number in count.
__attribute__((target("avx512bw,avx512vbmi,avx512vbmi2"), always_inline)) inline __m512i significantBytes(
    const char* field, const ByteTable& significant, const ByteTable& rank, int& count) {
    const __m512i bytes = _mm512_maskz_loadu_epi8((uint64_t{1} << kSourceWidth) - 1, field);
    const uint64_t beforeNul = (uint64_t{1} << __builtin_ctzll(_mm512_testn_epi8_mask(bytes, bytes))) - 1;
    const __m512i counts = lookUp(bytes, significant);
    const __mmask64 kept = _mm512_test_epi8_mask(counts, counts) & beforeNul;
    count = __builtin_popcountll(kept);
    return _mm512_maskz_compress_epi8(kept, lookUp(bytes, rank));
}

}  // namespace

// Where neighbours part, a byte that does not count ("-" in "a-b") puts the
// two words out of step; compare walks the bytes that count, and so does
// this, from the start: the first that differ decide when both are letters.
// Nothing past them matters then, not even white space a cut drops.
__attribute__((target("avx512bw,avx512vbmi,avx512vbmi2"))) bool NeighbourOrder::decidedOnSignificantBytes(
    const char* earlier, const char* later) const {
    ByteTable significant, rank;
    for (int q = 0; q < 4; ++q) {
        significant.quarters[q] = _mm512_load_si512(significant_.data() + 64 * q);
        rank.quarters[q] = _mm512_load_si512(letterOfRank_.data() + 64 * q);
    }
    int earlierCount = 0, laterCount = 0;
    const __m512i earlierBytes = significantBytes(earlier, significant, rank, earlierCount);
    const __m512i laterBytes = significantBytes(later, significant, rank, laterCount);
    const int at = __builtin_ctzll(_mm512_cmpneq_epi8_mask(earlierBytes, laterBytes) | uint64_t{1} << 63);
    if (at >= std::min(earlierCount, laterCount)) return false;
    alignas(64) uint8_t earlierAt[64], laterAt[64];
    _mm512_store_si512(earlierAt, earlierBytes);
    _mm512_store_si512(laterAt, laterBytes);
    return earlierRank_[earlierAt[at]] < laterRank_[laterAt[at]];
}

#else

int32_t NeighbourOrder::firstToLookAtWide(const char* previous, const char* records, int32_t count) const {
    return firstToLookAt(previous, records, count);
}

int32_t NeighbourOrder::firstToLookAtWidest(const char* previous, const char* records, int32_t count) const {
    return firstToLookAt(previous, records, count);
}

#endif

size_t NeighbourOrder::textSize(const char* field, uint32_t nuls) const {
    auto size = static_cast<size_t>(__builtin_ctz((nuls & kField) | (kField + 1)));
    while (size > 0 && dropsAtEnd_[static_cast<unsigned char>(field[size - 1])]) --size;
    return size;
}

bool NeighbourOrder::decidedFurther(const char* earlier, const char* later, Differences d) const {
    const size_t earlierSize = textSize(earlier, d.earlierNuls);
    const size_t laterSize = textSize(later, d.laterNuls);
    // Where the fields differ both texts go on or one has ended, and up to
    // there the walk has met alike bytes or letters of one rank, side by side.
    for (uint32_t places = d.places; places != 0; places &= places - 1) {
        const auto at = static_cast<size_t>(__builtin_ctz(places));
        if (at >= earlierSize) return true;
        if (at >= laterSize) return false;  // equal only if the rest does not count
        const int16_t x = priority_[static_cast<unsigned char>(earlier[at])];
        const int16_t y = priority_[static_cast<unsigned char>(later[at])];
        // A byte that does not count puts the two walks out of step.
        if (x <= 0 || y <= 0) return false;
        if (x != y) return x < y;
    }
    return true;  // the same texts after all
}
