// Reading dictd databases: the index, the data file plain and gzip-compressed,
// and every way they can be wrong.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "database/testing/record_file.h"
#include "import/dictd_database.h"
#include "import/import_error.h"
#include "import/testing/dictd_fixture.h"

namespace {

using testdata::DictdEntry;
using testdata::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;

// Every entry's text and index line, as the reader passes them on.
std::vector<std::pair<std::string, long>> readAll(const std::string& path) {
    // The headword count is ignored; only text and line are collected.
    DictdDatabase database(locateDictd(path));
    std::vector<std::pair<std::string, long>> seen;
    database.readEntries(
        [&](std::string_view text, long line, size_t) {
            seen.emplace_back(std::string(text), line);
        });
    return seen;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary so compressed bytes arrive unaltered.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The message the import ends with.
template <typename Action>
std::string failure(Action action) {
    // Only ImportError is caught, so any other exception still fails the test. "no error" shows up
    // in the HasSubstr failure when nothing was thrown.
    try {
        action();
    } catch (const ImportError& e) {
        return e.what();
    }
    return "no error";
}

TEST(DictdNumber, ReadsBase64DigitsMostSignificantFirst) {
    // "BA" is 1*64+0 = 64. "LOB" is L 11, O 14, B 1, giving 45056+896+1 = 45953. "BVBC" is
    // 262144+86016+64+2 = 348226.
    const std::vector<std::pair<std::string, uint64_t>> cases = {
        {"A", 0}, {"B", 1}, {"a", 26}, {"0", 52}, {"+", 62}, {"/", 63}, {"BA", 64},
        {"LOB", 11 * 4096 + 14 * 64 + 1}, {"BVBC", 21 * 4096 + 1 * 64 + 2 + 262144}};
    for (const auto& [digits, expected] : cases) {
        uint64_t value = 0;
        EXPECT_TRUE(decodeDictdNumber(digits, value)) << digits;
        EXPECT_EQ(value, expected) << digits;
        // The fixture's encoder must give back the same digits, so the two agree in both
        // directions.
        EXPECT_EQ(testdata::dictdNumber(expected), digits);
    }
    uint64_t value;
    // These are an empty field, a non-digit, a trailing space, and eleven "/" digits that
    // overflow.
    for (const std::string bad : {"", "A-B", "12 ", "///////////"})
        EXPECT_FALSE(decodeDictdNumber(bad, value)) << bad;
}

TEST(DictdIndex, SeparatesWordsFromTheDatabaseDescription) {
    const DictdIndex index = readIndex(
        "00databaseshort\tA\tB\n00-database-utf8\tB\tA\nabc\tC\tD\r\n a b\tE\tF\n", "x.index");
    ASSERT_EQ(index.entries.size(), 2u);
    EXPECT_EQ(index.entries[0].offset, 2u);
    EXPECT_EQ(index.entries[0].length, 3u);
    EXPECT_EQ(index.entries[0].line, 3);
    EXPECT_EQ(index.entries[1].line, 4);
    EXPECT_EQ(index.about.count("short"), 1u);
    EXPECT_EQ(index.about.count("utf8"), 1u);
}

TEST(DictdIndex, BadLinesNameTheFileAndLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"word\tA\n", "x.index:2: expected three tab-separated fields"},
        {"word\tA\tB\tC\n", "x.index:2: expected three tab-separated fields"},
        {"\n", "x.index:2: expected three tab-separated fields"},
        {"word A B\n", "x.index:2: expected three tab-separated fields"},
        {"word\t1.5\tB\n", "x.index:2: the offset \"1.5\" is not a number in dictd's base64"},
        {"word\tA\t\n", "x.index:2: the length \"\" is not a number"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_THAT(failure([&] { readIndex("good\tA\tB\n" + line, "x.index"); }),
                    HasSubstr(message))
            << line;
    }
}

TEST(DictdDatabase, ReadsPlainAndCompressedDataAlike) {
    TempDir dir;
    const std::vector<DictdEntry> entries = {{{"b"}, "b /b/\nbee\n"}, {{"a"}, "a /a/\nay\n"}};
    // Both the plain .dict and the .dict.dz forms are checked, each located by the bare base and
    // by the .index name.
    for (const bool compressed : {false, true}) {
        const std::string base =
            testdata::writeDictd(dir.path(), compressed ? "gz" : "plain", entries,
                                 {.compressed = compressed});
        for (const std::string& name : {base, base + ".index"}) {
            DictdDatabase database(locateDictd(name));
            EXPECT_EQ(database.files().name, compressed ? "gz" : "plain");
            EXPECT_EQ(database.entryCount(), 2u);
            std::vector<std::string> texts;
            database.readEntries(
                [&](std::string_view text, long, size_t) { texts.emplace_back(text); });
            // In the order of the data file, whatever the index order.
            EXPECT_THAT(texts, ElementsAre("b /b/\nbee\n", "a /a/\nay\n"));
            // The description is the first line of the short entry the fixture writes.
            EXPECT_EQ(database.description(), "Test FreeDict Dictionary ver. 0.1");
        }
    }
}

TEST(DictdDatabase, AnEntryReachedFromSeveralHeadwordsIsReadOnceWithTheirNumber) {
    TempDir dir;
    const std::string base = testdata::writeDictd(
        dir.path(), "d", {{{"ampere", "a"}, "Ampere /ˈampərə/ (A /ˈɑː/)\nampere\n"}});
    EXPECT_THAT(readAll(base), ElementsAre(std::make_pair(
                                   std::string("Ampere /ˈampərə/ (A /ˈɑː/)\nampere\n"), 3L)));
    DictdDatabase database(locateDictd(base));
    std::vector<size_t> headwords;
    database.readEntries([&](std::string_view, long, size_t count) { headwords.push_back(count); });
    EXPECT_THAT(headwords, ElementsAre(2u));
}

TEST(DictdDatabase, TextWithoutTheUtf8MarkIsLatin1) {
    TempDir dir;
    // Without the utf8 mark, each 0xE9 byte becomes two UTF-8 bytes on the way out.
    const std::string base = testdata::writeDictd(dir.path(), "d", {{{"ete"}, "\xE9t\xE9\n"}},
                                                  {.utf8 = false});
    EXPECT_EQ(readAll(base).at(0).first, "été\n");
}

TEST(DictdDatabase, EntriesFarApartInALargeFileAreAllFound) {
    TempDir dir;
    std::vector<DictdEntry> entries;
    // This is about 1.5 MB of text, checking that every entry arrives and that the last one is
    // intact after the buffer has advanced.
    for (int i = 0; i < 3000; ++i)
        entries.push_back({{"w" + std::to_string(i)},
                           "w" + std::to_string(i) + "\n" + std::string(500, 'x') + "\n"});
    const auto seen = readAll(testdata::writeDictd(dir.path(), "big", entries));
    ASSERT_EQ(seen.size(), entries.size());
    EXPECT_EQ(seen.back().first, entries.back().text);
}

TEST(DictdDatabase, AReaderEndedEarlyStopsTheInflatingThread) {
    // Far more data than the thread inflates ahead, and the first entry bad:
    // the import ends while the thread waits for room, and must not hang.
    TempDir dir;
    // Byte 0xFF is never valid UTF-8, so the first entry throws while about 5 MB remain. Unwinding
    // destroys the DictdData, and the test only passes if that returns.
    std::vector<DictdEntry> entries = {{{"bad"}, "\xFF\n"}};
    for (int i = 0; i < 5000; ++i)
        entries.push_back({{"w" + std::to_string(i)}, std::string(1000, 'x')});
    const std::string base = testdata::writeDictd(dir.path(), "big", entries);
    EXPECT_THAT(failure([&] { readAll(base); }), HasSubstr("is not valid UTF-8"));
}

TEST(DictdDatabase, BadInputNamesTheFileAndLine) {
    TempDir dir;
    const std::string good = testdata::writeDictd(dir.path(), "good", {{{"a"}, "a\nb\n"}});
    const std::string data = good + ".dict.dz";
    // A copy of the path for the case lambdas, which capture by reference.
    const std::string dir_ = dir.path();

    struct Case {
        const char* what;
        // Each case writes its files when called and returns the base to import.
        std::function<std::string()> write;  // returns the path to import
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no index", [&] { return dir_ + "/none"; },
         dir_ + "/none.index: not found (a dictd database is NAME.index with"},
        {"no data",
         [&] {
             // The index exists but neither data file does.
             testdata::writeBytes(dir_ + "/nodata.index", "a\tA\tB\n");
             return dir_ + "/nodata";
         },
         dir_ + "/nodata.dict.dz: not found, nor " + dir_ + "/nodata.dict"},
        {"control characters in a field",
         [&] {
             testdata::writeBytes(dir_ + "/bell.dict", "a\nb\n");
             // The expected message shows the field's control bytes as \x escapes.
             testdata::writeBytes(dir_ + "/bell.index", "a\tA\x1b[2J\a\tB\n");
             return dir_ + "/bell";
         },
         dir_ + "/bell.index:1: the offset \"A\\x1B[2J\\x07\" is not a number"},
        {"no entries",
         [&] {
             // With no entries, the fixture leaves no word entries in the index.
             testdata::writeDictd(dir_, "empty", {});
             return dir_ + "/empty";
         },
         dir_ + "/empty.index: holds no entries"},
        {"offset past the end",
         [&] {
             testdata::writeBytes(dir_ + "/past.dict", "a\nb\n");
             // Offset BA is 64 in a 4-byte plain file, whose known size lets the constructor
             // refuse it before reading.
             testdata::writeBytes(dir_ + "/past.index", "a\tA\tB\nz\tBA\tC\n");
             return dir_ + "/past";
         },
         dir_ + "/past.index:2: the entry (offset 64, length 2) lies past the end of " + dir_ +
             "/past.dict (4 bytes)"},
        {"length past the end",
         [&] {
             testdata::writeBytes(dir_ + "/long.dict", "a\nb\n");
             // Length F is 5 against a 4-byte file.
             testdata::writeBytes(dir_ + "/long.index", "a\tA\tF\n");
             return dir_ + "/long";
         },
         dir_ + "/long.index:1: the entry (offset 0, length 5) lies past the end"},
        {"corrupt gzip",
         [&] {
             std::string bytes = fileBytes(data);
             // Flips bits in a byte in the middle of the compressed stream.
             bytes[bytes.size() / 2] ^= 0x55;
             testdata::writeBytes(dir_ + "/corrupt.dict.dz", bytes);
             std::filesystem::copy_file(good + ".index", dir_ + "/corrupt.index");
             return dir_ + "/corrupt";
         },
         dir_ + "/corrupt.dict.dz: is damaged"},
        {"truncated gzip",
         [&] {
             const std::string bytes = fileBytes(data);
             // Cutting 12 bytes removes gzip's 8-byte trailer of CRC-32 and size, plus some
             // compressed data.
             testdata::writeBytes(dir_ + "/cut.dict.dz", bytes.substr(0, bytes.size() - 12));
             std::filesystem::copy_file(good + ".index", dir_ + "/cut.index");
             return dir_ + "/cut";
         },
         dir_ + "/cut.dict.dz: is damaged"},
        {"not gzip",
         [&] {
             // Plain text under the compressed name.
             testdata::writeBytes(dir_ + "/plain.dict.dz", "00databaseutf8\na\nb\n");
             testdata::writeBytes(dir_ + "/plain.index", "a\tA\tB\n");
             return dir_ + "/plain";
         },
         dir_ + "/plain.dict.dz: is not gzip-compressed"},
        {"not UTF-8",
         [&] {
             testdata::writeDictd(dir_, "latin", {{{"ete"}, "\xE9t\xE9\n"}});
             return dir_ + "/latin";
         },
         dir_ + "/latin.index:3: the entry's text in " + dir_ +
             "/latin.dict.dz is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        const std::string path = c.write();
        // Each message is matched as a substring of the full error text.
        EXPECT_THAT(failure([&] { readAll(path); }), HasSubstr(c.message)) << c.what;
    }
}

}  // namespace
