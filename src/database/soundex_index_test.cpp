/*
 * Checks the sound-code index that create_soundex writes beside a dictionary file by comparing its
 * bytes with layouts built from the helpers below. The layout is 26 four-byte big-endian letter
 * slots (104 bytes), then one 8-byte entry per record. Each entry holds the record's
 * four-character code and the index of the next record with that code, where 0 ends the chain.
 * Each test builds records in a temporary directory, runs the build with stderr captured and reads
 * the index back. Searches and read_soundex then run on built or damaged indexes, and each kind of
 * damage must end the process with code 255 and a message naming it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/file.h"
#include "database/record_scan.h"
#include "database/testing/record_file.h"

namespace {

using testdata::Record;
using testdata::TempDir;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using Words = std::vector<std::string>;

// Reads the whole file as raw bytes, with no newline translation, into one string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Four bytes, most significant first: be(258) gives 00 00 01 02.
std::string be(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// Letter slots, all 0 but the given ones.
std::string slots(std::initializer_list<std::pair<char, uint32_t>> set = {}) {
    // 26 letters of 4 bytes each; a letter's slot starts at 4 * (letter - 'A'), so R's is at 68.
    std::string bytes(104, '\0');
    for (auto [letter, index] : set) bytes.replace(4 * (letter - 'A'), 4, be(index));
    return bytes;
}

// One index entry: the four-character code, then the big-endian index of the next record sharing
// it.
std::string entry(const std::string& code, uint32_t next) { return code + be(next); }

class SoundexIndexTest : public ::testing::Test {
protected:
    // Builds the index quietly and returns its bytes.
    std::string build(const Words& words, CConfig config = {}, bool translate = false) {
        std::vector<Record> records;
        // Every record gets the same target, so only the sources decide the codes.
        for (const std::string& w : words) records.push_back({w, "t"});
        testdata::openRecords(db, dataPath, records, config, translate);
        ::testing::internal::CaptureStderr();
        // Progress output is captured and dropped so it stays out of the test log.
        db.create_soundex();
        ::testing::internal::GetCapturedStderr();
        return readBytes(indexPath);
    }

    // Overwrites bytes of the built index, as a damaged file would hold them.
    void damage(long offset, const std::string& bytes) {
        std::string index = readBytes(indexPath);
        // The file keeps its length when the new bytes fall inside it; only the bytes at offset
        // change.
        index.replace(offset, bytes.size(), bytes);
        testdata::writeBytes(indexPath, index);
    }

    TempDir dir;
    std::string dataPath = dir.file("words.wb");
    std::string indexPath = dir.file("words.sdx");
    // Opened on dataPath by build; create_soundex writes indexPath beside it.
    file db;
};

// A varied dictionary (accented letters, phrases, full fields, runs of one
// word) indexed as the earlier, record-by-record build indexed it: the
// checked-in indexes are that build's output (testdata/varied/README).
TEST_F(SoundexIndexTest, AVariedDictionaryIsIndexedAsBefore) {
    // The checked-in fixtures are found through the source directory that the test runner puts in
    // the environment.
    const char* sources = std::getenv("LEXARO_SOURCE_DIR");
    ASSERT_NE(sources, nullptr) << "run through ctest, which names the source directory";
    const std::string fixture = std::string(sources) + "/src/database/testdata/varied/";
    CConfig config;
    ASSERT_TRUE(config.LoadQuietly(fixture + "bench.ini"));
    // Both fixture dictionaries use one configuration, and each index must match its stored copy
    // byte for byte.
    for (const char* name : {"bench", "bench-back"}) {
        SCOPED_TRACE(name);
        testdata::writeBytes(dataPath, readBytes(fixture + name + ".wb"));
        file database;
        database.open(dataPath, config, "source charset", false, false);
        ::testing::internal::CaptureStderr();
        database.create_soundex();
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(readBytes(indexPath) == readBytes(fixture + name + ".sdx"));
    }
}

// With no records only the 104 slot bytes are written, all zero.
TEST_F(SoundexIndexTest, AnEmptyFileGivesOnlyEmptySlots) { EXPECT_EQ(build({}), slots()); }

TEST_F(SoundexIndexTest, ChainsRecordsOfOneCodeAndMarksEachLettersFirst) {
    // Apple is record 0, so A's slot holds 0 just like an unused slot; R's first record is 1, and
    // Robert (1) links to Rupert (3), passing over Rubin's different code.
    EXPECT_EQ(build({"Apple", "Robert", "Rubin", "Rupert"}),
              slots({{'R', 1}}) + entry("A140", 0) + entry("R163", 3) + entry("R150", 0) +
                  entry("R163", 0));
    // Here R's first record is 0, so its slot reads the same as an empty one.
    EXPECT_EQ(build({"Robert", "Rubin", "Rupert"}),
              slots() + entry("R163", 2) + entry("R150", 0) + entry("R163", 0));
}

// The blank code is four spaces; records 0, 2 and 3 form one chain that no slot points to.
TEST_F(SoundexIndexTest, WordsWithoutALeadingLetterShareTheBlankCodeAndNoSlot) {
    // Digits sort after letters in the default charset; "" has no letter either.
    EXPECT_EQ(build({"", "Bob", "1st", "2nd"}),
              slots({{'B', 1}}) + entry("    ", 2) + entry("B100", 0) + entry("    ", 3) +
                  entry("    ", 0));
}

TEST_F(SoundexIndexTest, StoresIndicesBigEndianAcrossLongChains) {
    // Record 0 links over more entries than are kept unwritten in memory.
    Words words{"Ba"};
    words.insert(words.end(), 9000, "Bab");
    words.push_back("Bba");
    const std::string index = build(words);
    // 104 slot bytes plus 8 per record, 9002 records here.
    ASSERT_EQ(index.size(), 104u + 8u * words.size());
    // Ba and Bba both code B000 because the repeated b adds no digit, so entry 0 links straight to
    // 9001 past all the Bab records.
    EXPECT_EQ(index.substr(104, 8), entry("B000", 9001));
    EXPECT_EQ(index.substr(104 + 8 * 257, 8), entry("B100", 258));  // 00 00 01 02
    EXPECT_EQ(index.substr(104 + 8 * 9000, 8), entry("B100", 0));
    // B's slot holds record 0, so it is four zero bytes.
    EXPECT_EQ(index.substr(4, 4), be(0));
}

// b9b codes B100 because the folded 9 separates the two b's, while bb collapses to B000.
TEST_F(SoundexIndexTest, CodesEachByteAsTheCharsetTrivializesIt) {
    // 9 folds onto A in the default charset, anywhere in a word.
    EXPECT_EQ(build({"9pple", "b9b", "bb"}),
              slots({{'B', 1}}) + entry("A140", 0) + entry("B100", 0) + entry("B000", 0));
}

TEST_F(SoundexIndexTest, AnnouncesTheIndexAndShowsEveryHundredthWord) {
    std::vector<Record> records(150, Record{"Lee", "t"});
    records[100].source = "Lee2";
    testdata::openRecords(db, dataPath, records);
    ::testing::internal::CaptureStderr();
    db.create_soundex();
    // Records 0 and 100 of the 150 are shown, each followed by 33 spaces and a carriage return;
    // one more padding clears the line at the end.
    const std::string pad = std::string(33, ' ') + "\r";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Creating " + indexPath + "\nLee" + pad + "Lee2" + pad + pad);
}

TEST_F(SoundexIndexTest, ABadRecordEndsTheBuildAfterTheWordsBeforeItAreShown) {
    // Past the first block of records, and past a batch of progress words.
    const size_t bad = RecordScan::kBlockRecords + 150;
    std::vector<Record> records(bad + 10, Record{"Lee", "t"});
    records[bad / 100 * 100].source = "Last";  // the last word shown
    // A control byte in a target makes the scan throw an int, which the child turns into exit code
    // 3.
    records[bad].target = "t\x02";
    testdata::openRecords(db, dataPath, records);
    // Both streams into one, unbuffered, to see what comes first.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            try {
                db.create_soundex();
            } catch (int) {
                // _Exit does not flush stdio; stdout was made unbuffered above, so the words
                // already shown are in the output.
                std::_Exit(3);
            }
        },
        ExitedWithCode(3),
        HasSubstr("Last" + std::string(33, ' ') + "\rInvalid character '\x02' (2) in target[1]"));
    // A failed build leaves no index file behind.
    EXPECT_FALSE(std::filesystem::exists(indexPath));
}

TEST_F(SoundexIndexTest, BuildsTheIndexOfEveryUserDatabaseDownTheChain) {
    auto* user = new file;
    testdata::openRecords(*user, dir.file("user.wb"), {{"Smith", "t"}});
    // build opens db and writes its index once; create_soundex then runs again with the user
    // database chained behind it.
    build({"Robert"});
    db.setSlave(user);
    ::testing::internal::CaptureStderr();
    db.create_soundex();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const size_t mainAt = err.find("Creating " + indexPath + "\n");
    const size_t userAt = err.find("Creating " + dir.file("user.sdx") + "\n");
    ASSERT_NE(userAt, std::string::npos) << err;
    // The main index is announced before the user database's.
    EXPECT_LT(mainAt, userAt);
    EXPECT_EQ(readBytes(dir.file("user.sdx")), slots() + entry("S530", 0));
}

TEST_F(SoundexIndexTest, ANameWithoutADotGetsTheExtensionAppended) {
    testdata::openRecords(db, dir.file("words"), {{"Lee", "t"}});
    ::testing::internal::CaptureStderr();
    db.create_soundex();
    ::testing::internal::GetCapturedStderr();
    // One record: 104 slot bytes plus one 8-byte entry.
    EXPECT_EQ(readBytes(dir.file("words.sdx")).size(), 112u);
}

TEST_F(SoundexIndexTest, AnIndexThatCannotBeCreatedEndsTheProgram) {
    testdata::openRecords(db, dataPath, {{"Lee", "t"}});
    // A directory at the index path makes opening the index for writing fail.
    std::filesystem::create_directory(indexPath);
    EXPECT_EXIT(db.create_soundex(), ExitedWithCode(255), HasSubstr("fopen: "));
}

TEST_F(SoundexIndexTest, SearchFollowsTheChainInRecordOrder) {
    build({"Robert", "Rubin", "Rupert"});
    EXPECT_EQ(db.search_soundex("R163"), (Words{"Robert", "Rupert"}));
    EXPECT_EQ(db.search_soundex("R150"), (Words{"Rubin"}));
    // A code no record has under a used letter, and a letter with no records, both find nothing.
    EXPECT_EQ(db.search_soundex("R200"), Words{});
    EXPECT_EQ(db.search_soundex("S530"), Words{});
}

TEST_F(SoundexIndexTest, SearchShowsWordsInDisplayForm) {
    build({"rab", "rob"}, testdata::charsetConfig("abort", "ABORT", "abort"), true);
    EXPECT_EQ(db.search_soundex("R100"), (Words{"RAB", "ROB"}));
}

TEST_F(SoundexIndexTest, SearchStopsOnceWordsPassTheCodesLetter) {
    // "9pple" codes as Apple (9 folds onto A in the default charset) but
    // sorts after the B words, so the scan never reaches it.
    build({"Abe", "Bob", "9pple"});
    EXPECT_EQ(db.search_soundex("A140"), Words{});
    EXPECT_EQ(db.search_soundex("B100"), (Words{"Bob"}));
}

TEST_F(SoundexIndexTest, SearchWithoutAnIndexFindsNothing) {
    testdata::openRecords(db, dataPath, {{"Robert", "t"}});
    // create_soundex never ran, so there is no index file to read.
    EXPECT_EQ(db.search_soundex("R163"), Words{});
}

TEST_F(SoundexIndexTest, ReadSoundexGivesTheCodeAndTheNextIndex) {
    build({"1st", "Robert", "Rupert"});
    FILE* index = std::fopen(indexPath.c_str(), "rb");
    ASSERT_NE(index, nullptr);
    std::string code;
    // Record 1, Robert, links to 2, Rupert.
    EXPECT_EQ(db.read_soundex(index, 1, code), 2);
    EXPECT_EQ(code, "R163");
    EXPECT_EQ(db.read_soundex(index, 0, code), 0);
    // Record 0, 1st, has the blank code, which this test expects back as an empty string, and it
    // ends its chain.
    EXPECT_EQ(code, "");
    std::fclose(index);
}

// One corrupted index: a name for the test, the byte offset to overwrite, the replacement bytes,
// and the text expected after "invalid: ".
struct Damage {
    const char* what;
    long offset;
    std::string bytes;
    const char* message;
};

class DamagedIndexTest : public SoundexIndexTest, public ::testing::WithParamInterface<Damage> {};

// Robert, Rubin, Rupert: entry 0 (R163) links to 2, entry 2 ends the chain.
TEST_P(DamagedIndexTest, IsReportedNeverFollowed) {
    build({"Robert", "Rubin", "Rupert"});
    // Entry i's link is at 104 + 8i + 4, so entry 0's is at 108 and entry 2's at 124; R's slot is
    // at 68.
    damage(GetParam().offset, GetParam().bytes);
    EXPECT_EXIT(db.search_soundex("R163"), ExitedWithCode(255),
                HasSubstr(std::string("Soundex file ") + indexPath + " invalid: " +
                          GetParam().message));
}

// 0xffffffff is reported as -1 and 0x80000000 as -2147483648, so links and slots are read as
// signed 32-bit values.
INSTANTIATE_TEST_SUITE_P(
    Links, DamagedIndexTest,
    ::testing::Values(
        Damage{"another code", 108, be(1), "0 is R163, points to 1 which is R150"},
        Damage{"a loop", 124, be(2), "2 is R163, points to 2 which is not after it"},
        Damage{"a backward link", 124, be(1), "2 is R163, points to 1 which is not after it"},
        Damage{"a negative link", 108, be(0xffffffff),
               "0 is R163, points to -1 which is not after it"},
        Damage{"a link past the end", 108, be(3),
               "0 is R163, points to 3 which is past the last record"},
        Damage{"a negative slot", 68, be(0x80000000), "the slot of R points to -2147483648"},
        Damage{"a slot past the end", 68, be(7), "the slot of R points to 7"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so spaces and hyphens become
        // underscores.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ' || c == '-') c = '_';
        return name;
    });

TEST_F(SoundexIndexTest, AShortIndexIsReportedBroken) {
    build({"Robert", "Rubin", "Rupert"});
    // Cut after entry 1, so following entry 0's link to 2 runs past the end.
    testdata::writeBytes(indexPath, readBytes(indexPath).substr(0, 104 + 8 * 2));
    EXPECT_EXIT(db.search_soundex("R163"), ExitedWithCode(255),
                HasSubstr("Soundex file " + indexPath + " invalid: entry 2 is missing"));
    // 50 bytes cannot hold even the 104 slot bytes.
    testdata::writeBytes(indexPath, std::string(50, '\0'));
    EXPECT_EXIT(db.search_soundex("R163"), ExitedWithCode(255),
                HasSubstr("Soundex file " + indexPath + " invalid: it is shorter"));
}

}  // namespace
