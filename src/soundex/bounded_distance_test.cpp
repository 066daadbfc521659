/*
 * Checks BoundedDistanceTo against score on every ordered pair of a word set at limits 1 to 3, and
 * checks the shownAs form on a byte that is shown as a letter.
 */
#include "soundex/bounded_distance.h"

#include <gtest/gtest.h>

#include <string>

#include "soundex/soundex.h"

namespace {

TEST(BoundedDistance, AgreesWithScoreAtEachLimit) {
    // Includes the empty word, words that differ only in case, and non-ASCII bytes.
    const std::string words[] = {"",      "a",        "ab",      "ba",     "abc",    "Word",
                                 "word",  "recieve",  "receive", "house",  "hous",   "Saturday",
                                 "Sunday", "costly",  "coslty",  "contra", "conrta", "o'Hara",
                                 "café",  "cafe",     "xcostly", "cstly",
                                 // long enough for the band to slide well past both ends
                                 "Donaudampfschiff", "Donuadampfschiff", "Donaudampfschif",
                                 "Donaudampfschiffahrt",
                                 // the same letters in another order, and repeated letters
                                 "listen", "silent", "abab", "baba", "aaaa", "aaab", "AAAB"};
    for (const std::string& a : words) {
        for (const std::string& b : words) {
            for (const int limit : {1, 2, 3}) {
                EXPECT_EQ(boundedDistance(a, b, limit), score(a, b, limit, 0))
                    << a << " / " << b << " limit " << limit;
            }
        }
    }
}

TEST(BoundedDistance, TakesAStoredWordAsItIsShown) {
    std::array<char, 256> shown;
    for (int b = 0; b < 256; ++b) shown[b] = static_cast<char>(b);
    shown[0x82] = 'e';  // a stored byte shown as a letter
    const BoundedDistanceTo toCafe("cafe", 2);
    // With 0x82 shown as 'e' the word reads cafe, 0 edits. Taken as it is, 0x82 costs one
    // substitution. Against CAFES it is one deletion, since case is ignored.
    EXPECT_EQ(toCafe("caf\x82", shown), 0);
    EXPECT_EQ(toCafe("caf\x82"), 1);
    EXPECT_EQ(BoundedDistanceTo("CAFES", 2)("caf\x82", shown), 1);
}

}  // namespace
