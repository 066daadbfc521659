/*
 * Tests the record steps on small hand-made entries. fitRecords and sortEntries run against a tiny
 * folding charset, continueLongTranslations gets translations just over the 53-byte field, and
 * writeDataFile is checked by reading its bytes back. Messages are compared as the exact text
 * Report writes after flush.
 */
#include "builder/record_set.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "database/testing/record_file.h"

namespace {

using testdata::Record;
using testdata::TempDir;

// Capitals and small letters fold together, the full stop is skipped.
struct FoldedCharset {
    FoldedCharset() { table.LoadCharSet("AaBbCc.", "AaBbCc.", "aabbcc?"); }
    file table;
};

// Runs fitRecords with a fresh report and returns everything it printed. Entries change in place,
// so a test can check both the messages and the texts.
std::string fitted(std::vector<Entry>& entries) {
    std::ostringstream out;
    Report report(out, "in.txt");
    fitRecords(entries, FoldedCharset().table, "source charset", report);
    report.flush();
    return out.str();
}

TEST(FitRecords, CutsLongTextToItsFieldWithAWarning) {
    // The messages show the widths: 31 for words and 53 for translations. The second entry fits
    // both, so it loses only its trailing blanks and tab, with no warning.
    std::vector<Entry> entries{{std::string(40, 'a'), std::string(50, 'b') + "cccc", 7},
                               {"ab   ", "ba \t", 8}};
    EXPECT_EQ(fitted(entries),
              "in.txt:7: warning: word \"" + std::string(40, 'a') +
                  "\" is 40 bytes long; cut to 31: \"" + std::string(31, 'a') + "\"\n" +
                  "in.txt:7: warning: translation \"" + std::string(50, 'b') +
                  "cccc\" is 54 bytes long; cut to 53: \"" +
                  std::string(50, 'b') + "ccc\"\n");
    EXPECT_EQ(entries[0].word, std::string(31, 'a'));
    EXPECT_EQ(entries[0].translation, std::string(50, 'b') + "ccc");
    EXPECT_EQ(entries[1].word, "ab");
    EXPECT_EQ(entries[1].translation, "ba");
}

TEST(FitRecords, RejectsBytesOutsideTheCharsetAndEmptyWords) {
    // In "abd", d is outside the charset at index 2 (0x64). In "c\xe9", the high byte at index 1
    // is outside it. "  " fits to empty and is reported as an empty word, with no byte error since
    // nothing is left to check.
    std::vector<Entry> entries{{"abd", "ba", 1}, {"ab", "c\xe9", 2}, {"  ", "cab", 3}};
    EXPECT_EQ(fitted(entries),
              "in.txt:1: byte 0x64 at position 2 of the word \"abd\" is not in the charset "
              "[source charset]\n"
              "in.txt:2: byte 0xe9 at position 1 of the translation \"c\xe9\" is not in the "
              "charset [source charset]\n"
              "in.txt:3: empty word\n");
}

TEST(ContinueLongTranslations, GivesEachPartARecordOfTheSameWordAndCountsCutItems) {
    // The whole list is 64 bytes and the first five items come to 48, within 53, so the split
    // falls before "to get hold of". tooLong is one 61-byte item with no comma; cutting it at a
    // word keeps the 30 x's and drops the rest.
    const std::string items = "to take, to seize, to grab, to catch, to capture, to get hold of";
    const std::string tooLong = std::string(30, 'x') + " " + std::string(30, 'y');
    std::vector<Entry> entries{{"take", items, 4}, {"short", "brief", 5}, {"odd", tooLong, 6}};
    std::ostringstream out;
    Report report(out, "in.txt");
    continueLongTranslations(entries, report);
    report.flush();
    EXPECT_EQ(entries, (std::vector<Entry>{{"take", "to take, to seize, to grab, to catch, to capture", 4},
                                           {"take", "to get hold of", 4},
                                           {"short", "brief", 5},
                                           {"odd", std::string(30, 'x'), 6}}));
    EXPECT_EQ(out.str(), "in.txt:6: warning: translation of \"odd\": 1 item(s) longer than 53 "
                         "bytes cut at a word\n");
}

TEST(SortEntries, FollowsTheCollationAndKeepsEqualWordsInOrder) {
    std::vector<Entry> entries{{"c", "1", 1}, {"B.", "2", 2}, {"a", "3", 3},
                               {"b", "4", 4}, {"A", "5", 5},  {"ab", "6", 6}};
    sortEntries(entries, FoldedCharset().table);
    std::string order;
    for (const Entry& e : entries) order += e.translation;
    // Folded, "A" equals "a" and "B." equals "b". The stable sort therefore puts a(3) before A(5)
    // and B.(2) before b(4), and "ab" lands between the two pairs since a sorts before b, giving
    // 356241.
    EXPECT_EQ(order, "356241");
}

TEST(WriteDataFile, WritesNulPaddedRecordsTheReaderGivesBack) {
    TempDir dir;
    const std::string path = dir.file("out.wb");
    const std::vector<Entry> entries{{"cat", "chat", 1},
                                     {std::string(31, 'w'), std::string(53, 't'), 2}};
    ASSERT_TRUE(writeDataFile(path, entries));

    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, testdata::encodeRecord({"cat", "chat"}) +
                         testdata::encodeRecord({std::string(31, 'w'), std::string(53, 't')}));
    // A path in a directory that does not exist cannot be written, so the result is false.
    EXPECT_FALSE(writeDataFile(dir.file("missing/out.wb"), entries));
}

}  // namespace
