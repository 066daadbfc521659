// The builder's input: "word|translation" lines.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "builder/report.h"

// One record to be: a word and its translation, with the input line it came from.
struct Entry {
    std::string word;
    std::string translation;
    long line;

    bool operator==(const Entry&) const = default;
};

// True for a word list in UTF-8 rather than in a dictionary's 8-bit charset:
// it has bytes above 127, and they all form UTF-8 sequences.
bool isUtf8Text(std::string_view text);

// Reads one entry per line, split at the first "|". Blank lines are skipped;
// a line without "|" is an error.
std::vector<Entry> readEntries(std::istream& in, Report& report);

// The other direction: every translation, split at commas, becomes a word
// whose translation is the forward word. Pairs met twice are kept once.
std::vector<Entry> backwardEntries(const std::vector<Entry>& forward);
