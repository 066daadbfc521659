// The word list of the benchmark dictionaries: group g holds 1 + g % 3 equal
// records of one six-letter small-letter word, so words ascend with g under
// the default charset and look-ups meet runs of one to three matches.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

constexpr int kWordLength = 6;

inline int32_t groupSize(int32_t group) { return 1 + group % 3; }

inline std::string wordOf(int32_t group) {
    std::string word(kWordLength, 'a');
    for (int i = kWordLength - 1; i >= 0 && group > 0; --i, group /= 26) {
        word[i] = static_cast<char>('a' + group % 26);
    }
    return word;
}

// Sorts between the group's word and the next one, so it is never found.
inline std::string missOf(int32_t group) { return wordOf(group) + "a"; }

// Number of groups that a dictionary of the given number of records begins.
inline int32_t groupsIn(int32_t records) {
    int32_t groups = 0;
    for (int32_t filled = 0; filled < records; filled += groupSize(groups++)) {
    }
    return groups;
}

}  // namespace bench
