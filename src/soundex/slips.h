// The sound codes a typing slip can move a word to. A word typed with two
// neighbouring letters swapped, a letter left out, or one doubled or added
// often gets another sound code than the word meant ("coslty" is C243,
// costly C234), so the words that sound like it miss the one intended. Undoing
// each possible slip gives the codes to look in as well.
#pragma once

#include <string>
#include <vector>

// The distinct sound codes of the word's single-slip variants, other than the
// word's own code: two neighbouring letters swapped back, a letter put in
// where one may be missing, and each letter taken out (a doubled or an extra
// one). In that order, each code once at its first place; none for a word
// without a letter.
std::vector<std::string> slipCodes(const std::string& word);
