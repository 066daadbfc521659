// An entry set as a dictionary page, in UTF-8:
//
//   house /hˈaʊs/ <n>
//     1. [archit.] Haus, Gebäude
//        a building for living in            (the definition)
//        "a house of cards" - ein Kartenhaus  (each example)
//     Synonyms: home
//     See: household
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "entries/entry_view.h"

// Lines one after the other, kept in one buffer that every look-up reuses:
// it only grows, and is never filled before it is written. A line ends
// where the page says, not at a newline: a text of the entry may hold any
// character.
class EntryPage {
public:
    void clear() {
        size_ = 0;
        lineEnds_.clear();
    }
    size_t lines() const { return lineEnds_.size(); }
    std::string_view line(size_t i) const {
        const size_t start = i == 0 ? 0 : lineEnds_[i - 1];
        return {bytes_.get() + start, lineEnds_[i] - start};
    }

    // For appendEntryPage: the page's bytes, with room for at least more
    // bytes after the size written so far.
    char* roomFor(size_t more);
    size_t size() const { return size_; }
    // The bytes written so far, and a line ending where they do.
    void setSize(size_t size) { size_ = size; }
    void endLine() { lineEnds_.push_back(size_); }

private:
    std::unique_ptr<char[]> bytes_;
    size_t capacity_ = 0;
    size_t size_ = 0;
    std::vector<size_t> lineEnds_;  // in bytes_
};

// Adds the entry's lines to page. Its fields are taken in the order
// encodeEntry writes them; any out of that order are left out.
void appendEntryPage(const EntryView& entry, EntryPage& page);
