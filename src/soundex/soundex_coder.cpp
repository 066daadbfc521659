#include "soundex/soundex_coder.h"

#include <algorithm>

#include "foundation/str.h"

namespace {

std::array<char, 256> unfolded() {
    std::array<char, 256> bytes;
    for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
    return bytes;
}

}  // namespace

SoundexCoder::SoundexCoder() : SoundexCoder(unfolded()) {}

SoundexCoder::SoundexCoder(const std::array<char, 256>& fold) {
    // H, W and Y share the vowels' 0, so they separate runs of equal
    // consonant digits exactly as vowels do.
    constexpr std::string_view letters = "AEHIOUWYBFPVCGJKQSXZDTLMNR";
    constexpr std::string_view digits = "00000000111122222222334556";
    static_assert(letters.size() == digits.size());
    for (int b = 0; b < 256; ++b) {
        const char c = fold[b];
        if (!isalpha2(c)) continue;
        letter_[b] = toupper2(c);
        digit_[b] = digits[letters.find(letter_[b])];
    }
}

size_t SoundexCoder::codeDecidedBy(std::string_view word, char* code) const {
    const auto* const start = reinterpret_cast<const unsigned char*>(word.data());
    const unsigned char* next = start;
    const unsigned char* const end = next + word.size();
    while (next < end && letter_[*next] == 0) ++next;
    if (next == end) return kNoCode;
    code[0] = letter_[*next];
    // The lead letter also stands for like-sounding letters right after it.
    char previous = digit_[*next];
    int size = 1;
    // Every byte is taken the same way, without a branch on what it is: a
    // digit is written at the next place and kept when it counts.
    for (++next; next < end; ++next) {
        const char digit = digit_[*next];
        // Vowels, H, W and Y (digit 0) only separate runs of a digit; bytes
        // that are no letter (no digit) are passed over without ending one.
        const bool counts = digit > '0' && digit != previous;
        previous = digit != 0 ? digit : previous;
        code[size] = digit;
        size += counts;
        if (size == 4) return static_cast<size_t>(next - start) + 1;
    }
    std::fill(code + size, code + 4, '0');  // digits not found are 0
    return word.size() + 1;
}
