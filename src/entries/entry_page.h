// An entry set as a dictionary page, in UTF-8, one string a line:
//
//   house /hˈaʊs/ <n>
//     1. [archit.] Haus, Gebäude
//        a building for living in            (the definition)
//        "a house of cards" - ein Kartenhaus  (each example)
//     Synonyms: home
//     See: household
#pragma once

#include <string>
#include <vector>

#include "entries/entry.h"

std::vector<std::string> entryPage(const Entry& entry);
