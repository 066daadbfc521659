// Numbers words in the order they first come: 0, 1, 2, ... A derived
// direction looks up every translation of its source, over a million for
// the large FreeDict pairs, and most are words met before: a table of
// 8-byte slots, each part of the word's hash and its number, finds them
// with one look at the table and, when the hash agrees, one at the word.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "import/byte_arena.h"

class WordNumbers {
public:
    // The word's number, and whether the word is new.
    std::pair<uint32_t, bool> add(std::string_view word);
    // Asks for the word's slot to be brought near: a caller with several
    // words to add asks for all first, so that their waits for memory
    // overlap.
    void prefetch(std::string_view word) const;

    size_t size() const { return words_.size(); }
    std::string_view word(uint32_t number) const { return words_[number]; }

private:
    void grow();

    ByteArena bytes_;
    std::vector<std::string_view> words_;
    // The hash's upper 32 bits, which also give the slot, above the number
    // plus 1; 0 for an empty slot. Never more than half full.
    std::vector<uint64_t> slots_;
};
