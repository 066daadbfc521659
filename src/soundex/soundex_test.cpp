/*
 * Table-driven checks of soundex, score, my_sort and my_insert as soundex.h declares them. Codes
 * are checked on well-known names, on upper and lower case, on words whose letters are split by
 * bytes that are not letters, and on words with no ASCII letter, which give an empty string. score
 * is run in both argument orders, with and without a depth and a cut. The sort tests check the
 * order of the result and that my_sort leaves its argument as it was.
 */
#include "soundex/soundex.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

struct CodeCase {
    std::string word;
    std::string code;
};

TEST(Soundex, GivesTheCodeOfEachWord) {
    const CodeCase cases[] = {
        {"Ashcraft", "A226"},  // H separates the two 2s like a vowel
        {"Ashcroft", "A226"},
        {"Tymczak", "T522"},
        {"Pfister", "P236"},   // P and F go together with the lead letter
        {"Honeyman", "H555"},  // H and O share digit 0 and go together
        {"Washington", "W252"},
        {"Gauss", "G200"},
        {"Ghosh", "G200"},
        {"smith", "S530"},
        {"SMITH", "S530"},
        {"Smyth", "S530"},
        {"Schmidt", "S530"},
        {"Knight", "K523"},
        {"Robert", "R163"},
        {"Rupert", "R163"},
        {"Rubin", "R150"},
        {"Lee", "L000"},
        {"a", "A000"},
        {"caf\xe9", "C100"},  // bytes above 0x7F are dropped
        {"3com", soundex("com")},
        {"o'Hara", soundex("oHara")},
        {"", ""},
        {"123", ""},
        {"'-.,", ""},
        {"\xc0\xe9", ""},  // Latin-1 letters are not letters here
    };
    for (const auto& c : cases) EXPECT_EQ(soundex(c.word), c.code) << c.word;
}

struct DistanceCase {
    std::string a, b;
    int limit;
    int expected;
};

// The cut applies only when limit > 0. "abcd" against "" is 4, so limit 2 turns it into 3, while
// limits 0 and -1 give the full 4. "kitten" against "sitting" is 3, which limit 1 cuts to 2.
TEST(Score, IsTheLevenshteinDistanceCutAtLimitPlusOne) {
    const DistanceCase cases[] = {
        {"", "", 2, 0},
        {"abc", "", 2, 3},
        {"abcd", "", 2, 3},
        {"abcd", "", 0, 4},
        {"abcd", "", -1, 4},
        {"Word", "word", 2, 0},
        {"recieve", "receive", 2, 2},
        {"ab", "ba", 2, 2},
        {"house", "hous", 2, 1},
        {"Saturday", "Sunday", 2, 3},
        {"Saturday", "Sunday", 5, 3},
        {"kitten", "sitting", 1, 2},
        {"kitten", "sitting", 0, 3},
        {"\xe9t\xe9", "\xc9T\xc9", 2, 2},  // case folds only for ASCII letters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(score(c.a, c.b, c.limit, 0), c.expected) << c.a << " / " << c.b;
        // Swapping a and b must not change the result.
        EXPECT_EQ(score(c.b, c.a, c.limit, 0), c.expected) << c.b << " / " << c.a;
    }
}

TEST(Score, CountsOnTopOfTheDepthAndStopsAboveTheLimit) {
    // The depth is added before the cut. 3 + 1 = 4 is above limit 2 and gives 3. 1 + 1 = 2 stays
    // as it is. With limit 0 nothing is cut, so 5 + 1 = 6.
    EXPECT_EQ(score("abc", "abd", 2, 3), 3);
    EXPECT_EQ(score("abc", "abd", 2, 1), 2);
    EXPECT_EQ(score("abc", "abd", 0, 5), 6);
}

TEST(MySort, SortsAscendingAndKeepsItsArgument) {
    const std::list<int> input{2, 1, 2, 0};
    EXPECT_EQ(my_sort(input), (std::list<int>{0, 1, 2, 2}));
    EXPECT_EQ(input, (std::list<int>{2, 1, 2, 0}));
    EXPECT_TRUE(my_sort({}).empty());
    EXPECT_EQ(my_sort({3, -1, 7, -5}), (std::list<int>{-5, -1, 3, 7}));
}

TEST(MyInsert, PutsTheValueAfterItsEqualsAndBeforeTheFirstGreater) {
    std::list<int> sorted{1, 3, 3, 5};
    my_insert(sorted, 3);
    my_insert(sorted, 0);
    my_insert(sorted, 9);
    EXPECT_EQ(sorted, (std::list<int>{0, 1, 3, 3, 3, 5, 9}));
}

}  // namespace

