// The layout of the sound-alike index file, shared by its writer and its
// readers. 26 big-endian 32-bit letter slots (the first record whose code
// starts with that letter, 0 also when none does), then one 8-byte entry per
// record: 4 code bytes (four spaces when the word does not start with a
// letter) and the big-endian index of the next record with the same code, 0
// ending the chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace soundex_format {

constexpr long kSlotsSize = 26 * 4;
constexpr long kEntrySize = 8;
constexpr size_t kCodeSize = 4;

inline long entryOffset(long i) { return kSlotsSize + kEntrySize * i; }
inline long slotOffset(char letter) { return 4 * (letter - 'A'); }

inline void encodeIndex(int32_t value, unsigned char* bytes) {
    const auto v = static_cast<uint32_t>(value);
    bytes[0] = static_cast<unsigned char>(v >> 24);
    bytes[1] = static_cast<unsigned char>(v >> 16);
    bytes[2] = static_cast<unsigned char>(v >> 8);
    bytes[3] = static_cast<unsigned char>(v);
}

inline int32_t decodeIndex(const unsigned char* bytes) {
    return static_cast<int32_t>(uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 |
                                uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]});
}

// Every possible code has a place in a table of kCodePlaces entries: 26
// letters times 7 * 7 * 7 digit patterns, and the code of four spaces. Such a
// table's size does not depend on the data file.
constexpr size_t kDigitPatterns = 7 * 7 * 7;
constexpr size_t kCodePlaces = 26 * kDigitPatterns + 1;

// The place of a code, or kCodePlaces for bytes that are no code (a damaged
// index).
inline size_t codePlace(std::string_view code) {
    if (code == "    ") return 26 * kDigitPatterns;
    if (code.size() != kCodeSize || code[0] < 'A' || code[0] > 'Z') return kCodePlaces;
    size_t pattern = 0;
    for (size_t i = 1; i < kCodeSize; ++i) {
        if (code[i] < '0' || code[i] > '6') return kCodePlaces;
        pattern = pattern * 7 + static_cast<size_t>(code[i] - '0');
    }
    return static_cast<size_t>(code[0] - 'A') * kDigitPatterns + pattern;
}

}  // namespace soundex_format
