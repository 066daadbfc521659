// Listings of headwords by their beginning or by a pattern, in dictionary
// order, each headword with its translations: the look-ups of a reader who
// remembers only part of a word.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "database/file.h"
#include "foundation/str.h"

// A headword and its translations, in display bytes.
struct Headword {
    std::string word;
    strings translations;
};

// The headwords of the database and its user databases that begin with
// prefix (display bytes, compared as the dictionary compares words, so case
// and accents fold as they do there), in dictionary order, at most limit of
// them. They are one run of the sorted file, found by a binary search. A
// byte that cannot be typed in the dictionary is a recoverable error.
std::vector<Headword> headwordsStarting(file& database, const std::string& prefix,
                                        size_t limit);

// The headwords matching pattern, where "*" stands for any run of
// characters and "?" for any one; the rest compares as headwords compare.
// The literal beginning before the first wildcard narrows the search to one
// run of the file as a prefix does; a pattern that begins with a wildcard
// reads the whole file.
std::vector<Headword> headwordsMatching(file& database, const std::string& pattern,
                                        size_t limit);
