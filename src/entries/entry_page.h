// An entry set as a dictionary page, in UTF-8, each line ending in a newline:
//
//   house /hˈaʊs/ <n>
//     1. [archit.] Haus, Gebäude
//        a building for living in            (the definition)
//        "a house of cards" - ein Kartenhaus  (each example)
//     Synonyms: home
//     See: household
#pragma once

#include <string>

#include "entries/entry_view.h"

// Appends the page to page, so that one buffer serves every look-up.
void appendEntryPage(const EntryView& entry, std::string& page);
