#include "import/word_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Numbers are given in the order words first come and found again after
// the table has grown many times over.
TEST(WordNumbers, NumbersWordsInTheOrderTheyFirstCome) {
    WordNumbers numbers;
    EXPECT_EQ(numbers.add("castle"), std::make_pair(0u, true));
    EXPECT_EQ(numbers.add("lock"), std::make_pair(1u, true));
    EXPECT_EQ(numbers.add("castle"), std::make_pair(0u, false));
    EXPECT_EQ(numbers.add(""), std::make_pair(2u, true));
    EXPECT_EQ(numbers.add(""), std::make_pair(2u, false));

    constexpr uint32_t kMany = 20000;
    for (uint32_t i = 0; i < kMany; ++i) numbers.add("word " + std::to_string(i));
    ASSERT_EQ(numbers.size(), kMany + 3);
    for (uint32_t i = 0; i < kMany; ++i) {
        const std::string word = "word " + std::to_string(i);
        ASSERT_EQ(numbers.add(word), std::make_pair(i + 3, false));
        ASSERT_EQ(numbers.word(i + 3), word);
    }
    EXPECT_EQ(numbers.word(1), "lock");
}

}  // namespace
