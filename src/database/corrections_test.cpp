#include "database/corrections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "database/testing/record_file.h"

namespace {

using Words = std::vector<std::string>;

struct Case {
    Words stored;  // source words, in dictionary order
    const char* typed;
    Words expected;
};

class CorrectionsTable : public ::testing::TestWithParam<Case> {};

TEST_P(CorrectionsTable, ListCandidatesOnceThenSlipsBestFirst) {
    const Case& c = GetParam();
    testdata::TempDir dir;
    std::vector<testdata::Record> records;
    for (const std::string& word : c.stored) records.push_back({word, "t-" + word});
    file db;
    testdata::openRecords(db, dir.file("words.wb"), records);
    testing::internal::CaptureStderr();  // the index build's progress
    db.create_soundex();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Corrections(db).of(c.typed), c.expected) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CorrectionsTable,
    ::testing::Values(
        Case{{"costly", "costly", "costly"}, "costli", {"costly"}},  // stored thrice, listed once
        Case{{"contra", "costly"}, "coslty", {"costly"}},            // neighbours swapped
        Case{{"contra", "costly"}, "conrta", {"contra"}},            // neighbours swapped
        Case{{"baby", "bobby"}, "bby", {"baby", "bobby"}},           // a letter missing
        Case{{"costly"}, "ostly", {"costly"}},                       // the first letter missing
        Case{{"costly"}, "costlly", {"costly"}},                     // a letter doubled
        Case{{"costly"}, "cosbtly", {"costly"}},                     // an extra letter
        Case{{"costly"}, "xcostly", {"costly"}},                     // an extra first letter
        // The session's candidates keep their place ahead of the slips, and
        // the slips come nearest first.
        // (cbonrta, one letter away, is reached after contra, two away.)
        Case{{"cbonrta", "conrad", "contra"}, "conrta", {"conrad", "cbonrta", "contra"}},
        Case{{"costly", "mostly"}, "zzzz", {}}));

TEST(Corrections, BeginWithTheSessionsCandidatesEachOnce) {
    testdata::TempDir dir;
    file db;
    testdata::openRecords(db, dir.file("main.wb"),
                          {{"Rabert", "a"}, {"Robert", "b"}, {"Robert", "c"}, {"Rubin", "d"},
                           {"Rupert", "e"}});
    auto* user = new file;
    testdata::openRecords(*user, dir.file("user.wb"), {{"Robart", "f"}, {"Robert", "g"}});
    db.setSlave(user);
    testing::internal::CaptureStderr();
    db.create_soundex();
    testing::internal::GetCapturedStderr();
    Corrections corrections(db);
    for (const char* typed : {"Rbert", "Ruppert", "robert", "Rubn", "Robart", "3Robert", ""}) {
        Words expected;
        for (const std::string& word : db.candidates(typed))
            if (std::find(expected.begin(), expected.end(), word) == expected.end())
                expected.push_back(word);
        const Words offered = corrections.of(typed);
        ASSERT_GE(offered.size(), expected.size()) << typed;
        EXPECT_EQ(Words(offered.begin(), offered.begin() + expected.size()), expected) << typed;
    }
}

TEST(CorrectionsWithoutIndex, OfferNothing) {
    testdata::TempDir dir;
    file db;
    testdata::openRecords(db, dir.file("words.wb"), {{"costly", "cher"}});
    EXPECT_FALSE(hasSoundexIndex(db));
    EXPECT_EQ(Corrections(db).of("coslty"), Words{});
    testing::internal::CaptureStderr();
    db.create_soundex();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(hasSoundexIndex(db));
}

}  // namespace
