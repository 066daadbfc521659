// An entry set as a dictionary page, in UTF-8:
//
//   house /hˈaʊs/ <n>
//     1. [archit.] Haus, Gebäude
//        a building for living in            (the definition)
//        "a house of cards" - ein Kartenhaus  (each example)
//     Synonyms: home
//     See: household
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "entries/entry_view.h"

// Lines one after the other, kept in one buffer that every look-up reuses.
// A line ends where the page says, not at a newline: a text of the entry
// may hold any character.
struct EntryPage {
    std::string text;
    std::vector<size_t> lineEnds;  // in text

    void clear() {
        text.clear();
        lineEnds.clear();
    }
    size_t lines() const { return lineEnds.size(); }
    std::string_view line(size_t i) const {
        const size_t start = i == 0 ? 0 : lineEnds[i - 1];
        return std::string_view(text).substr(start, lineEnds[i] - start);
    }
};

// Adds the entry's lines to page.
void appendEntryPage(const EntryView& entry, EntryPage& page);
