#include "entries/entry_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "database/testing/record_file.h"
#include "entries/entry_codec.h"
#include "entries/entry_page.h"
#include "entries/testing/entry_copy.h"

namespace {

// Every field filled, in scripts no 8-bit code page holds together.
Entry wholeEntry() {
    Entry entry;
    entry.headword = "house";
    entry.forms = {"housing"};
    entry.pronunciation = "hˈaʊs";
    entry.grammar = "n";
    EntrySense first;
    first.group = "I";
    first.number = "1";
    first.labels = {"[archit.]"};
    first.translations = {"Haus", "Gebäude"};
    first.translationGrammar = {"neut", ""};
    first.definition = "a building where people live\n(law) a dwelling";
    first.examples = {"\"a house of cards\" - ein Kartenhaus"};
    EntrySense second;
    second.group = "II";
    second.grammar = "v";
    second.number = "2";
    second.translations = {"H₂O", "α", "€"};
    second.from = "1";
    entry.senses = {first, second};
    entry.synonyms = {"home"};
    entry.notes = {"also figurative"};
    entry.see = {"household"};
    return entry;
}

TEST(EntryCodec, EveryFieldComesBackWhole) {
    const Entry entry = wholeEntry();
    EXPECT_EQ(copyOfEntry(encodeEntry(entry)), entry);
    Entry bare;
    bare.headword = "x";
    EXPECT_EQ(copyOfEntry(encodeEntry(bare)), bare);
}

TEST(EntryCodec, DamagedBytesAreRefused) {
    const std::string bytes = encodeEntry(wholeEntry());
    EXPECT_FALSE(readEntry(bytes.substr(0, bytes.size() - 1)));  // a field cut short
    EXPECT_FALSE(readEntry("Z\x01x"));                             // an unknown tag
    EXPECT_FALSE(readEntry("N\x01" "1"));                          // a sense field outside a sense
}

TEST(EntryCodec, VarintsRoundTripAcrossByteBoundaries) {
    for (size_t value : {size_t{0}, size_t{127}, size_t{128}, size_t{16383}, size_t{1} << 40}) {
        std::string bytes;
        appendVarint(bytes, value);
        std::string_view rest = bytes;
        EXPECT_EQ(takeVarint(rest), value);
        EXPECT_TRUE(rest.empty());
    }
}

TEST(EntryFile, EachRecordReachesItsEntryAndEntriesAreStoredOnce) {
    testdata::TempDir dir;
    Entry other;
    other.headword = "home";
    const std::vector<std::string> entries{encodeEntry(other), encodeEntry(wholeEntry()),
                                           encodeEntry(Entry{.headword = "unused"})};
    // 35 records, in three blocks of offsets: record 0 and every fourth one
    // after share the entry with id 1, which a later block names again; the
    // others have the entry with id 0; the entry with id 2 is unused.
    std::vector<uint32_t> entryOfRecord(35);
    for (size_t record = 0; record < entryOfRecord.size(); ++record)
        entryOfRecord[record] = record % 4 == 0 ? 1 : 0;
    writeEntryFile(dir.file("f.entries"), entryOfRecord, entries);

    std::string problem;
    std::optional<EntryFile> file = EntryFile::open(dir.file("f.entries"), problem);
    ASSERT_TRUE(file) << problem;
    ASSERT_EQ(file->records(), 35u);
    for (size_t record = 0; record < 35; ++record) {
        EXPECT_EQ(file->offsetOf(record), file->offsetOf(record % 4 == 0 ? 0 : 1)) << record;
        const Entry expected = record % 4 == 0 ? wholeEntry() : other;
        EXPECT_EQ(copyOfEntry(file->entryAt(file->offsetOf(record))->bytes), expected) << record;
    }
    EXPECT_GT(file->bytesRead(), entries[0].size() + entries[1].size());
    // The unused entry takes no room: header, block index, every record's
    // offset and two entries, each after its length.
    std::string stored;
    for (const std::string& entry : {entries[1], entries[0]}) {
        appendVarint(stored, entry.size());
        stored += entry;
    }
    EXPECT_EQ(std::filesystem::file_size(dir.file("f.entries")),
              12 + 4 * (3 + 1) + 35 * 4 + stored.size());
}

// Entries larger than the pieces the writer writes land where the table
// says, whichever block each starts in and whichever piece each crosses.
TEST(EntryFile, LargeEntriesAreWrittenWhereTheTableSays) {
    testdata::TempDir dir;
    std::vector<std::string> entries;
    for (const char* headword : {"first", "second", "third", "fourth"}) {
        Entry entry{.headword = headword};
        entry.notes.assign(3, std::string(400 * 1024, headword[0]));
        entries.push_back(encodeEntry(entry));
    }
    // Four blocks of records: the first names three entries, the second the
    // fourth, the others only entries named before.
    std::vector<uint32_t> entryOfRecord(64);
    for (uint32_t record = 0; record < entryOfRecord.size(); ++record)
        entryOfRecord[record] = record % 3;
    entryOfRecord[0] = 2;
    entryOfRecord[20] = 3;
    writeEntryFile(dir.file("f.entries"), entryOfRecord, entries);

    std::string problem;
    std::optional<EntryFile> file = EntryFile::open(dir.file("f.entries"), problem);
    ASSERT_TRUE(file) << problem;
    for (size_t record = 0; record < entryOfRecord.size(); ++record) {
        const std::optional<EntryView> entry = file->entryAt(file->offsetOf(record));
        ASSERT_TRUE(entry) << record;
        EXPECT_EQ(entry->bytes, entries[entryOfRecord[record]]) << record;
    }
}

TEST(EntryFile, WhatIsNotAnEntryFileIsRefusedWithItsReason) {
    testdata::TempDir dir;
    using namespace std::string_literals;
    testdata::writeBytes(dir.file("bad"), "LXENTRY2\x05\0\0\0"s);  // block index missing
    // The index says the blocks end before the file does.
    testdata::writeBytes(dir.file("cut"), "LXENTRY2\x01\0\0\0\x14\0\0\0\x17\0\0\0\0\0\0\0"s);
    testdata::writeBytes(dir.file("other"), "records, not entries");
    // The first layout: one table of offsets apart from the entries.
    testdata::writeBytes(dir.file("earlier"), "LXENTRY1\x01\0\0\0\x10\0\0\0\x01h"s);
    for (const char* name : {"bad", "cut", "other", "missing", "earlier"}) {
        std::string problem;
        EXPECT_FALSE(EntryFile::open(dir.file(name), problem)) << name;
        EXPECT_NE(problem.find(dir.file(name)), std::string::npos) << problem;
    }
    std::string problem;
    EntryFile::open(dir.file("earlier"), problem);
    EXPECT_NE(problem.find("earlier lexaro-import (import the dictionary again)"),
              std::string::npos)
        << problem;
}

TEST(EntryPage, SetsEveryFieldOnItsLine) {
    const std::vector<std::string> page{
        "house (housing) /hˈaʊs/ <n>",
        " I.",
        "  1. [archit.] Haus <neut>, Gebäude",
        "     a building where people live",
        "     (law) a dwelling",  // a definition over two lines keeps them
        "     \"a house of cards\" - ein Kartenhaus",
        " II.",
        "  2. <v> H₂O, α, €  (sense 1)",
        "  Synonyms: home",
        "  Note: also figurative",
        "  See: household",
    };
    const std::string bytes = encodeEntry(wholeEntry());
    EntryPage set;
    // A page is added to what the buffer holds, which grows for it.
    appendEntryPage(*readEntry(bytes), set);
    appendEntryPage(*readEntry(bytes), set);
    std::vector<std::string> lines;
    for (size_t i = 0; i < set.lines(); ++i) lines.emplace_back(set.line(i));
    std::vector<std::string> expected = page;
    expected.insert(expected.end(), page.begin(), page.end());
    EXPECT_EQ(lines, expected);
}

}  // namespace
