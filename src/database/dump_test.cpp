/*
 * Checks the report of file::dump: the heading with the charset section, and five columns filled
 * column by column. It also covers code order against priority order, an empty charset, and
 * display forms shown only when the database translates.
 */
#include <gtest/gtest.h>

#include "database/file.h"
#include "database/testing/record_file.h"

namespace {

using testdata::TempDir;

class DumpTest : public ::testing::Test {
protected:
    // Opens a database with no records, so only the charset shapes the report, and captures that
    // report.
    std::string dump(const CConfig& config, bool sorted, bool translate = false) {
        testdata::openRecords(db, dir.file("words.wb"), {}, config, translate);
        ::testing::internal::CaptureStdout();
        db.dump(sorted);
        return ::testing::internal::GetCapturedStdout();
    }

    TempDir dir;
    file db;
};

const char kHeading[] = "Charset information for database source charset\n";

// Capitals and small letters share a group, the full stop is skipped, the four
// separators are preset to priority 1.
const CConfig kFolded = testdata::charsetConfig("aAbB.", "", "aabb?");

TEST_F(DumpTest, ListsCharactersInCodeOrderColumnByColumn) {
    // Eight entries fill (8 - 1) / 5 + 1 = 2 rows. Column 0 holds the first two in code order,
    // space and apostrophe, and the fifth column stays empty.
    EXPECT_EQ(dump(kFolded, false),
              std::string(kHeading) +
                  "     ( 32):   1    ,( 44):   1    A( 65):   2    a( 97):   2\n"
                  "    '( 39):   1    -( 45):   1    B( 66):   3    b( 98):   3\n");
}

TEST_F(DumpTest, GroupsCharactersByPriority) {
    // Priority order moves a (97) up beside A in group 2 and pushes B into the fourth column.
    // Within a group, code order holds.
    EXPECT_EQ(dump(kFolded, true),
              std::string(kHeading) +
                  "     ( 32):   1    ,( 44):   1    A( 65):   2    B( 66):   3\n"
                  "    '( 39):   1    -( 45):   1    a( 97):   2    b( 98):   3\n");
}

TEST_F(DumpTest, SeventeenEntriesMakeFourRows) {
    const std::string out =
        dump(testdata::charsetConfig("abcdefghijklm", "", "abcdefghijklm"), false);
    // Four separators and thirteen letters make (17 - 1) / 5 + 1 = 4 rows, so the fifth column
    // holds only m.
    EXPECT_EQ(out, std::string(kHeading) +
                       "     ( 32):   1    a( 97):   2    e(101):   6    i(105):  10    m(109):  14\n"
                       "    '( 39):   1    b( 98):   3    f(102):   7    j(106):  11\n"
                       "    ,( 44):   1    c( 99):   4    g(103):   8    k(107):  12\n"
                       "    -( 45):   1    d(100):   5    h(104):   9    l(108):  13\n");
}

TEST_F(DumpTest, ACharsetWithoutRankedCharactersPrintsAnEmptyLine) {
    // Every character maps like the full stop in kFolded, so none is ranked. With no entries, (0 -
    // 1) / 5 + 1 is still 1 in integer division, so one empty row prints a lone newline.
    EXPECT_EQ(dump(testdata::charsetConfig(", '-", "", "????"), false),
              std::string(kHeading) + "\n");
}

TEST_F(DumpTest, ShowsTheDisplayFormOnlyWhenTranslating) {
    const CConfig config = testdata::charsetConfig("ab", "xy", "ab");
    // Six entries make two rows, with the letters last on their lines; hence the newline in each
    // match.
    const std::string shown = dump(config, false, true);
    EXPECT_NE(shown.find("    x(120):   2\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("    y(121):   3\n"), std::string::npos) << shown;
    const std::string stored = dump(config, false, false);
    EXPECT_NE(stored.find("    a( 97):   2\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("    b( 98):   3\n"), std::string::npos) << stored;
}

}  // namespace
