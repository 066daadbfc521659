/*
 * Tests the string utilities. A table of split cases runs as one parameterised test, each named by
 * its case. Direct checks cover join, nstr and csalloc, and the ASCII character tests are checked
 * over every byte value.
 */
#include "foundation/str.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// One split call and the fields it must give; name becomes the test's name.
struct SplitCase {
    const char* name;
    std::string text;
    std::string separator;
    int max;
    strings fields;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, Fields)
{
    const auto& c = GetParam();
    EXPECT_THAT(split(c.text, c.separator, c.max), ElementsAreArray(c.fields));
}

// Single-byte strings for 0xFF and NUL, which split drops as leading white space like blanks.
const std::string ff(1, '\xff');
const std::string nul(1, '\0');

// The cases trace split's loop. "a," gives just "a" because start reaches the end after the comma.
// "   " gives one empty field, since the blanks are skipped before the last field is taken. With
// max 1, the whole text after its leading blanks is one field.
INSTANTIATE_TEST_SUITE_P(
    Str, SplitTest,
    testing::Values(SplitCase{"Empty", "", ",", -1, {}},
                    SplitCase{"BlanksOnly", "   ", ",", -1, {""}},
                    SplitCase{"TrailingSeparator", "a,", ",", -1, {"a"}},
                    SplitCase{"EmptyFieldBetween", "a,,b", ",", -1, {"a", "", "b"}},
                    SplitCase{"LeadingBlanksDropped", " a , b ", ",", -1, {"a ", "b "}},
                    SplitCase{"AtMostTwoFields", "a b c", " ", 2, {"a", "b c"}},
                    SplitCase{"OneFieldTakesTheRest", "  a b c", " ", 1, {"a b c"}},
                    SplitCase{"ZeroMeansNoLimit", "a b c", " ", 0, {"a", "b", "c"}},
                    // Only the separator's first byte is skipped; the blank
                    // after the comma then goes as leading white space.
                    SplitCase{"OnlyTheSeparatorsFirstByte", "one, two,  three", ", ", -1,
                              {"one", "two", "three"}},
                    SplitCase{"HighByteSeparator", "x" + ff + "y", ff, -1, {"x", "y"}},
                    SplitCase{"HighByteAndNulDroppedAsBlanks", ff + "a," + nul + "b\t\n\r", ",", -1,
                              {"a", "b\t\n\r"}},
                    SplitCase{"VerticalTabKept", "a,\v b", ",", -1, {"a", "\v b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Str, JoinPutsTheSeparatorOnlyBetween)
{
    EXPECT_EQ(join({}, ", "), "");
    EXPECT_EQ(join({" only "}, "--"), " only ");
    EXPECT_EQ(join({"a", "", "c"}, ", "), "a, , c");
}

// Runs of blanks collapse because those after a separator are skipped as leading white space. The
// trailing blank ends the loop without an empty field.
TEST(Str, SplitAndJoinNormaliseBlanks)
{
    EXPECT_EQ(join(split("  look   up  this ", " ", -1), " "), "look up this");
}

TEST(Str, NstrGivesPlainDecimal)
{
    EXPECT_EQ(nstr(0), "0");
    EXPECT_EQ(nstr(-42), "-42");
    EXPECT_EQ(nstr(INT32_MAX), "2147483647");
    EXPECT_EQ(nstr(INT32_MIN), "-2147483648");
}

// The array holds the strings' own c_str pointers, so they compare equal as pointers. An empty
// list still gets its null terminator.
TEST(Str, CsallocPointsAtTheListsOwnTexts)
{
    strings list{"alpha", "", "gamma"};
    const char** array = csalloc(list);
    ASSERT_NE(array, nullptr);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(array[i], list[i].c_str());
    EXPECT_EQ(array[3], nullptr);
    delete[] array;

    const char** empty = csalloc({});
    EXPECT_EQ(empty[0], nullptr);
    delete[] empty;
}

// Bytes 128 to 254 must be neither letters nor blanks, while 255 counts as a blank.
TEST(Str, CharacterTestsLookAtPlainAsciiOnly)
{
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        bool space = b == 0 || b == 9 || b == 10 || b == 13 || b == 32 || b == 255;
        char upper = b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : c;
        EXPECT_EQ(isalpha2(c), letter) << b;
        EXPECT_EQ(isspace2(c), space) << b;
        EXPECT_EQ(toupper2(c), upper) << b;
    }
}

}  // namespace
