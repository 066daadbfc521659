// Everything the charset probe needs to know about a data file, gathered in
// one pass over its records: which bytes occur, and how each pair of
// neighbouring words differs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// Two neighbouring words with the bytes they share at the front cut off.
// Whatever the collation, the shared front compares equal, so the rest
// decides the order of the two words.
struct WordPair {
    std::string earlier;
    std::string later;
    int32_t record;  // number of the earlier record where this pair first occurs
    int32_t count;   // how many neighbouring records differ this way
};

class CharsetSurvey {
public:
    CharsetSurvey();
    CharsetSurvey(const CharsetSurvey&) = delete;
    CharsetSurvey& operator=(const CharsetSurvey&) = delete;

    // Takes the next record of the file.
    void add(const std::string& word, const std::string& translation);

    int32_t records() const { return records_; }
    bool occurs(unsigned char byte) const { return firstRecord_[byte] >= 0; }
    // The number of the first record holding the byte, or -1.
    int32_t firstRecord(unsigned char byte) const { return firstRecord_[byte]; }
    // Pairs of neighbouring words that differ, each distinct pair once, in
    // the order of their first occurrence.
    const std::vector<WordPair>& pairs() const { return pairs_; }

private:
    struct PairHash {
        const std::vector<WordPair>* pairs;
        size_t operator()(size_t i) const;
    };
    struct PairEqual {
        const std::vector<WordPair>* pairs;
        bool operator()(size_t a, size_t b) const;
    };

    void note(const std::string& text);

    int32_t records_ = 0;
    std::string previous_;
    std::array<int32_t, 256> firstRecord_;
    std::vector<WordPair> pairs_;
    std::unordered_set<size_t, PairHash, PairEqual> distinct_;
};
