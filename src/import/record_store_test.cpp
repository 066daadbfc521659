// The records of a direction: sorted as the collation orders words, equal
// words in the order they came, repeats dropped only where asked, and the
// headwords that cutting made equal found.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import/direction_records.h"
#include "import/record_store.h"

namespace {

// Case and accents fold, the full stop counts for nothing.
file& folding(file& collation) {
    collation.LoadCharSet("AaBbCc\xE7.", "AaBbCc\xE7.", "aabbccc?");
    return collation;
}

// Renders each record as word|translation in store order, so a whole ordering is checked in one
// EXPECT_EQ.
std::vector<std::string> records(const RecordStore& store) {
    std::vector<std::string> all;
    for (size_t i = 0; i < store.size(); ++i)
        all.push_back(std::string(store.word(i)) + "|" + std::string(store.translation(i)));
    return all;
}

TEST(RecordStore, SortsAsTheCollationKeepingTheOrderOfEqualWords) {
    file collation;
    folding(collation);
    // The words cover empty and full-stop-only words, words differing only in case, and several
    // sharing their first eight letters that differ only after them.
    const std::vector<std::string> words = {"b",  "A",    "",   "ab.", "a",  "B",  "\xE7",
                                            "..", "aBc", "c",  "a b", "ab", "abcabcabcb",
                                            "abcabcabca", "abcabcabc", "abcabcab", "abcabcabb",
                                            "abcab.cab"};
    RecordStore store;
    std::vector<std::pair<std::string, std::string>> expected;
    // Each record's index is both its translation and its line, so no two records share a line and
    // no key is reused.
    for (size_t i = 0; i < words.size(); ++i) {
        store.add(words[i], std::to_string(i), static_cast<long>(i));
        expected.emplace_back(words[i], std::to_string(i));
    }
    store.sort(collation);
    // The expectation is a stable sort by the collation's own compare, so equal words must keep
    // their index order.
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& x, const auto& y) {
        return collation.compare(x.first, y.first) < 0;
    });
    std::vector<std::string> wanted;
    for (const auto& [word, translation] : expected) wanted.push_back(word + "|" + translation);
    EXPECT_EQ(records(store), wanted);
    // sameWord must agree with compare on every neighbouring pair, including ties that only the
    // collation settles.
    for (size_t i = 0; i + 1 < store.size(); ++i)
        EXPECT_EQ(store.sameWord(i, i + 1, collation),
                  collation.compare(store.word(i), store.word(i + 1)) == 0)
            << store.word(i) << " / " << store.word(i + 1);
}

// The records of one entry's line: its headword and forms, some of them
// continued, and equal words of other lines.
TEST(RecordStore, RecordsOfOneLineSortByTheirOwnWords) {
    file collation;
    folding(collation);
    const std::vector<std::pair<std::string, long>> added = {
        {"b", 1}, {"a", 1}, {"b", 1}, {"A", 2}, {"a", 1}, {"ab.", 3}, {"c", 1}, {"ab", 3}, {"b", 2}};
    RecordStore store;
    std::vector<std::string> wanted;
    for (size_t i = 0; i < added.size(); ++i) {
        store.add(added[i].first, std::to_string(i), added[i].second);
        wanted.push_back(added[i].first + "|" + std::to_string(i));
    }
    store.sort(collation);
    // Only the part before the bar is compared, so records with equal words stay in the order they
    // were added.
    std::stable_sort(wanted.begin(), wanted.end(), [&](const std::string& x, const std::string& y) {
        return collation.compare(x.substr(0, x.find('|')), y.substr(0, y.find('|'))) < 0;
    });
    EXPECT_EQ(records(store), wanted);
}

TEST(RecordStore, AFirstWordWithAnEmptySortKeySorts) {
    file collation;
    folding(collation);
    // The first key is empty and takes place 0 in a fresh block, a place that b's key takes as
    // well; only their prefixes keep them apart. The later full stop's empty key must still
    // compare equal to the first.
    for (const std::string first : {"", ".", ".."}) {
        RecordStore store;
        store.add(first, "x", 1);
        store.add("b", "y", 2);
        store.add(".", "z", 3);
        store.sort(collation);
        // b sorts after both words with empty keys, and those two keep their added order.
        EXPECT_EQ(records(store), (std::vector<std::string>{first + "|x", ".|z", "b|y"})) << first;
        EXPECT_TRUE(store.sameWord(0, 1, collation)) << first;
    }
}

TEST(DirectionRecords, RepeatsAreDroppedOnlyWhenAskedAndOnlyExactOnes) {
    file collation;
    folding(collation);
    for (const bool dropRepeats : {false, true}) {
        DirectionRecords direction;
        direction.add("ab", "x", 1);
        direction.add("AB", "x", 2);  // another word, though an equal one
        direction.add("ab", "y", 3);
        // Record 4 repeats record 1 exactly, while AB is other text with an equal word, so only
        // record 4 goes when repeats are dropped.
        direction.add("ab", "x", 4);
        direction.sort(collation, dropRepeats);
        const std::vector<std::string> kept =
            dropRepeats ? std::vector<std::string>{"ab|x", "AB|x", "ab|y"}
                        : std::vector<std::string>{"ab|x", "AB|x", "ab|y", "ab|x"};
        EXPECT_EQ(records(direction.records()), kept) << dropRepeats;
    }
}

TEST(DirectionRecords, LongHeadwordsAreCutAndThoseCuttingMakesEqualFound) {
    file collation;
    folding(collation);
    // The expected records show 32-byte headwords cut to these 31 bytes, which makes the first two
    // words equal.
    const std::string field(31, 'a');
    DirectionRecords direction;
    direction.add(field + "b", "one", 1);
    direction.add(field + "c", "two", 2);
    direction.add("ba", "three", 3);
    direction.add(std::string(30, 'b') + " c", "four", 4);  // cut before a blank, which goes
    direction.add(std::string(30, 'b'), "five", 5);
    direction.sort(collation, false);
    // Three headwords are cut: the two 32-byte words and the one with the blank, while ba and the
    // 30-letter word fit.
    EXPECT_EQ(direction.headwordsCut(), 3);
    EXPECT_EQ(records(direction.records()),
              (std::vector<std::string>{field + "|one", field + "|two", "ba|three",
                                        std::string(30, 'b') + "|four",
                                        std::string(30, 'b') + "|five"}));
    // There are two groups of headwords that cutting made equal, each listing the uncut forms in
    // the order they were added.
    const auto collisions = direction.collisions(collation);
    ASSERT_EQ(collisions.size(), 2u);
    EXPECT_EQ(collisions[0].stored, field);
    EXPECT_EQ(collisions[0].headwords, (std::vector<std::string>{field + "b", field + "c"}));
    EXPECT_EQ(collisions[1].headwords,
              (std::vector<std::string>{std::string(30, 'b') + " c", std::string(30, 'b')}));
}

TEST(DirectionRecords, ALongTranslationContinuesInFurtherRecords) {
    file collation;
    folding(collation);
    DirectionRecords direction;
    const std::string item(30, 'x');
    // The translation holds two 30-letter items and a 60-letter one; the expected records give
    // each item its own record and cut the last to 53 letters, the single item counted by
    // itemsCut.
    direction.add("a", item + ", " + item + ", " + std::string(60, 'y'), 1);
    direction.sort(collation, false);
    EXPECT_EQ(records(direction.records()),
              (std::vector<std::string>{"a|" + item, "a|" + item, "a|" + std::string(53, 'y')}));
    EXPECT_EQ(direction.itemsCut(), 1);
}

}  // namespace
