// Sound codes and the bounded edit distance behind the spelling suggestions.
#pragma once

#include <array>
#include <list>
#include <string>
#include <string_view>

// One upper-case letter and three digits, or "" for a word without letters.
std::string soundex(const std::string& word);

// Case-insensitive edit distance of a and b on top of depth; results above
// limit are cut to limit + 1 when limit > 0.
int score(const std::string& a, const std::string& b, int limit, int depth);

// What score(a, b, limit, 0) gives for limit > 0, computed row by row
// instead of branch by branch: the edit distance, cut to limit + 1.
int boundedDistance(std::string_view a, std::string_view b, int limit);

// The same for a word a kept in other bytes than b, each byte of a compared as
// shownAs gives it: a stored word against a typed one, without converting it.
int boundedDistance(std::string_view a, const std::array<char, 256>& shownAs, std::string_view b,
                    int limit);

// Stable ascending insertion sort.
std::list<int> my_sort(const std::list<int>& values);
void my_insert(std::list<int>& sorted, const int& value);
