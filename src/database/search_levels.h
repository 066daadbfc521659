// The source words of the first levels of the binary search. Every look-up in
// a data file starts down the same few records (the middle one, then the
// middle of either half, ...), so those are read from the file once and then
// compared from memory. The size is fixed, whatever the file's length.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "database/file.h"

class SearchLevels {
public:
    // The search tree's nodes: the root is 1, the children of n are 2n (the
    // lower half) and 2n + 1 (the upper half).
    static constexpr uint32_t kRoot = 1;
    static uint32_t lower(uint32_t node) { return node < kNodes ? 2 * node : kNodes; }
    static uint32_t upper(uint32_t node) { return node < kNodes ? 2 * node + 1 : kNodes; }

    // The memory comes zeroed from the system and a page of it is touched
    // only when a word on it is kept: a process that looks up one word keeps
    // fourteen, and filling the whole table first would cost it more than
    // its search.
    SearchLevels() : words_(static_cast<Word*>(std::calloc(kNodes, sizeof(Word)))) {
        if (!words_) throw std::bad_alloc();
    }

    // The word kept for the node, if it has been.
    bool find(uint32_t node, std::string_view& word) const {
        if (node >= kNodes || words_[node].sizeAndOne == 0) return false;
        word = {words_[node].bytes, words_[node].sizeAndOne - 1u};
        return true;
    }

    // Keeps the word read for the node, when the node is one of the cached levels.
    void keep(uint32_t node, std::string_view word) {
        if (node >= kNodes) return;
        words_[node].sizeAndOne = static_cast<uint8_t>(word.copy(words_[node].bytes, kSourceWidth) + 1);
    }

private:
    // 14 levels: 16,383 words in 512 KiB take the first 14 of the 20 reads a
    // look-up in a million records makes.
    static constexpr uint32_t kNodes = 1u << 14;

    struct Word {
        uint8_t sizeAndOne;  // the word's size plus one; 0: not kept
        char bytes[kSourceWidth];
    };
    struct Release {
        void operator()(Word* words) const { std::free(words); }
    };
    std::unique_ptr<Word[], Release> words_;
};
