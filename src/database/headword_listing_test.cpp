/*
 * The tests open a small sorted word file, list its headwords by prefix and by pattern, and
 * compare each listing, written as one line of text, with the expected one. Each case names its
 * input and limit when it fails. One test attaches a user database and expects its records merged
 * into the same listing, in order. Another expects an int to be thrown for the "#" byte.
 */
#include "database/headword_listing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "database/testing/record_file.h"

namespace {

using testdata::Record;

// Sorted under the default charset; "ab" has two records.
const std::vector<Record> kWords = {
    {"a", "a1"},   {"ab", "ab1"}, {"ab", "ab2"}, {"abc", "abc1"}, {"abd", "abd1"},
    {"b", "b1"},   {"ba", "ba1"}, {"bz", "bz1"}, {"c", "c1"},
};

// The listing as "word=translation|translation word=...".
std::string written(const std::vector<Headword>& headwords) {
    // An empty listing writes as ""; a headword {"ab", {"ab1", "ab2"}} writes as "ab=ab1|ab2",
    // with a space before each headword after the first.
    std::string out;
    for (const Headword& h : headwords)
        out += (out.empty() ? "" : " ") + h.word + "=" + join(h.translations, "|");
    return out;
}

class Listing : public ::testing::Test {
protected:
    // Runs before every test, so a test that attaches a user database leaves the other tests with
    // the file alone.
    void SetUp() override { testdata::openRecords(db, dir.file("words.wb"), kWords); }

    testdata::TempDir dir;
    file db;
};

// No listing here reaches this limit, since the file has nine records.
constexpr size_t kAll = SIZE_MAX;

TEST_F(Listing, PrefixesAreOneRunUpToEitherEndOfTheFile) {
    const struct {
        std::string prefix;
        size_t limit;
        std::string expected;
    } cases[] = {
        {"ab", kAll, "ab=ab1|ab2 abc=abc1 abd=abd1"},
        {"a", kAll, "a=a1 ab=ab1|ab2 abc=abc1 abd=abd1"},  // from the first record
        {"c", kAll, "c=c1"},                               // to the last record
        {"a", 2, "a=a1 ab=ab1|ab2"},                       // a headword's records stay whole
        {"", 3, "a=a1 ab=ab1|ab2 abc=abc1"},
        {"abcd", kAll, ""},
        {"bb", kAll, ""},  // between two runs
        {"d", kAll, ""},   // after the last record
        {"A", kAll, ""},   // before the first
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(headwordsStarting(db, c.prefix, c.limit)), c.expected)
            << c.prefix << " " << c.limit;
}

TEST_F(Listing, PatternsMatchWholeHeadwords) {
    const struct {
        std::string pattern;
        size_t limit;
        std::string expected;
    } cases[] = {
        {"a?c", kAll, "abc=abc1"},
        {"a*", kAll, "a=a1 ab=ab1|ab2 abc=abc1 abd=abd1"},
        {"b?", kAll, "ba=ba1 bz=bz1"},
        {"?", kAll, "a=a1 b=b1 c=c1"},  // a leading wildcard reads the whole file
        {"*d", kAll, "abd=abd1"},
        {"*z*", kAll, "bz=bz1"},
        {"a**c", kAll, "abc=abc1"},
        {"*", 3, "a=a1 ab=ab1|ab2 abc=abc1"},
        {"c", kAll, "c=c1"},  // no wildcard: the word itself
        {"ab?", 1, "abc=abc1"},
        {"x*", kAll, ""},
        {"a?", kAll, "ab=ab1|ab2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(headwordsMatching(db, c.pattern, c.limit)), c.expected)
            << c.pattern << " " << c.limit;
}

TEST_F(Listing, UserDatabaseHeadwordsAreMergedInOrder) {
    auto* user = new file;
    testdata::openRecords(*user, dir.file("user.wb"), {{"ab", "ab3"}, {"abb", "abb1"}});
    db.setSlave(user);
    // The user's "ab3" joins the translations of "ab" after the database's own, and "abb" falls
    // between "ab" and "abc".
    EXPECT_EQ(written(headwordsStarting(db, "ab", kAll)), "ab=ab1|ab2|ab3 abb=abb1 abc=abc1 abd=abd1");
    EXPECT_EQ(written(headwordsMatching(db, "a?b", kAll)), "abb=abb1");
    // The limit counts headwords, not records: two headwords hold four records here.
    EXPECT_EQ(written(headwordsStarting(db, "ab", 2)), "ab=ab1|ab2|ab3 abb=abb1");
}

TEST_F(Listing, ACharacterTheDictionaryLacksIsRefused) {
    ::testing::internal::CaptureStdout();
    // Standard output is captured around the throwing calls and then thrown away.
    EXPECT_THROW(headwordsStarting(db, "a#", kAll), int);
    EXPECT_THROW(headwordsMatching(db, "#*", kAll), int);
    ::testing::internal::GetCapturedStdout();
}

}  // namespace
