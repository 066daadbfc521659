/*
 * Drives file against real record files in a temporary directory. The tests cover counting whole
 * records, cutting fields, the printed refusals for bad record numbers, invalid bytes and short
 * reads, untranslated conversion, failures to open that end the program, and the ownership of
 * slave chains. Refusals are observed as a thrown int plus the text captured from standard output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "database/file.h"
#include "database/testing/record_file.h"

namespace {

using testdata::Record;

std::string padded(const std::string& text, size_t width) {
    // This mirrors the %-*s padding of checkRecord's message, so expected reports can be built
    // from the stored fields.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

size_t openDescriptors() {
    // Counts this process's open descriptors. Only differences between two counts are compared.
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(entries), end(entries)));
}

class RecordFile : public ::testing::Test {
protected:
    // Reads record n, expecting it to be refused; returns what was printed.
    std::string refusal(file& database, int32_t n, std::string& source, std::string& target) {
        ::testing::internal::CaptureStdout();
        // A refusing read prints its message and throws an int, which this helper catches.
        EXPECT_THROW(database.read(n, source, target), int);
        return ::testing::internal::GetCapturedStdout();
    }

    testdata::TempDir dir;
    std::string path = dir.file("words.wb");
    file db;
};

TEST_F(RecordFile, CountsWholeRecordsOnly) {
    const Record record{"word", "mot"};
    // An empty file and an 83-byte file hold no whole record. Two records followed by "##" count
    // as 2.
    const std::pair<std::string, int32_t> cases[] = {
        {"", 0},
        {std::string(83, 'a'), 0},
        {testdata::encodeRecord(record) + testdata::encodeRecord(record) + "##", 2},
    };
    for (const auto& [bytes, count] : cases) {
        testdata::writeBytes(path, bytes);
        CConfig defaults;
        // Reopening the same object replaces its previous data file, since open closes first.
        db.open(path, defaults, testdata::kCharsetSection, false, false);
        EXPECT_EQ(db.length(), count) << bytes.size() << " bytes";
    }
    std::string source;
    std::string target;
    // Record 1 is the second whole record; the trailing partial bytes are ignored.
    db.read(1, source, target);
    EXPECT_EQ(source, "word");
    EXPECT_EQ(target, "mot");
}

TEST_F(RecordFile, CutsFieldsAtNulAndTrimsTrailingWhiteSpace) {
    const std::string fullSource(kSourceWidth, 'a');
    const std::string fullTarget(kTargetWidth, 'b');
    struct Case {
        Record stored;
        Record read;
    };
    const Case cases[] = {
        {{fullSource, fullTarget}, {fullSource, fullTarget}},
        {{"word   ", "mot \t\r\n\xff"}, {"word", "mot"}},
        {{"  word", "  mot"}, {"  word", "  mot"}},
        {{std::string("ab\0#x", 5), std::string("cd\0\xe9", 4)}, {"ab", "cd"}},
        {{"", ""}, {"", ""}},
    };
    std::vector<Record> records;
    for (const Case& c : cases) records.push_back(c.stored);
    testdata::openRecords(db, path, records);
    for (int32_t n = 0; n < db.length(); ++n) {
        // The "stale" values show that read replaces the strings outright.
        std::string source = "stale";
        std::string target = "stale";
        db.read(n, source, target);
        EXPECT_EQ(source, cases[n].read.source) << "record " << n;
        EXPECT_EQ(target, cases[n].read.target) << "record " << n;
    }
}

TEST_F(RecordFile, RefusesRecordNumbersOutsideTheFile) {
    testdata::openRecords(db, path, {{"a", "b"}, {"c", "d"}});
    // With two records, -1 and 2 fall just outside the valid range 0 to 1.
    for (const int32_t n : {-1, 2}) {
        std::string source = "untouched";
        std::string target = "untouched";
        EXPECT_EQ(refusal(db, n, source, target),
                  "Invalid record number " + std::to_string(n) + " in reading database.\n");
        EXPECT_EQ(source, "untouched");
        EXPECT_EQ(target, "untouched");
    }
}

TEST_F(RecordFile, ReportsTheFirstInvalidByteOfSourceBeforeTarget) {
    struct Case {
        Record stored;
        std::string where;
    };
    const Case cases[] = {
        {{"ab#d", "ok"}, "'#' (35) in source[2]"},
        {{"word", "good\xe9"}, "'\xe9' (-23) in target[4]"},
        {{"w#", "#t"}, "'#' (35) in source[1]"},
    };
    for (const Case& c : cases) {
        testdata::openRecords(db, path, {c.stored});
        std::string source;
        std::string target;
        EXPECT_EQ(refusal(db, 0, source, target),
                  "Invalid character " + c.where + " for database " + path + ":\n" +
                      padded(c.stored.source, kSourceWidth) + " " +
                      padded(c.stored.target, kTargetWidth) + "\n");
    }
}

TEST_F(RecordFile, InvalidCharGivesThePositionOfTheFirstByteOutsideTheCharset) {
    db.LoadCharSet(kDefaultCharset, kDefaultCharset, kDefaultCharset);
    const std::pair<std::string, int32_t> cases[] = {
        {"", -1}, {"it's a co-op, 9.", -1}, {"ab#", 2}, {"\xe9", 0}, {"a\tb", 1},
    };
    for (const auto& [text, position] : cases) EXPECT_EQ(db.invalidChar(text), position) << text;
}

TEST_F(RecordFile, LeavesTextAloneWhenNotTranslating) {
    testdata::openRecords(db, path, {}, testdata::charsetConfig("ab", "xy", "ab"));
    std::string text = "a#\xe9x";
    // Translation is off, so even bytes outside a charset pass through both ways unchanged.
    db.convert(text);
    EXPECT_EQ(text, "a#\xe9x");
    db.unconvert(text);
    EXPECT_EQ(text, "a#\xe9x");
}

TEST_F(RecordFile, ShortReadNeverHandsOutAnEarlierRecord) {
    // Large enough that the records read are not all in the stream's buffer
    // from before the file shrank.
    std::vector<Record> records;
    for (int i = 0; i < 200; ++i) {
        records.push_back({"w" + std::to_string(i), "t" + std::to_string(i)});
    }
    const int32_t cut = 150;
    // The cases are 150 records plus a 40-byte partial record, and exactly 150 records. Either way
    // record 150 cannot be read whole.
    for (const off_t size : {cut * kRecordSize + 40, cut * kRecordSize}) {
        testdata::openRecords(db, path, records);
        ASSERT_EQ(truncate(path.c_str(), size), 0);
        std::string source;
        std::string target;
        // Reading record 0 first leaves its text in the strings, so the refusal must be seen
        // clearing it.
        db.read(0, source, target);
        ASSERT_EQ(source, "w0");
        EXPECT_EQ(refusal(db, cut, source, target),
                  "Can't read record 150 of database " + path +
                      ": the file is shorter than when it was opened or cannot be read.\n");
        EXPECT_NE(source, "w0");
        EXPECT_NE(target, "t0");
    }
}

TEST_F(RecordFile, ReadingAfterCloseIsRefused) {
    testdata::openRecords(db, path, {{"a", "b"}});
    db.close();
    // Closing twice must be harmless. The read afterwards fails like a short read, because no data
    // file is left.
    db.close();
    std::string source;
    std::string target;
    EXPECT_EQ(refusal(db, 0, source, target),
              "Can't read record 0 of database " + path +
                  ": the file is shorter than when it was opened or cannot be read.\n");
}

TEST_F(RecordFile, DataFileThatCannotBeReadStopsTheProgram) {
    testdata::writeBytes(dir.file("plain"), "");
    std::filesystem::create_directory(dir.file("folder.wb"));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // A pipe named through /proc is not a regular file, so it is refused before it is ever opened.
    const std::string unseekable = "/proc/self/fd/" + std::to_string(pipeEnds[0]);
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing.wb"), "Can't find file " + dir.file("missing.wb") + "\\."},
        {dir.file("folder.wb"), dir.file("folder.wb") + " is a directory, not a regular file"},
        {dir.file("plain/x.wb"),
         "Can't open file " + dir.file("plain/x.wb") + ": Not a directory\\."},
        {unseekable, unseekable + " is not a regular file"},
    };
    for (const auto& [name, message] : cases) {
        CConfig defaults;
        // croak exits with code 255 after its message and "Aborting". The period is escaped
        // because the message is matched as a regular expression.
        EXPECT_EXIT(db.open(name, defaults, testdata::kCharsetSection, false, false),
                    ::testing::ExitedWithCode(255), message + "\nAborting");
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST_F(RecordFile, DestroyingAMasterClosesItsWholeChain) {
    const size_t before = openDescriptors();
    auto* master = new file;
    auto* user = new file;
    auto* more = new file;
    testdata::openRecords(*master, dir.file("master.wb"), {{"a", "b"}});
    testdata::openRecords(*user, dir.file("user.wb"), {{"a", "b"}});
    testdata::openRecords(*more, dir.file("more.wb"), {{"a", "b"}});
    master->setSlave(user);
    user->setSlave(more);
    // Each open database holds one descriptor.
    EXPECT_EQ(openDescriptors(), before + 3);
    // Only the master is deleted; its destructor frees user, which frees more, so every descriptor
    // is released.
    delete master;
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(RecordFile, ReplacingASlaveLeavesTheOldOneToItsOwner) {
    auto* first = new file;
    auto* second = new file;
    EXPECT_EQ(db.getSlave(), nullptr);
    // The second setSlave leaves first alive. second now belongs to db and is freed by db's
    // destructor.
    db.setSlave(first);
    db.setSlave(second);
    EXPECT_EQ(db.getSlave(), second);
    testdata::openRecords(*first, path, {{"a", "b"}});
    EXPECT_EQ(first->length(), 1) << "the replaced slave is still alive";
    // first was never owned by db, so the test frees it itself.
    delete first;
}

}  // namespace
