/*
 * Checks the survey by feeding it short records, then reading back the kept pairs and each byte's
 * first record, with pair keeping on and off.
 */
#include "database/charset_survey.h"

#include <gtest/gtest.h>

namespace {

TEST(CharsetSurvey, KeepsTheDifferingEndsOfNeighbouringWords) {
    CharsetSurvey s;
    s.add("abc", "x");
    s.add("abd", "y");
    s.add("abd", "z");  // the same word again says nothing about the order
    // Nothing is shared with 'abd', so the pair keeps both whole words and is numbered by the
    // earlier record, 2.
    s.add("b", "");
    s.add("ab", "\xE9");
    EXPECT_EQ(s.records(), 5);
    struct Expected {
        std::string earlier, later;
        int32_t record;
    };
    const std::vector<Expected> expected{{"c", "d", 0}, {"abd", "b", 2}, {"b", "ab", 3}};
    ASSERT_EQ(s.pairCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s.pair(i).earlier, expected[i].earlier) << i;
        EXPECT_EQ(s.pair(i).later, expected[i].later) << i;
        EXPECT_EQ(s.pair(i).record, expected[i].record) << i;
    }
    EXPECT_EQ(s.firstRecord('z'), 2);
    EXPECT_EQ(s.firstRecord(0xE9), 4);
    EXPECT_EQ(s.firstRecord('a'), 0);
    EXPECT_FALSE(s.occurs('q'));
}

TEST(CharsetSurvey, WithoutPairsNotesOnlyTheBytes) {
    CharsetSurvey s(false);
    s.add("b", "x");
    s.add("a", "");
    EXPECT_EQ(s.pairCount(), 0u);
    // Bytes are still noted record by record without pairs: 'a' first comes in record 1.
    EXPECT_EQ(s.firstRecord('a'), 1);
    EXPECT_EQ(s.records(), 2);
}

}  // namespace
