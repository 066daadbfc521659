/*
 * Numbers words with an open-addressed table probed one slot after another. Each word's bytes go
 * into a byte arena, and words_ holds views of them by number, so add returns a word's existing
 * number or the next free one.
 */
#include "import/word_numbers.h"

#include <functional>
#include <stdexcept>

namespace {

constexpr size_t kFirstSlots = 1024;

uint32_t hashOf(std::string_view word) {
    // Keeps only the upper 32 bits of the hash. Its low bits choose the slot, and all 32 are
    // stored so that most mismatches are rejected without comparing the words.
    return static_cast<uint32_t>(std::hash<std::string_view>{}(word) >> 32);
}

}  // namespace

std::pair<uint32_t, bool> WordNumbers::add(std::string_view word) {
    // Growing before the insert keeps the table at most half full, so every probe reaches an empty
    // slot. For example, a 513th word in 1024 slots needs 1026 > 1024, so the table doubles to
    // 2048.
    if (2 * (words_.size() + 1) > slots_.size()) grow();
    const uint32_t hash = hashOf(word);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint64_t slot = slots_[i];
        if (slot == 0) {
            if (words_.size() == UINT32_MAX) throw std::length_error("more words than can be numbered");
            const auto number = static_cast<uint32_t>(words_.size());
            words_.push_back(bytes_.add(word));
            // The stored number is one more than the word's, so that word 0 stores 1 and 0 can
            // stand for an empty slot.
            slots_[i] = uint64_t{hash} << 32 | (number + uint64_t{1});
            return {number, true};
        }
        const auto number = static_cast<uint32_t>(slot) - 1;
        if (slot >> 32 == hash && words_[number] == word) return {number, false};
    }
}

void WordNumbers::prefetch(std::string_view word) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hashOf(word) & (slots_.size() - 1)]);
}

void WordNumbers::grow() {
    std::vector<uint64_t> old(slots_.empty() ? kFirstSlots : 2 * slots_.size());
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const uint64_t slot : old) {
        if (slot == 0) continue;
        // Slots are re-placed from the hash bits they store, so the words are never hashed again
        // while growing.
        size_t i = (slot >> 32) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}
