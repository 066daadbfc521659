/*
 * Tests RecordScan against file::read on record files written in a temporary directory. Every
 * record that next() gives must match what db.read gives for it, and each run must be the file's
 * own bytes with no bad record among them. A bad or missing record must be reported through read,
 * which prints a message on stdout and throws an int. The tests capture that output and expect the
 * throw.
 */
#include "database/record_scan.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "database/testing/record_file.h"

namespace {

using testdata::Record;
using testdata::TempDir;

// Each test writes its records to words.wb in its own temporary directory and opens db on that
// file.
class RecordScanTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("words.wb");
    file db;
};

TEST_F(RecordScanTest, GivesEveryRecordAsReadWouldAcrossBlocks) {
    // From record 3 on, so that no block starts at a page of the file.
    constexpr int32_t first = 3;
    constexpr int32_t block = RecordScan::kBlockRecords;
    std::vector<Record> records;
    // Sources come in pairs (i / 2), so about every other record repeats the source before it.
    for (int i = 0; i < 2 * block + 500; ++i)
        records.push_back({"w" + std::to_string(i / 2), "t" + std::to_string(i)});
    // Both fields filling their whole width.
    records[7] = {std::string(31, 'a'), std::string(53, 'b')};
    records[1500] = {"  lead  ", "trail \t"};  // a tab outside the charset, cut off
    // Block size kBlockRecords from record 3: this is the first read block's last record, with
    // bytes after each NUL that no text holds. The next record, both fields empty, starts the
    // second block.
    records[first + block - 1] = {std::string("cut\0\x01", 5), std::string("x\0\t\x02", 4)};
    records[first + block] = {"", ""};
    testdata::openRecords(db, path, records);

    std::string_view source, target;
    std::string expectedSource, expectedTarget, previousSource;
    int32_t count = 0, repeats = 0, expectedRepeats = 0;
    for (RecordScan scan(db, first); scan.next(source, target); ++count) {
        ASSERT_EQ(scan.index(), first + count);
        db.read(scan.index(), expectedSource, expectedTarget);
        ASSERT_EQ(source, expectedSource) << scan.index();
        ASSERT_EQ(target, expectedTarget) << scan.index();
        // A repeat is never claimed wrongly, and missed at most where a block starts.
        const bool same = count > 0 && records[scan.index()].source == records[scan.index() - 1].source;
        ASSERT_TRUE(same || !scan.sourceRepeats()) << scan.index();
        expectedRepeats += same;
        repeats += scan.sourceRepeats();
    }
    // Every record from first on: 2 * block + 500 - 3.
    EXPECT_EQ(count, 2 * block + 497);
    // A file read in blocks starts new blocks at records 3 + block and 3 + 2 * block, and each
    // start can miss one repeat. A mapped file is one block.
    EXPECT_GE(repeats, expectedRepeats - 2);
}

// Runs and single records taken in turn give every record once, in order:
// a run only of records read takes whole, the others one at a time, the bad
// one reported where it lies.
TEST_F(RecordScanTest, RunsLeaveRecordsWithStrangeBytesToNext) {
    std::vector<Record> records;
    for (int i = 0; i < RecordScan::kBlockRecords + 300; ++i) records.push_back({"w" + std::to_string(i), "t"});
    records[5].target = "tab at the end\t";       // cut off by read: fine, but not a clean run
    records[6].source = std::string("x\0\x01", 3);  // a stranger after the NUL
    records[RecordScan::kBlockRecords + 10].target = "t\x02";
    testdata::openRecords(db, path, records);
    // The file's bytes as encoded, to compare with each run in place.
    const std::string bytes = [&] {
        std::string all;
        for (const Record& r : records) all += testdata::encodeRecord(r);
        return all;
    }();

    RecordScan scan(db, 0);
    RecordRun run;
    std::string_view source, target;
    std::string expectedSource, expectedTarget;
    int32_t nextRecord = 0, runs = 0;
    ::testing::internal::CaptureStdout();
    // The loop has no exit of its own: it ends when read throws its int for the bad record at
    // kBlockRecords + 10.
    try {
        for (;;) {
            if (scan.nextRun(48, run)) {
                ASSERT_EQ(run.first, nextRecord);
                ASSERT_LE(run.count, 48);
                ASSERT_EQ(std::string_view(run.records, run.count * kRecordSize),
                          std::string_view(bytes).substr(run.first * kRecordSize, run.count * kRecordSize));
                // No run may hold record 5 (a tab that read cuts off) or record 6 (a stranger
                // after its NUL). The run from 0 that holds them is sent back one record at a
                // time.
                ASSERT_TRUE(run.first > 6 || run.first + run.count <= 5) << run.first;
                nextRecord += run.count;
                ++runs;
            } else {
                // Records taken singly must match read, including 5 and 6, which read accepts.
                ASSERT_TRUE(scan.next(source, target));
                ASSERT_EQ(scan.index(), nextRecord++);
                db.read(scan.index(), expectedSource, expectedTarget);
                ASSERT_EQ(source, expectedSource);
                ASSERT_EQ(target, expectedTarget);
            }
        }
    } catch (int) {
    }
    // The output starts with the report of the bad target's byte at index 1.
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("Invalid character '\x02' (2) in target[1]", 0), 0u);
    // next() threw before nextRecord++, so this counts just the records before the bad one.
    EXPECT_EQ(nextRecord, RecordScan::kBlockRecords + 10);  // the records before the bad one
    // Runs of 48 cover nearly every record from 48 up to the bad one; at most one or two are
    // missed.
    EXPECT_GT(runs, RecordScan::kBlockRecords / 48 - 2);
}

TEST_F(RecordScanTest, ReportsABadRecordInALaterBlockAfterTheGoodOnes) {
    // Every source is "same", so sources are taken as repeats and only targets are tested. The bad
    // target past the first block must still be caught.
    std::vector<Record> records(RecordScan::kBlockRecords + 10, Record{"same", "word"});
    records[RecordScan::kBlockRecords + 5].target = "t\x02";
    testdata::openRecords(db, path, records);
    RecordScan scan(db, 0);
    std::string_view source, target;
    for (int32_t i = 0; i < RecordScan::kBlockRecords + 5; ++i) ASSERT_TRUE(scan.next(source, target));
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(scan.next(source, target), int);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("Invalid character '\x02' (2) in target[1]", 0), 0u);
}

TEST_F(RecordScanTest, HandsABadRecordToReadAfterTheGoodOnes) {
    testdata::openRecords(db, path, {{"good", "one"}, {"bad", "t\x02"}, {"never", "reached"}});
    // The marker that beforeReport writes must come before read's report.
    RecordScan scan(db, 0, [] { std::fputs("gathered|", stdout); });
    std::string_view source, target;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(scan.next(source, target));
    EXPECT_EQ(source, "good");
    EXPECT_THROW(scan.next(source, target), int);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind(
                  "gathered|Invalid character '\x02' (2) in target[1]", 0),
              0u);
}

TEST_F(RecordScanTest, RawGivesTheBytesTheCharsetDoesNotKnow) {
    // The trailing spaces and the trailing tab are cut off. The other bytes stay, untested.
    testdata::openRecords(db, path, {{"ok", "fine"}, {"b\xE9t  ", "t\x02\t"}});
    RecordScan scan(db, 0);
    std::string_view source, target;
    ASSERT_TRUE(scan.nextRaw(source, target));
    ASSERT_TRUE(scan.nextRaw(source, target));
    EXPECT_EQ(source, "b\xE9t");
    EXPECT_EQ(target, "t\x02");
    EXPECT_FALSE(scan.nextRaw(source, target));
}

TEST_F(RecordScanTest, ReportsAFileThatShrankSinceItWasOpened) {
    std::vector<Record> records(1700, Record{"same", "word"});
    testdata::openRecords(db, path, records);
    // Opened with 1700 records, then rewritten with 1600, so db still counts 100 records the file
    // no longer holds.
    testdata::writeRecords(path, std::vector<Record>(1600, Record{"same", "word"}));
    std::string_view source, target;
    {
        RecordScan raw(db, 0);
        for (int i = 0; i < 1600; ++i) ASSERT_TRUE(raw.nextRaw(source, target));
        EXPECT_FALSE(raw.nextRaw(source, target)) << "the raw scan stops where the file ends";
        // nextRaw moved past the missing record before giving false, so index() names it.
        EXPECT_EQ(raw.index(), 1600);
    }
    RecordScan scan(db, 0);
    for (int i = 0; i < 1600; ++i) ASSERT_TRUE(scan.next(source, target));
    ::testing::internal::CaptureStdout();
    // next() hands the missing record to read, which reports it and throws.
    EXPECT_THROW(scan.next(source, target), int);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("Can't read record 1600 ", 0), 0u);
}

}  // namespace
