/*
 * Checks the ranking helpers my_sort and my_insert on hand-built lists, then file::candidates on
 * small record files with sound indexes: which sound-alikes come back, in what order, and how the
 * user database's words are added after the main one's.
 */
#include <gtest/gtest.h>

#include <memory>

#include "database/file.h"
#include "database/item.h"
#include "database/testing/record_file.h"

namespace {

using testdata::Record;
using testdata::TempDir;
using Words = std::vector<std::string>;

std::vector<int32_t> distances(const std::list<item>& items) {
    std::vector<int32_t> out;
    for (const item& i : items) out.push_back(i.distance);
    return out;
}

Words wordsOf(const std::list<item>& items) {
    Words out;
    for (const item& i : items) out.push_back(i.word);
    return out;
}

TEST(ItemRanking, SortIsAscendingStableAndLeavesItsArgument) {
    const std::list<item> given = {{"a", 2}, {"b", 1}, {"c", 2}, {"d", 0}, {"e", 3}, {"f", 1}};
    // my_sort builds a new list by repeated insertion, so equal distances keep their given order
    // (b before f, a before c) and the argument is untouched.
    std::list<item> sorted = my_sort(given);
    EXPECT_EQ(distances(sorted), (std::vector<int32_t>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(wordsOf(sorted), (Words{"d", "b", "f", "a", "c", "e"}));
    EXPECT_EQ(wordsOf(given), (Words{"a", "b", "c", "d", "e", "f"}));
    EXPECT_TRUE(my_sort({}).empty());
}

TEST(ItemRanking, InsertGoesBeforeTheFirstFartherCandidate) {
    std::list<item> sorted = {{"near", -1}, {"mid", 1}, {"far", 3}};
    // my_insert passes every item at or below the new distance: new goes after mid (both 1) and
    // before far; negative distances need no special case.
    my_insert(sorted, {"new", 1});
    my_insert(sorted, {"last", 7});
    my_insert(sorted, {"first", -2});
    EXPECT_EQ(wordsOf(sorted), (Words{"first", "near", "mid", "new", "far", "last"}));
}

// A database with the default charset, no translation.
std::unique_ptr<file> openDatabase(const std::string& path) {
    auto db = std::make_unique<file>();
    CConfig config;
    db->open(path, config, "source charset", false, false);
    return db;
}

std::unique_ptr<file> makeDatabase(const std::string& path, const Words& sources,
                                   bool withIndex) {
    std::vector<Record> records;
    for (const std::string& s : sources) records.push_back({s, "t-" + s});
    testdata::writeRecords(path, records);
    auto db = openDatabase(path);
    if (withIndex) db->create_soundex();
    return db;
}

struct Case {
    const char* name;
    const char* typed;
    Words expected;
};

// Robert and Rupert share R163, Rubin is R150; Rabert is R163 and ties with
// Robert for some typed words.
class CandidatesTest : public ::testing::TestWithParam<Case> {
protected:
    TempDir dir;
    // Each record's target is "t-" plus its source; the index is built at once so candidates has
    // codes to search.
    std::unique_ptr<file> db =
        makeDatabase(dir.file("main.wb"), {"Rabert", "Robert", "Rubin", "Rupert"}, true);
};

TEST_P(CandidatesTest, RanksSoundAlikesWithinTwoEdits) {
    EXPECT_EQ(db->candidates(GetParam().typed), GetParam().expected) << GetParam().typed;
}

// Rbert is one edit from Rabert and Robert and two from Rupert, and ties keep the order the index
// gives; Ruppert is three edits from Robert, past the limit of two; a word starting with a digit,
// an apostrophe or nothing has no leading letter and gets no candidates.
INSTANTIATE_TEST_SUITE_P(
    Table, CandidatesTest,
    ::testing::Values(Case{"TiesInFileOrder", "Rbert", {"Rabert", "Robert", "Rupert"}},
                      Case{"RobertThreeAway", "Ruppert", {"Rupert"}},
                      Case{"CaseIgnored", "robert", {"Robert", "Rabert", "Rupert"}},
                      Case{"ALetterMissing", "Rubn", {"Rubin"}},
                      Case{"NoRecordWithItsCode", "Zebra", {}},
                      Case{"NoLeadingLetter", "3Robert", {}},
                      Case{"EmptyWordHasNoCode", "", {}},
                      Case{"ApostropheNotFolded", "'Robert", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Candidates, UserDatabaseFollowsTheMainOneWhateverItsDistance) {
    TempDir dir;
    auto db = makeDatabase(dir.file("main.wb"), {"Rabert", "Robert", "Rupert"}, true);
    db->setSlave(makeDatabase(dir.file("user.wb"), {"Robart", "Robart"}, true).release());
    // Robart is 0 away, Robert 1 and Rabert 2; a word learned twice shows twice.
    EXPECT_EQ(db->candidates("Robart"), (Words{"Robert", "Rabert", "Robart", "Robart"}));
    // do_candidates ranks only the main file's words; candidates appends the slave's afterwards
    // without reranking, so Robart at distance 0 comes last.
    EXPECT_EQ(db->do_candidates("Robart"), (Words{"Robert", "Rabert"}));
}

TEST(Candidates, DatabaseWithoutIndexOffersNothingSilently) {
    TempDir dir;
    auto db = makeDatabase(dir.file("main.wb"), {"Robert"}, false);
    db->setSlave(makeDatabase(dir.file("user.wb"), {"Rupert"}, true).release());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Words found = db->candidates("Robert");
    // A missing index yields no candidates and no message on either stream; the slave's own index
    // still supplies Rupert.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(found, (Words{"Rupert"}));
}

}  // namespace
