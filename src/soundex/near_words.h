// The words of a list within a few edits of a given word, found by walking
// the list as the tree of its shared beginnings: a beginning already too far
// from every beginning of the word is left with all the words that follow
// it sharing it. Edits are those of a typing slip: a byte put in, left out or
// replaced, and two neighbouring bytes swapped (each one edit).
//
// The words are kept apart by length, each length's front-coded: each word
// as the bytes it does not share with the one before, so that in a sorted
// list a word takes a few bytes. A word asked about walks only the lengths
// within reach, and knowing the length lets the walk leave a beginning as
// soon as what is left of the words cannot make up the difference. Beside
// the coded words, per word, where it begins and the next word that shares
// no more of it than it shares with the one before: the walk leaves a
// beginning's words by those hops, never word by word. Any order works;
// sorted, the walk leaves the most behind.
#pragma once

#include <array>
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

    // Words are compared on their first kLongest bytes.
    static constexpr size_t kLongest = 64;

    // Appends a word; the same word twice is kept twice.
    void add(std::string_view word);

    size_t size() const { return size_; }

    // Every word at most limit (0 to 63) edits from word, in list order.
    std::vector<Near> within(std::string_view word, int limit) const;

    // The memory the list holds, in bytes.
    size_t bytesHeld() const;

private:
    // The words of one length, in the order added.
    struct Words {
        // Per word: the bytes it shares with the one before, then the rest.
        std::string coded;
        std::vector<uint32_t> starts;   // where each word begins in coded
        // Per word k: the first word after it that shares no more with the
        // one before it than k does; kNone until one is added.
        std::vector<uint32_t> next;
        std::vector<uint32_t> indexes;  // each word's place in the whole list
        // The words still waiting for their next, in the order added; each
        // shares more with the one before it than the one below it does.
        std::vector<uint32_t> open;
        std::string last;  // the word added last

        size_t sharedBy(uint32_t k) const { return static_cast<unsigned char>(coded[starts[k]]); }
    };
    static constexpr uint32_t kNone = UINT32_MAX;

    void walk(const Words& words, size_t length, std::string_view word, int limit,
              std::vector<Near>& found) const;

    std::array<Words, kLongest + 1> byLength_;
    size_t size_ = 0;
};
