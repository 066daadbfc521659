/*
 * Tests entriesOfRun and openDirectionEntries against a small entry file written into a temporary
 * directory. The fixture encodes five entries and maps six records onto them, so one entry is
 * shared by two records. The checks cover how a cut phrase picks and drops records, and how
 * homographs are grouped. They also check when an entry file is refused for a direction.
 */
#include "entries/direction_entries.h"

#include <gtest/gtest.h>

#include "database/testing/record_file.h"
#include "entries/entry_codec.h"

namespace {

Entry entry(const std::string& headword, const std::string& grammar,
            const std::string& translation) {
    Entry made{.headword = headword, .grammar = grammar};
    made.senses.push_back(EntrySense{.translations = {translation}});
    return made;
}

class EntriesOfRun : public ::testing::Test {
protected:
    // Records 0-2 are one run of equal stored words: two long phrases cut to
    // the same key (two records for the first); 3-5 another: the homographs
    // Schloss (two entries, the verb's between them) and schloss.
    void SetUp() override {
        const std::vector<std::string> entries{
            encodeEntry(entry("environmental impact assessment directive", "n", "Richtlinie")),
            encodeEntry(entry("environmental impact assessment procedure", "n", "Verfahren")),
            encodeEntry(entry("Schloss", "n", "castle")),
            encodeEntry(entry("schloss", "v", "closed")),
            encodeEntry(entry("Schloss", "n", "lock")),
        };
        // Records 0 and 1 both point to entry 0 and record 2 to entry 1, so the first run has two
        // entries. Records 3-5 point to entries 2, 3 and 4 in that order, which puts the verb
        // between the two noun entries.
        writeEntryFile(dir.file("e"), {0, 0, 1, 2, 3, 4}, entries);
        std::string problem;
        file.emplace(*EntryFile::open(dir.file("e"), problem));
    }

    testdata::TempDir dir;
    std::optional<EntryFile> file;
};

TEST_F(EntriesOfRun, AWholePhrasePicksItsOwnEntryAmongThoseCutAlike) {
    // Records 0-2 with typedWasCut set. The phrase's mixed case is folded before comparing, so it
    // matches the first headword whole.
    const FoundEntries found =
        entriesOfRun(*file, 0, 3, "Environmental impact assessment DIRECTIVE", true);
    ASSERT_EQ(found.entries.size(), 1u);
    EXPECT_EQ(found.entries[0].headword, "environmental impact assessment directive");
    // Records 0 and 1 share the kept entry's offset, so both stay. Record 2 belongs to the
    // procedure entry and is dropped.
    EXPECT_EQ(found.recordKept, (std::vector<bool>{true, true, false}));
}

TEST_F(EntriesOfRun, APhraseNoEntryHasWholeKeepsThemAll) {
    // The phrase is only a prefix of both headwords, so no entry has it whole. Both entries and
    // all three records are kept, and phraseFoundWhole stays false.
    const FoundEntries found = entriesOfRun(*file, 0, 3, "environmental impact assessment", true);
    EXPECT_EQ(found.entries.size(), 2u);
    EXPECT_EQ(found.recordKept, (std::vector<bool>{true, true, true}));
}

TEST_F(EntriesOfRun, HomographsStayApartToldByTheirGrammar) {
    // Without typedWasCut, keepWholePhrase is not run, and recordKept stays empty.
    const FoundEntries found = entriesOfRun(*file, 3, 3, "schloss", false);
    std::vector<std::string> shown;
    for (const EntryView& entry : found.entries)
        shown.push_back(std::string(entry.grammar) + " " +
                        std::string(*entry.senses.begin()->translations.begin()));
    // A homograph's entries together, where its first one is.
    EXPECT_EQ(shown, (std::vector<std::string>{"n castle", "n lock", "v closed"}));
}

TEST(OpenDirectionEntries, OnlyANamedFileMadeForTheseRecordsIsUsed) {
    testdata::TempDir dir;
    writeEntryFile(dir.file("a-b.entries"), {0, 0}, {encodeEntry(entry("a", "", "b"))});
    CConfig config;
    const std::string ini = dir.file("a-b.ini");
    std::string problem;
    // The configuration names no forward entry file, so nothing is opened and problem is left
    // empty.
    EXPECT_FALSE(openDirectionEntries(config, ini, false, 2, problem));
    EXPECT_EQ(problem, "");  // an old configuration: no entries, nothing wrong

    config["entries"]["forward"] = "a-b.entries";
    EXPECT_TRUE(openDirectionEntries(config, ini, false, 2, problem)) << problem;
    // The file holds two records, so asking for three is refused with a problem.
    EXPECT_FALSE(openDirectionEntries(config, ini, false, 3, problem));
    EXPECT_NE(problem.find("other records"), std::string::npos);
    EXPECT_FALSE(openDirectionEntries(config, ini, true, 2, problem));  // no backward named
}

}  // namespace
