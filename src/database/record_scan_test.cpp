#include "database/record_scan.h"

#include <gtest/gtest.h>

#include "database/testing/record_file.h"

namespace {

using testdata::Record;
using testdata::TempDir;

class RecordScanTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("words.wb");
    file db;
};

TEST_F(RecordScanTest, GivesEveryRecordAsReadWouldAcrossBlocks) {
    std::vector<Record> records;
    for (int i = 0; i < 2500; ++i)
        records.push_back({"w" + std::to_string(i), "t" + std::to_string(i)});
    records[7] = {std::string(31, 'a'), std::string(53, 'b')};
    records[1500] = {"  lead  ", "trail \t"};
    testdata::openRecords(db, path, records);

    std::string source, target, expectedSource, expectedTarget;
    int32_t count = 0;
    for (RecordScan scan(db, 3); scan.next(source, target); ++count) {
        ASSERT_EQ(scan.index(), 3 + count);
        db.read(scan.index(), expectedSource, expectedTarget);
        ASSERT_EQ(source, expectedSource) << scan.index();
        ASSERT_EQ(target, expectedTarget) << scan.index();
    }
    EXPECT_EQ(count, 2497);
}

TEST_F(RecordScanTest, HandsABadRecordToReadAfterTheGoodOnes) {
    testdata::openRecords(db, path, {{"good", "one"}, {"bad", "t\x02"}, {"never", "reached"}});
    RecordScan scan(db, 0);
    std::string source, target;
    ASSERT_TRUE(scan.next(source, target));
    EXPECT_EQ(source, "good");
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(scan.next(source, target), int);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind(
                  "Invalid character '\x02' (2) in target[1]", 0),
              0u);
}

TEST_F(RecordScanTest, ReportsAFileThatShrankSinceItWasOpened) {
    std::vector<Record> records(1500, Record{"same", "word"});
    testdata::openRecords(db, path, records);
    testdata::writeRecords(path, std::vector<Record>(1200, Record{"same", "word"}));
    RecordScan scan(db, 0);
    std::string source, target;
    for (int i = 0; i < 1200; ++i) ASSERT_TRUE(scan.next(source, target));
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(scan.next(source, target), int);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("Can't read record 1200 ", 0), 0u);
}

}  // namespace
