// The edit distance the spelling suggestions rank by, worked out only as far
// as a limit: a word further away than that is only ever "too far".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The distances of many words to one: case-insensitive for ASCII letters,
// each insertion, deletion or substitution one edit, and anything beyond the
// limit cut to limit + 1 (what score(a, b, limit, 0) gives for limit > 0).
// The one word is prepared once, and a word whose letters alone need more
// edits than the limit is ruled out before any distance is worked out.
class BoundedDistanceTo {
public:
    BoundedDistanceTo(std::string_view word, int limit);

    int operator()(std::string_view other) const;
    // The same for a word kept in other bytes, each byte taken as shownAs
    // gives it: a stored word against a typed one, without converting it.
    int operator()(std::string_view other, const std::array<char, 256>& shownAs) const;

private:
    template <typename Show>
    int distance(std::string_view other, const Show& show) const;

    std::string upper_;                 // the word, ASCII letters in upper case
    std::array<uint8_t, 256> letters_;  // how often each byte occurs in upper_, at most 255
    int limit_;
};

// The distance of a single pair.
int boundedDistance(std::string_view a, std::string_view b, int limit);
