#include "soundex/slips.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "soundex/soundex.h"

namespace {

bool offers(const std::string& typed, const std::string& meant) {
    const std::vector<std::string> codes = slipCodes(typed);
    return std::find(codes.begin(), codes.end(), soundex(meant)) != codes.end();
}

// A doubled letter never changes the code (equal digits in a row count once),
// so the word's own code already finds the word meant.
TEST(SlipCodes, UndoEachKindOfSlip) {
    const std::pair<std::string, std::string> cases[] = {
        {"coslty", "costly"},    // neighbours swapped
        {"conrta", "contra"},    // neighbours swapped
        {"ostly", "costly"},     // first letter missing
        {"bby", "baby"},         // a letter missing
        {"cosbtly", "costly"},   // an extra letter
        {"xcostly", "costly"},   // an extra first letter
    };
    for (const auto& [typed, meant] : cases) {
        ASSERT_NE(soundex(typed), soundex(meant)) << typed;
        EXPECT_TRUE(offers(typed, meant)) << typed << " -> " << meant;
    }
}

TEST(SlipCodes, ListEachCodeOnceAndNeverTheWordsOwn) {
    const std::vector<std::string> codes = slipCodes("coslty");
    EXPECT_EQ(std::count(codes.begin(), codes.end(), soundex("coslty")), 0);
    for (const std::string& code : codes) EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 1);
    // Swaps come first, from the front of the word.
    EXPECT_EQ(codes.front(), soundex("ocslty"));
}

TEST(SlipCodes, NoneForAWordWithoutLetters) {
    EXPECT_TRUE(slipCodes("").empty());
    EXPECT_TRUE(slipCodes("123").empty());
}

}  // namespace
