// A correction candidate and the stable ranking of candidates by distance.
#pragma once

#include <cstdint>
#include <list>
#include <string>

struct item {
    std::string word;   // a source word of the database, in display bytes
    int32_t distance;   // edit distance to the typed word; 3 means "more than 2"
};

// Ascending by distance; candidates at equal distance keep their order.
std::list<item> my_sort(const std::list<item>& items);
// Inserts before the first candidate that is strictly farther away.
void my_insert(std::list<item>& sorted, const item& candidate);
