// Everything the charset probe needs to know about a data file, gathered in
// one pass over its records: which bytes occur, and how each pair of
// neighbouring words differs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Two neighbouring words with the bytes they share at the front cut off.
// Whatever the collation, the shared front compares equal, so the rest
// decides the order of the two words.
struct WordPair {
    std::string_view earlier;
    std::string_view later;
    int32_t record;  // number of the earlier record
};

class CharsetSurvey {
public:
    // Without pairs the survey only notes which bytes occur.
    explicit CharsetSurvey(bool keepPairs = true) : keepPairs_(keepPairs) { firstRecord_.fill(-1); }

    // Takes the next record of the file.
    void add(std::string_view word, std::string_view translation);

    int32_t records() const { return records_; }
    bool occurs(unsigned char byte) const { return firstRecord_[byte] >= 0; }
    // The number of the first record holding the byte, or -1.
    int32_t firstRecord(unsigned char byte) const { return firstRecord_[byte]; }

    // Neighbouring words that differ, in file order; valid while the survey
    // lives and takes no more records.
    size_t pairCount() const { return pairs_.size(); }
    WordPair pair(size_t i) const {
        const Stored& p = pairs_[i];
        const std::string_view all(bytes_);
        return {all.substr(p.at, p.earlierSize), all.substr(p.at + p.earlierSize, p.laterSize), p.record};
    }

private:
    // The differing ends of both words lie side by side in one buffer: a
    // million pairs cost a few bytes each, not two strings each.
    struct Stored {
        size_t at;
        uint16_t earlierSize;
        uint16_t laterSize;
        int32_t record;
    };

    void note(std::string_view text);

    bool keepPairs_;
    int32_t records_ = 0;
    std::string previous_;
    std::array<int32_t, 256> firstRecord_;
    std::string bytes_;
    std::vector<Stored> pairs_;
};
