// Sound codes and the bounded edit distance behind the spelling suggestions.
#pragma once

#include <list>
#include <string>
#include <string_view>

// One upper-case letter and three digits, or "" for a word without letters.
std::string soundex(const std::string& word);

// Case-insensitive edit distance of a and b on top of depth; results above
// limit are cut to limit + 1 when limit > 0.
int score(const std::string& a, const std::string& b, int limit, int depth);

// Stable ascending insertion sort.
std::list<int> my_sort(const std::list<int>& values);
void my_insert(std::list<int>& sorted, const int& value);
