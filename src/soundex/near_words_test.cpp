/*
 * Checks NearWords::within in three ways: against typed slips in a small list, against a
 * cell-by-cell optimal string alignment distance on random lists (sorted, and shuffled with
 * repeats), and on empty input. Results are compared as "word:distance" strings in list order.
 */
#include "soundex/near_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

using Words = std::vector<std::string>;

// The words within limit of word with their distances, as "word:distance".
Words nearOf(const Words& list, const std::string& word, int limit) {
    // A fresh list per call, so each query sees exactly the words given, and a Near's index maps
    // back to its word by its place in list.
    NearWords near;
    for (const std::string& listed : list) near.add(listed);
    Words found;
    for (const NearWords::Near& n : near.within(word, limit))
        found.push_back(list[n.index] + ":" + std::to_string(n.distance));
    return found;
}

struct Case {
    const char* name;
    const char* typed;
    const char* found;  // of kList, with its distance, or "" for nothing at all
};

const Words kList = {"and", "band", "bland", "brand", "hand", "handle", "hands", "sand", "strand"};

class NearWordsTable : public ::testing::TestWithParam<Case> {};

TEST_P(NearWordsTable, FindTheWordMeant) {
    const Case& c = GetParam();
    const Words found = nearOf(kList, c.typed, 2);
    // A case only requires its word to be among those found; other words within 2 may be listed
    // too.
    if (*c.found == '\0')
        EXPECT_EQ(found, Words{}) << c.name;
    else
        EXPECT_NE(std::find(found.begin(), found.end(), c.found), found.end()) << c.name;
}

// A swap counts as one edit: hnadle is 1 from handle, where insertions and deletions alone would
// need 2. xxandlexx has nine letters, three more than any word of kList, so nothing is within 2.
INSTANTIATE_TEST_SUITE_P(
    Table, NearWordsTable,
    ::testing::Values(Case{"ALetterReplaced", "hend", "hand:1"},
                      Case{"TheFirstLetterReplaced", "xandle", "handle:1"},
                      Case{"ALetterLeftOut", "strnd", "strand:1"},
                      Case{"TheFirstLetterLeftOut", "trand", "strand:1"},
                      Case{"ALetterPutIn", "handdle", "handle:1"},
                      Case{"ALetterPutInFirst", "ohandle", "handle:1"},
                      Case{"NeighboursSwapped", "hnadle", "handle:1"},
                      Case{"TheFirstTwoSwapped", "ahndle", "handle:1"},
                      Case{"TheLastTwoSwapped", "handel", "handle:1"},
                      Case{"TwoSlips", "hnadles", "handle:2"},
                      Case{"TheWordItself", "bland", "bland:0"},
                      Case{"ThreeSlipsTooFar", "xxandlexx", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Optimal string alignment distance, cell by cell: what within() must agree with.
int slips(const std::string& a, const std::string& b) {
    // d[i][j] is the distance from a's first i bytes to b's first j. An edge row or column is all
    // insertions or deletions, i + j.
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) {
        for (size_t j = 0; j <= b.size(); ++j) {
            if (i == 0 || j == 0) {
                d[i][j] = static_cast<int>(i + j);
                continue;
            }
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two swapped neighbours cost one edit from the cell two steps back. For ab and ba,
            // d[2][2] = d[0][0] + 1 = 1 instead of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Words of a three-letter alphabet share long beginnings, so the walk leaves
// whole subtrees and reuses rows all the time; in a shuffled list with words
// twice it reuses less but must find the same.
TEST(NearWords, AgreeWithTheDistanceOfEveryPair) {
    // A fixed seed keeps the words the same on every run; each word is 1 to 9 letters drawn from
    // a, b and c.
    std::mt19937 random(7);
    const auto randomWord = [&] {
        std::string word(1 + random() % 9, 'a');
        for (char& c : word) c = static_cast<char>('a' + random() % 3);
        return word;
    };
    std::set<std::string> unique;
    while (unique.size() < 400) unique.insert(randomWord());
    const Words sorted(unique.begin(), unique.end());
    Words shuffled = sorted;
    // The first 50 sorted words are added again, so the shuffled list holds repeats, each expected
    // once per place it has.
    shuffled.insert(shuffled.end(), sorted.begin(), sorted.begin() + 50);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (const Words& list : {sorted, shuffled}) {
        for (int limit = 0; limit <= 3; ++limit) {
            for (int n = 0; n < 100; ++n) {
                const std::string typed = randomWord();
                Words expected;
                for (const std::string& word : list) {
                    const int d = slips(word, typed);
                    if (d <= limit) expected.push_back(word + ":" + std::to_string(d));
                }
                ASSERT_EQ(nearOf(list, typed, limit), expected) << typed << " within " << limit;
            }
        }
    }
}

TEST(NearWords, EmptyListAndEmptyWord) {
    EXPECT_EQ(nearOf({}, "and", 2), Words{});
    // The empty word is as far from each word as that word is long: a is 1 and ab is 2, while abc
    // at 3 is beyond the limit.
    EXPECT_EQ(nearOf({"a", "ab", "abc"}, "", 2), (Words{"a:1", "ab:2"}));
}

}  // namespace
