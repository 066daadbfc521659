// The word list of the varied benchmark dictionary: made-up words of
// realistic lengths from syllables, some with accented letters, some phrases
// and some long enough to fill the 31-byte word field, in ISO-8859-1. The
// same seed always gives the same words.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// The charset of the varied dictionary: capitals and accented letters sort
// with their plain small letters.
inline const std::string kVariedInput =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "\xe0\xe2\xe4\xe7\xe8\xe9\xea\xeb\xee\xef\xf4\xf6\xf9\xfb\xfc\xf1\xdf";
inline const std::string kVariedSort =
    "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz0123456789"
    "aaaceeeeiioouuuns";

class VariedWords {
public:
    explicit VariedWords(uint64_t seed) : state_(seed * 2654435761u + 1) {}

    // A uniformly drawn number below n.
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }

    std::string word() {
        const uint32_t kind = below(100);
        if (kind < 8) return phrase();
        if (kind < 11) return fill(simpleWord(4 + below(3)));  // a long compound filling the field
        return simpleWord(lengthInSyllables());
    }

private:
    uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

    // Mostly two or three syllables, as in a real word list.
    uint32_t lengthInSyllables() {
        static const uint32_t lengths[] = {1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 6};
        return lengths[below(sizeof lengths / sizeof lengths[0])];
    }

    std::string syllable() {
        static const char* const onsets[] = {"b", "c", "d", "f", "g", "h", "j", "l", "m", "n", "p", "r", "s", "t",
                                             "v", "w", "z", "ch", "sh", "th", "br", "cr", "tr", "st", "pl", "gr",
                                             "qu", "k", "x", "y", "", ""};
        static const char* const vowels[] = {"a", "e", "i", "o", "u", "ou", "ea", "ai", "ie", "y"};
        static const char* const accented[] = {"\xe9", "\xe8", "\xe0", "\xea", "\xe7" "a", "\xfc", "\xf6", "\xf1" "o",
                                               "\xee", "\xf4"};
        static const char* const codas[] = {"", "", "", "n", "r", "s", "t", "l", "m", "ck", "nd", "st", "x"};
        std::string s = onsets[below(sizeof onsets / sizeof onsets[0])];
        s += below(10) == 0 ? accented[below(sizeof accented / sizeof accented[0])]
                            : vowels[below(sizeof vowels / sizeof vowels[0])];
        s += codas[below(sizeof codas / sizeof codas[0])];
        return s;
    }

    std::string simpleWord(uint32_t syllables) {
        std::string w;
        for (uint32_t i = 0; i < syllables; ++i) w += syllable();
        if (below(20) == 0 && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');  // a name
        return w;
    }

    std::string phrase() {
        std::string p = simpleWord(1 + below(3));
        for (uint32_t words = 1 + below(2); words > 0; --words) p += " " + simpleWord(1 + below(3));
        return p.substr(0, 31);
    }

    std::string fill(std::string w) {
        while (w.size() < 31) w += syllable();
        return w.substr(0, 31);
    }

    uint64_t state_;
};

}  // namespace bench
