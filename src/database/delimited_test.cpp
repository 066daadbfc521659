/*
 * Runs file::delimited over small record databases and compares the captured standard output line
 * for line. It covers how fields are cut, an empty database, file bytes rather than display bytes,
 * and the good lines kept when a bad record stops the export.
 */
#include <gtest/gtest.h>

#include "database/file.h"
#include "database/testing/record_file.h"

namespace {

using testdata::Record;
using testdata::TempDir;

const std::string kLetters = "abcdefghijklmnopqrstuvwxyz|";

class DelimitedTest : public ::testing::Test {
protected:
    // Opens the records under config and returns everything delimited writes to standard output.
    std::string exported(const std::vector<Record>& records, CConfig config = {},
                         bool translate = false) {
        testdata::openRecords(db, dir.file("words.wb"), records, config, translate);
        ::testing::internal::CaptureStdout();
        db.delimited();
        return ::testing::internal::GetCapturedStdout();
    }

    TempDir dir;
    file db;
};

TEST_F(DelimitedTest, WritesOneLinePerRecordAsRead) {
    const std::string fullWord(31, 'w');
    // Leading spaces stay and trailing ones go. The word is cut to its first 31 bytes, and the |
    // that the charset accepts passes into the fields unchanged.
    EXPECT_EQ(exported({{"cat", "chat"},
                        {"  lead", "kept"},
                        {"trail   ", "cut   "},
                        {fullWord + "overflow", "whole word"},
                        {"empty", ""},
                        {"a|b", "c|d"}},
                       testdata::charsetConfig(kLetters, "", kLetters)),
              "cat|chat\n  lead|kept\ntrail|cut\n" + fullWord +
                  "|whole word\nempty|\na|b|c|d\n");
}

TEST_F(DelimitedTest, AnEmptyDatabaseWritesNothing) { EXPECT_EQ(exported({}), ""); }

TEST_F(DelimitedTest, WritesFileBytesEvenWhenTranslating) {
    // Translation maps a and b to x and y for display, yet the export still shows a and b.
    EXPECT_EQ(exported({{"ab", "ba"}}, testdata::charsetConfig("ab", "xy", "ab"), true),
              "ab|ba\n");
}

TEST_F(DelimitedTest, StopsAtABadRecordAfterTheGoodOnes) {
    ::testing::internal::CaptureStdout();
    testdata::openRecords(db, dir.file("words.wb"), {{"good", "one"}, {"bad", "t\x02"}});
    EXPECT_THROW(db.delimited(), int);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, 9), "good|one\n");
    EXPECT_NE(out.find("Invalid character '\x02' (2) in target[1]"), std::string::npos);
}

}  // namespace
