/*
 * Exercises the charset of a database file. LoadCharSet turns input and sort strings into
 * priorities, which compare, sortKey and trivialize then use. Opening reads the strings from a
 * configuration section, and convert, unconvert and displayForm translate between file and display
 * bytes. Bad strings stop the program. Most tests load a charset directly; the OpenCharset fixture
 * opens an empty data file with a configuration, which the translating and probing flags need.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "database/file.h"
#include "database/testing/record_file.h"
#include "foundation/str.h"

namespace {

using testdata::charsetConfig;
using testdata::kCharsetSection;

// "Does not count": compare leaves its priority outputs alone for such bytes.
constexpr int32_t kUntouched = INT32_MIN;

// Compares the one-byte string with itself, so pa ends at the priority of its byte. It stays
// kUntouched when the byte is skipped or not in the charset.
int32_t priorityOf(const file& db, char c) {
    const std::string s(1, c);
    int32_t pa = kUntouched;
    int32_t pb = kUntouched;
    db.compare(s, s, &pa, &pb);
    return pa;
}

file& withDefaultCharset(file& db) {
    db.LoadCharSet(kDefaultCharset, kDefaultCharset, kDefaultCharset);
    return db;
}

// Capital and small A, capital and small B and a skipped full stop.
file& withFoldedCase(file& db) {
    db.LoadCharSet("AaBb.", "AaBb.", "aabb?");
    return db;
}

class OpenCharset : public ::testing::Test {
protected:
    // The data file is emptied before each open, so one test may open it several times with
    // different configurations.
    void open(CConfig config, bool translate = false, bool probing = false) {
        testdata::writeBytes(path, "");
        db.open(path, config, kCharsetSection, translate, probing);
    }

    testdata::TempDir dir;
    std::string path = dir.file("words.wb");
    file db;
};

TEST(LoadCharSet, DefaultCharsetRanksCapitalsBeforeSmallLettersAndSeparatorsFirst) {
    file db;
    withDefaultCharset(db);
    // Separators not in the input share priority 1. Listed bytes start at 2 in input order, so
    // 'a', the 27th byte, gets 28.
    const std::pair<char, int32_t> expected[] = {
        {'A', 2},  {'Z', 27}, {'a', 28}, {'z', 53}, {'\'', 54}, {'.', 55},
        {'0', 56}, {'9', 65}, {',', 1},  {' ', 1},  {'-', 1},
    };
    for (const auto& [c, priority] : expected) EXPECT_EQ(priorityOf(db, c), priority) << c;
    // An unlisted byte is not counted by compare and is not valid; invalidChar gives its index, 0
    // here.
    EXPECT_EQ(priorityOf(db, '#'), kUntouched);
    EXPECT_EQ(db.invalidChar("#"), 0);
}

TEST(LoadCharSet, SortKeysFoldCaseAndSkipMarkedCharacters) {
    file db;
    withFoldedCase(db);
    EXPECT_EQ(priorityOf(db, 'A'), 2);
    EXPECT_EQ(priorityOf(db, 'a'), 2);
    EXPECT_EQ(priorityOf(db, 'B'), 3);
    EXPECT_EQ(priorityOf(db, 'b'), 3);
    EXPECT_EQ(priorityOf(db, '.'), kUntouched);
    EXPECT_EQ(db.invalidChar("AaBb."), -1) << "a skipped character is still valid";
    // Dots are skipped and each capital shares the key of its small letter, so both pairs compare
    // equal.
    EXPECT_EQ(db.compare("Ab.", "a.B"), 0);
    EXPECT_EQ(db.compare("..ab", "AB"), 0);
}

TEST(LoadCharSet, GroupsFollowFirstAppearanceOfEachKey) {
    struct Case {
        const char* what;
        const char* input;
        const char* sort;
        const char* a;
        const char* b;
        int32_t expected;
    };
    // A sort byte that is met again joins the rank it already has. Sort bytes also compare as
    // members of those groups. With input 'abca' and sort 'abcx', the second 'a' brings 'x' into
    // the group of 'a'.
    const Case cases[] = {
        {"a key byte joins its group", "xy", "zz", "z", "x", 0},
        {"a key byte joins its group", "xy", "zz", "y", "x", 0},
        {"a relisted character drags its new key into its group", "abca", "abcx", "x", "a", 0},
        {"a relisted character keeps its first rank", "abca", "abcx", "a", "b", -1},
        {"a skipped character relisted makes its new key skipped", ".a.", "?aq", "aq", "a", 0},
        {"a listed separator ranks by position", "-ab", "-ab", "-", "a", -1},
        {"an unlisted separator ranks first", "-ab", "-ab", ",", "-", -1},
        {"a sort one shorter than input gives the last byte a NUL key", "abc", "ab", "c", "b", 1},
    };
    for (const Case& c : cases) {
        file db;
        db.LoadCharSet(c.input, c.input, c.sort);
        EXPECT_EQ(db.compare(c.a, c.b), c.expected) << c.what << ": " << c.a << " vs " << c.b;
    }
    file db;
    db.LoadCharSet("xy", "xy", "zz");
    // Compare counts a key byte, but invalidChar accepts only input bytes.
    EXPECT_EQ(db.invalidChar("z"), 0) << "a key byte alone is not in the charset";
    db.LoadCharSet("-ab", "-ab", "-ab");
    // Once '-' is listed it ranks by its position, 2, while the unlisted ',' keeps 1.
    EXPECT_EQ(priorityOf(db, '-'), 2);
    EXPECT_EQ(priorityOf(db, ','), 1);
}

// The sign of the result gives the order. With the default charset its size is one more than the
// index of the deciding byte. For example, 'co-op' against 'coop' is decided at index 2, '-' (1)
// against 'o', which gives -3.
TEST(Compare, ResultMagnitudesAndDecidingPriorities) {
    struct Case {
        const char* a;
        const char* b;
        int32_t result;
        int32_t pa;
        int32_t pb;
    };
    file defaults;
    withDefaultCharset(defaults);
    file folded;
    withFoldedCase(folded);
    // When a word runs out, its output is -1 and the other output keeps the priority of the last
    // byte both words matched. For 'word' against 'words', pb is the priority of 'd'; when nothing
    // matched, it stays untouched.
    const std::pair<const file*, std::vector<Case>> tables[] = {
        {&defaults,
         {
             {"word", "word", 0, 28 + 'd' - 'a', 28 + 'd' - 'a'},
             {"word", "words", -5, -1, 28 + 'd' - 'a'},
             {"words", "word", 5, 28 + 'd' - 'a', -1},
             {"Word", "word", -1, 2 + 'W' - 'A', 28 + 'w' - 'a'},
             {"co-op", "coop", -3, 1, 28 + 'o' - 'a'},
             {"", "", 0, kUntouched, kUntouched},
             {"", "a", -1, -1, kUntouched},
             {"a", "", 1, kUntouched, -1},
             {"#a#", "a", 0, 28, 28},
         }},
        {&folded,
         {
             {"a..b", "a..a", 4, 3, 2},
             {"b..a", "a", 3, 3, 2},
             {"a..b", "a", 4, 2, -1},
             {"a..", "ab", -4, -1, 2},
             {"..a", "A", 0, 2, 2},
             // Words that share their beginning byte for byte.
             {"ab.", "ab", 0, 3, 3},
             {"a#", "a.", 0, 2, 2},
             {"..", "..", 0, kUntouched, kUntouched},
             {"a.B", "a.b", 0, 3, 3},
             {"ab.a", "ab.B", -4, 2, 3},
             {"abA", "ab", 3, 3, -1},
             {"ab", "abA", -3, -1, 3},
         }},
    };
    for (const auto& [db, cases] : tables) {
        for (const Case& c : cases) {
            int32_t pa = kUntouched;
            int32_t pb = kUntouched;
            EXPECT_EQ(db->compare(c.a, c.b, &pa, &pb), c.result) << c.a << " vs " << c.b;
            EXPECT_EQ(pa, c.pa) << c.a << " vs " << c.b;
            EXPECT_EQ(pb, c.pb) << c.a << " vs " << c.b;
            EXPECT_EQ(db->compare(c.a, c.b), c.result) << "without priority outputs";
        }
    }
}

TEST(SortKey, KeysCompareAsWordsDo) {
    file folded;
    withFoldedCase(folded);
    file defaults;
    defaults.LoadCharSet(kDefaultCharset, kDefaultCharset, kDefaultCharset);
    const std::vector<std::string> words = {"", "a", "A.b", "ab", "aB", "abababab", "ababababa",
                                            "b", "B", "ba", "a b", "a-b", "..", "9", "'"};
    for (const file* db : {&folded, &defaults}) {
        for (const std::string& a : words) {
            for (const std::string& b : words) {
                // Keys compare as plain byte strings; only the sign has to agree with compare, not
                // the size.
                const int keys = db->sortKey(a).compare(db->sortKey(b));
                const int32_t words = db->compare(a, b);
                EXPECT_EQ(keys < 0, words < 0) << a << " vs " << b;
                EXPECT_EQ(keys == 0, words == 0) << a << " vs " << b;
            }
        }
    }
}

TEST(Trivialize, FoldsOnlyNonLettersWhosePriorityIsALetterCode) {
    file db;
    withDefaultCharset(db);
    // '9' has priority 65, the code of 'A', so it becomes 'A'. '8' has 64, the code of '@', and
    // stays.
    std::string s = "ab9Z8.'\xc9";
    db.trivialize(s);
    EXPECT_EQ(s, "abAZ8.'\xc9");
}

TEST_F(OpenCharset, TranslatesThroughTheLastListingOfEachByte) {
    // Input 'aba' lists 'a' twice. Convert uses the later listing, so 'a' shows as 'z', while
    // unconvert maps both 'x' and 'z' back to 'a'.
    open(charsetConfig("aba", "xyz", "abc"), true);
    std::string text = "ab, '-";
    db.convert(text);
    EXPECT_EQ(text, "zy, '-") << "unlisted separators show as themselves";
    text = "xyz";
    db.unconvert(text);
    EXPECT_EQ(text, "aba");
}

TEST_F(OpenCharset, UnconvertRejectsADisplayByteWithoutFileForm) {
    open(charsetConfig("ab", "xy", "ab"), true);
    std::string text = "x y";
    ::testing::internal::CaptureStdout();
    // Unconvert throws an int and prints its message on stdout.
    EXPECT_THROW(db.unconvert(text), int);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Invalid word: 'a y'\n");
}

TEST_F(OpenCharset, DisplayFormShowsListedBytesAndKeepsTheRest) {
    open(charsetConfig("ab\xe9", "xy\x82", "ab\xe9"));
    // No translate flag is needed here. Listed bytes, 0xE9 among them, take their output byte, and
    // all others pass unchanged.
    EXPECT_EQ(db.displayForm("m\xe9t\xe9o: ab, 3"), "m\x82t\x82o: xy, 3");
}

TEST_F(OpenCharset, ConvertStopsTheProgramOnAByteWithoutDisplayForm) {
    open(charsetConfig("ab", "xy", "ab"), true);
    std::string text = "aqb";
    // The message shows the text as far as it was converted: 'a' has already become 'x', while 'q'
    // and what follows are left as they were.
    EXPECT_EXIT(db.convert(text), ::testing::ExitedWithCode(255), "Invalid word: 'xqb'\nAborting");
}

TEST_F(OpenCharset, DefaultCharsetNoticeOnlyWhenTranslating) {
    for (const bool translate : {true, false}) {
        ::testing::internal::CaptureStdout();
        // An empty configuration falls back to the default charset, where 'A' ranks before 'a'.
        open(CConfig{}, translate);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  translate ? "Assuming default charset for source charset\n" : "");
        EXPECT_EQ(db.compare("A", "a"), -1);
    }
}

TEST_F(OpenCharset, DefaultCharsetTakesAConfiguredOutput) {
    // 64 bytes, the length of the default input, mapping each letter to its small form; an empty
    // input takes the default.
    const std::string lower = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz'.0123456789";
    ::testing::internal::CaptureStdout();
    open(charsetConfig("", lower, ""), true);
    ::testing::internal::GetCapturedStdout();
    std::string text = "Az";
    db.convert(text);
    EXPECT_EQ(text, "az");
}

TEST_F(OpenCharset, ProbingIgnoresTheConfiguredCharset) {
    // Under the configured strings, 'Z' and '9' would be invalid. Probing uses the default, which
    // rejects only '#'.
    open(charsetConfig("xy", "xy", "yx"), false, true);
    EXPECT_EQ(db.invalidChar("Zz9"), -1);
    EXPECT_EQ(db.invalidChar("x#"), 1);
    EXPECT_EQ(db.compare("A", "a"), -1);
}

TEST_F(OpenCharset, EmptyInputLeavesOnlyTheSeparatorsValid) {
    // Only the separators stay valid; 'x', though a sort byte, is rejected at index 1.
    open(charsetConfig("", "", "xyz"));
    EXPECT_EQ(db.invalidChar(", '-"), -1);
    EXPECT_EQ(db.invalidChar("-x"), 1);
}

TEST_F(OpenCharset, MismatchedCharsetStringsStopTheProgram) {
    struct Case {
        CConfig config;
        const char* message;
    };
    // The messages are regular expressions, hence the escaped full stops. Sort may be one byte
    // shorter than input, so an input of 4 needs a sort of at least 3.
    const Case cases[] = {
        {charsetConfig("abc", "ab", "abc"),
         "In source charset, input charset is 3 unsigned char long and output is 2\\."},
        {charsetConfig("", "xy", ""),
         "In source charset, input charset is 64 unsigned char long and output is 2\\."},
        {charsetConfig("abcd", "", "ab"),
         "In source charset, sort charset is 2 unsigned char long and input is 4; sort needs at "
         "least 3\\."},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(open(c.config), ::testing::ExitedWithCode(255), c.message);
    }
}

}  // namespace
