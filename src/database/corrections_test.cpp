/*
 * Checks Corrections::of against small record databases, each of which builds its sound-alike
 * index in the test. The table pairs typing slips with the words they must bring back. The
 * session's candidates must lead the list even with a user database chained behind. Nothing is
 * offered without an index, and a damaged index ends the program with the session search's
 * message. The index build writes its progress to standard error, which each test captures and
 * throws away.
 */
#include "database/corrections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "database/testing/record_file.h"

namespace {

using Words = std::vector<std::string>;

// One table row: the typed word must yield exactly expected, in that order, from a database
// holding stored. A word stored more than once is offered once.
struct Case {
    const char* name;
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
    // Corrections reads this index; without it, of returns nothing (see CorrectionsWithoutIndex).
    db.create_soundex();
    testing::internal::GetCapturedStderr();
    // A fresh Corrections for each case, so its chains are made at this first word, against this
    // database.
    EXPECT_EQ(Corrections(db).of(c.typed), c.expected) << c.typed;
}

// Each row runs as its own test under its name field, so a failure names the slip it concerns.
INSTANTIATE_TEST_SUITE_P(
    Table, CorrectionsTable,
    ::testing::Values(
        Case{"StoredThriceListedOnce", {"costly", "costly", "costly"}, "costli", {"costly"}},
        Case{"NeighboursSwappedInCostly", {"contra", "costly"}, "coslty", {"costly"}},
        Case{"NeighboursSwappedInContra", {"contra", "costly"}, "conrta", {"contra"}},
        Case{"ALetterMissing", {"baby", "bobby"}, "bby", {"baby", "bobby"}},
        Case{"TheFirstLetterMissing", {"costly"}, "ostly", {"costly"}},
        Case{"ALetterDoubled", {"costly"}, "costlly", {"costly"}},
        Case{"AnExtraLetter", {"costly"}, "cosbtly", {"costly"}},
        Case{"AnExtraFirstLetter", {"costly"}, "xcostly", {"costly"}},
        // Two letters shorter: the edge of the limit.
        Case{"TwoLettersTooMany", {"costly"}, "costlyyy", {"costly"}},
        // The session's candidates keep their place ahead of the slips, and
        // the slips come nearest first.
        // (cbonrta, one letter away, is reached after contra, two away.)
        Case{"CandidatesBeforeSlips", {"cbonrta", "conrad", "contra"}, "conrta",
             {"conrad", "cbonrta", "contra"}},
        Case{"NothingClose", {"costly", "mostly"}, "zzzz", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the head of the list is checked: it must be file::candidates for the same word, with
// repeats dropped at their first places. Slips may follow. Robert is stored twice in the main
// database and once more in the user one, so repeats are dropped across the chain.
TEST(Corrections, BeginWithTheSessionsCandidatesEachOnce) {
    testdata::TempDir dir;
    file db;
    testdata::openRecords(db, dir.file("main.wb"),
                          {{"Rabert", "a"}, {"Robert", "b"}, {"Robert", "c"}, {"Rubin", "d"},
                           {"Rupert", "e"}});
    // Not deleted here: after setSlave, db owns its user database.
    auto* user = new file;
    testdata::openRecords(*user, dir.file("user.wb"), {{"Robart", "f"}, {"Robert", "g"}});
    db.setSlave(user);
    testing::internal::CaptureStderr();
    db.create_soundex();
    testing::internal::GetCapturedStderr();
    Corrections corrections(db);
    // The digit-led word and the empty one are edge cases. An empty expected prefix passes with
    // any list.
    for (const char* typed : {"Rbert", "Ruppert", "robert", "Rubn", "Robart", "3Robert", ""}) {
        Words expected;
        for (const std::string& word : db.candidates(typed))
            if (std::find(expected.begin(), expected.end(), word) == expected.end())
                expected.push_back(word);
        const Words offered = corrections.of(typed);
        // Checked first, so the prefix copy below never reads past the end of offered.
        ASSERT_GE(offered.size(), expected.size()) << typed;
        EXPECT_EQ(Words(offered.begin(), offered.begin() + expected.size()), expected) << typed;
    }
}

// The same database offers nothing before the index exists and reports the index once
// create_soundex has run. So the empty answer comes from the missing index, not from the word.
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

// Robert, Rubin, Rupert: entry 0 (R163) links to 2, entry 2 ends the chain.
// Typing "Robrt" walks the chain of R163, and a broken one ends the program
// with the message the session's search gives, never a wrong word or a hang.
TEST(CorrectionsOverABrokenIndex, SayWhatIsBroken) {
    // One way to spoil the index file, and the reason the program must give for it.
    struct Damage {
        const char* what;
        std::string index;  // the whole index file, or empty for a FIFO in its place
        const char* message;
    };
    // Every written index begins with the same zero bytes ahead of its entries; only the entries
    // differ between cases.
    const std::string slots(104, '\0');
    // An entry is the four-character code, three zero bytes, then one byte giving the number of
    // the next entry. For example, entry("R163", 2) is an R163 entry that links to entry 2.
    const auto entry = [](const char* code, char next) {
        return std::string(code) + std::string(3, '\0') + next;
    };
    // The messages pin down each check. A link must reach an entry of the same code, come after
    // its own entry, and stay within the records. The index must hold an entry for each record,
    // and a named pipe in its place fails at entry 0.
    const Damage damages[] = {
        {"a link to another code", slots + entry("R163", 1) + entry("R150", 0) + entry("R163", 0),
         "0 is R163, points to 1 which is R150"},
        {"a loop", slots + entry("R163", 2) + entry("R150", 0) + entry("R163", 2),
         "2 is R163, points to 2 which is not after it"},
        {"a link past the end", slots + entry("R163", 3) + entry("R150", 0) + entry("R163", 0),
         "0 is R163, points to 3 which is past the last record"},
        {"a short index", slots + entry("R163", 2) + entry("R150", 0),
         "entry 2 is missing, the file is shorter than its data file; rebuild it with -K"},
        {"a FIFO", "", "entry 0 is missing"},
    };
    for (const Damage& damage : damages) {
        testdata::TempDir dir;
        file db;
        testdata::openRecords(db, dir.file("words.wb"),
                              {{"Robert", "a"}, {"Rubin", "b"}, {"Rupert", "c"}});
        const std::string index = dir.file("words.sdx");
        // With no bytes given, a named pipe takes the index file's place.
        if (damage.index.empty())
            ASSERT_EQ(mkfifo(index.c_str(), 0600), 0);
        else
            testdata::writeBytes(index, damage.index);
        // A death test: of runs in a child process, which must exit with 255 and print the index
        // path and the reason. So every damage is checked in turn without ending this process.
        EXPECT_EXIT(Corrections(db).of("Robrt"), ::testing::ExitedWithCode(255),
                    ::testing::HasSubstr("Soundex file " + index + " invalid: " + damage.message))
            << damage.what;
    }
}

}  // namespace
