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
    // Records 0 and 2 share the entry with id 1; the entry with id 2 is unused.
    writeEntryFile(dir.file("f.entries"), {1, 0, 1}, entries);

    std::string problem;
    std::optional<EntryFile> file = EntryFile::open(dir.file("f.entries"), problem);
    ASSERT_TRUE(file) << problem;
    ASSERT_EQ(file->records(), 3u);
    EXPECT_EQ(file->offsetOf(0), file->offsetOf(2));
    EXPECT_EQ(copyOfEntry(file->entryAt(file->offsetOf(0))->bytes), wholeEntry());
    EXPECT_EQ(copyOfEntry(file->entryAt(file->offsetOf(1))->bytes), other);
    EXPECT_GT(file->bytesRead(), entries[0].size() + entries[1].size());
    // The unused entry takes no room: header, table and two entries, each
    // after its length.
    std::string stored;
    for (const std::string& entry : {entries[1], entries[0]}) {
        appendVarint(stored, entry.size());
        stored += entry;
    }
    EXPECT_EQ(std::filesystem::file_size(dir.file("f.entries")), 12 + 3 * 4 + stored.size());
}

// Entries larger than the blocks the writer fills land where the table says,
// whichever block each starts in.
TEST(EntryFile, LargeEntriesAreWrittenWhereTheTableSays) {
    testdata::TempDir dir;
    std::vector<std::string> entries;
    for (const char* headword : {"first", "second", "third"}) {
        Entry entry{.headword = headword};
        entry.notes.assign(3, std::string(300 * 1024, headword[0]));
        entries.push_back(encodeEntry(entry));
    }
    const std::vector<uint32_t> entryOfRecord{2, 0, 2, 1, 0};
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
    testdata::writeBytes(dir.file("bad"), "LXENTRY1\x05\0\0\0");  // table missing
    testdata::writeBytes(dir.file("other"), "records, not entries");
    for (const char* name : {"bad", "other", "missing"}) {
        std::string problem;
        EXPECT_FALSE(EntryFile::open(dir.file(name), problem)) << name;
        EXPECT_NE(problem.find(dir.file(name)), std::string::npos) << problem;
    }
}

TEST(EntryPage, SetsEveryFieldOnItsLine) {
    const std::vector<std::string> expected{
        "kept",
        "house (housing) /hˈaʊs/ <n>",
        " I.",
        "  1. [archit.] Haus, Gebäude",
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
    EntryPage page;
    page.text = "kept";  // a page is added to what the buffer holds
    page.lineEnds = {4};
    appendEntryPage(*readEntry(bytes), page);
    std::vector<std::string> lines;
    for (size_t i = 0; i < page.lines(); ++i) lines.emplace_back(page.line(i));
    EXPECT_EQ(lines, expected);
}

}  // namespace
