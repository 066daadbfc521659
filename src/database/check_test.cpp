#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/file.h"
#include "database/testing/record_file.h"

namespace {

using testdata::Record;
using testdata::TempDir;
using ::testing::Eq;
using ::testing::ExitedWithCode;

const std::string kBlank = std::string(33, ' ') + "\r";

std::string padded(const std::string& text, size_t width) {
    return text + std::string(width - text.size(), ' ');
}

// The order report: one line per record, word, deciding character,
// priority and translation.
std::string reportLine(const std::string& word, char shown, const char* priority,
                       const std::string& target) {
    return padded(word, 31) + " " + shown + "(" + priority + ") " + padded(target, 53);
}

class CheckTest : public ::testing::Test {
protected:
    void open(const std::vector<Record>& records, CConfig config = {}, bool translate = false) {
        testdata::openRecords(db, path, records, config, translate);
    }
    void expectSilentPass() {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        db.check();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }

    TempDir dir;
    std::string path = dir.file("words.wb");
    file db;
};

TEST_F(CheckTest, PassesSilentlyOnASortedFile) {
    open({{"only", "one"}});
    expectSilentPass();

    std::vector<Record> records;
    for (char c = 'A'; c <= 'Z'; ++c) {
        records.push_back({std::string(1, c), "capital"});
        records.push_back({std::string(1, c), "same word again"});
    }
    for (char c = 'a'; c <= 'z'; ++c) records.push_back({std::string(1, c) + "-x", "small"});
    open(records);
    expectSilentPass();
}

TEST_F(CheckTest, FoldedCaseAndSkippedCharactersCompareEqual) {
    open({{"Ab.", "a"}, {"ab", "B"}, {"A.B", "ab"}, {"b", "."}},
         testdata::charsetConfig("AaBb.", "", "aabb?"));
    expectSilentPass();
}

TEST_F(CheckTest, ReportsTheFirstPairOutOfOrder) {
    open({{"apple", "pomme"}, {"banana", "banane"}, {"cherry", "cerise"}, {"date", "datte"},
          {"fig", "figue"}, {"plum", "prune"}, {"pear", "poire"}, {"apple", "again"}});
    const std::string expected =
        kBlank + "Wrong order in records 5 and 6 [1] \n\t of database " + path + ":\n" +
        reportLine("plum", 'l', " 39", "prune") + "\n" + reportLine("pear", 'e', " 32", "poire") +
        "\nAborting\n";
    EXPECT_EXIT(db.check(), ExitedWithCode(255), Eq(expected));
}

TEST_F(CheckTest, ALaterPrefixShowsABlankAndMinusOne) {
    // The earlier word's character and priority are those of the first
    // character the later word lacks.
    open({{"abc", "first"}, {"ab", "second"}});
    const std::string expected =
        kBlank + "Wrong order in records 0 and 1 [2] \n\t of database " + path + ":\n" +
        reportLine("abc", 'c', " 30", "first") + "\n" + reportLine("ab", ' ', " -1", "second") +
        "\nAborting\n";
    EXPECT_EXIT(db.check(), ExitedWithCode(255), Eq(expected));
}

TEST_F(CheckTest, ReportShowsWordsInDisplayFormAndTranslationsAsStored) {
    open({{"ca", "cab"}, {"ab", "bac"}}, testdata::charsetConfig("abc", "xyz", "abc"), true);
    const std::string expected =
        kBlank + "Wrong order in records 0 and 1 [0] \n\t of database " + path + ":\n" +
        reportLine("zx", 'z', "  4", "cab") + "\n" + reportLine("xy", 'x', "  2", "bac") +
        "\nAborting\n";
    EXPECT_EXIT(db.check(), ExitedWithCode(255), Eq(expected));
}

TEST_F(CheckTest, AbandonsOnAByteOutsideTheCharsetButPassesAnEmptyFile) {
    open({{"able", "ok"}, {"b\x01", "bad"}});
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(db.check(), int);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                ::testing::StartsWith("Invalid character '\x01' (1) in source[1]"));

    // Zero records is a legal dictionary: nothing is out of order.
    open({});
    ::testing::internal::CaptureStdout();
    EXPECT_NO_THROW(db.check());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(CheckTest, FollowsFilesLargerThanTheMeterRange) {
    std::vector<Record> records(70000, Record{"same", "word"});
    records.push_back({"last", "out of order"});
    open(records);
    EXPECT_EXIT(db.check(), ExitedWithCode(255),
                ::testing::HasSubstr("Wrong order in records 69999 and 70000 [0] "));
}

// Records with bytes the charset lacks where read drops or ignores them (a
// tab ending a translation, a byte after a word's NUL) are checked one at a
// time; the order still runs on across them, into the records after.
TEST_F(CheckTest, ChecksTheOrderAcrossRecordsHoldingBytesReadDrops) {
    std::vector<Record> records;
    for (int i = 0; i < 150; ++i) records.push_back({"w" + std::to_string(1000 + i), "t"});
    records[50].target = "tab\t";
    records[60].source += std::string("\0\x02", 2);
    open(records);
    expectSilentPass();

    // A word taken alone, one after it, where runs meet, and inside a run;
    // each sorts before the word just before it, though after those further
    // back.
    for (const int later : {50, 61, 96, 97}) {
        std::vector<Record> swapped = records;
        swapped[later].source = "w" + std::to_string(1000 + later - 5);
        open(swapped);
        EXPECT_EXIT(db.check(), ExitedWithCode(255),
                    ::testing::HasSubstr("Wrong order in records " + std::to_string(later - 1) + " and " +
                                         std::to_string(later) + " "))
            << later;
    }
}

}  // namespace
