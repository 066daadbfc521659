// The words of a list within a few edits of a given word, found by walking
// the list as the tree of its shared beginnings: a beginning already too far
// from every beginning of the word is left with all the words that follow
// it sharing it. Edits are those of a typing slip: a byte put in, left out or
// replaced, and two neighbouring bytes swapped (each one edit).
//
// The list is kept front-coded, each word as the bytes it does not share
// with the one before: in a sorted list most of a word is its neighbour's,
// so a word of a dictionary takes a few bytes. Beside it, per word, where it
// begins and the next word that shares no more of it than it shares with the
// one before: the walk leaves a beginning's words by those hops, never word
// by word. Any order works; sorted, the walk leaves the most behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NearWords {
public:
    struct Near {
        uint32_t index;    // the word's place in the list, from 0
        uint8_t distance;  // its edits from the word asked about
    };

    // Appends a word of at most 255 bytes (longer ones are cut); the same
    // word twice is kept twice.
    void add(std::string_view word);

    size_t size() const { return starts_.size(); }

    // Every word at most limit (0 to 254) edits from word, in list order.
    std::vector<Near> within(std::string_view word, int limit) const;

    // The memory the list holds, in bytes.
    size_t bytesHeld() const;

private:
    size_t sharedBy(uint32_t k) const { return static_cast<unsigned char>(coded_[starts_[k]]); }

    // Per word: the bytes it shares with the one before, the number of bytes
    // that follow, and those bytes.
    std::string coded_;
    std::vector<uint32_t> starts_;  // where each word begins in coded_
    // Per word k: the first word after it that shares no more with the one
    // before it than k does; kNone until one is added.
    std::vector<uint32_t> next_;
    static constexpr uint32_t kNone = UINT32_MAX;
    // The words still waiting for their next, in the order added; each
    // shares more with the one before it than the one below it does.
    std::vector<uint32_t> open_;
    std::string last_;  // the word added last
    size_t longest_ = 0;
};
