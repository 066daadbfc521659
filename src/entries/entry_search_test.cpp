/*
 * Checks searchWithEntries against a record database with a user database attached and an entry
 * file in which records share an entry, name damaged bytes or have their own. The fixture builds
 * all three before each test; one table of cases then looks each word up with each way of
 * answering and compares whether it was found, the joined translations and the headwords of the
 * entries returned.
 */
#include "entries/entry_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "database/testing/record_file.h"
#include "entries/entry_codec.h"

namespace {

Entry entry(const std::string& headword, const std::string& translation) {
    Entry made{.headword = headword};
    made.senses.push_back(EntrySense{.translations = {translation}});
    return made;
}

// "beta" is two records of one entry, "cut" a record whose entry is damaged,
// "gamma" a record with its own entry; the user database holds "beta" too,
// and "delta", which has no entry.
class SearchWithEntries : public ::testing::Test {
protected:
    void SetUp() override {
        // Four records, in this order: two for "beta", then "cut" and "gamma".
        testdata::openRecords(*records, dir.file("a-b.wb"),
                              {{"beta", "b1"}, {"beta", "b2"}, {"cut", "c1"}, {"gamma", "g1"}});
        auto* user = new file;
        testdata::openRecords(*user, dir.file("a-b-user.wb"), {{"beta", "u1"}, {"delta", "d1"}});
        records->setSlave(user);
        // The middle entry is bytes readEntry refuses as an unknown tag, so the "cut" record has
        // no entry to show.
        const std::vector<std::string> entries{encodeEntry(entry("beta", "B")), "Z\x01x",
                                               encodeEntry(entry("gamma", "G"))};
        // Records 0 and 1 (both "beta") name entry 0, "cut" names the damaged entry 1 and "gamma"
        // entry 2.
        writeEntryFile(dir.file("a-b.entries"), {0, 0, 1, 2}, entries);
        std::string problem;
        entryFile.emplace(*EntryFile::open(dir.file("a-b.entries"), problem));
    }

    testdata::TempDir dir;
    std::unique_ptr<file> records = std::make_unique<file>();
    std::optional<EntryFile> entryFile;
};

TEST_F(SearchWithEntries, AnswersWithWhatIsAskedForAndTheRecordsWhereNoEntryIsFound) {
    struct Case {
        std::string word;
        Answering what;
        bool found;
        std::string translations;
        std::vector<std::string> headwords;
    };
    // "beta" with translations gives "b1, b2" from the records, then ", u1" from the user
    // database; with entries alone the translations stay empty because an entry was found. "cut"
    // and "delta" show the fallback: no entry, so the records answer.
    const Case cases[] = {
        {"beta", Answering::translations, true, "b1, b2, u1", {}},
        {"beta", Answering::translationsAndEntries, true, "b1, b2, u1", {"beta"}},
        {"beta", Answering::entries, true, "", {"beta"}},
        {"gamma", Answering::entries, true, "", {"gamma"}},
        // Entries alone, but none to show: the records answer.
        {"cut", Answering::entries, true, "c1", {}},
        {"delta", Answering::entries, true, "d1", {}},
        {"epsilon", Answering::entries, false, "", {}},
        {"epsilon", Answering::translationsAndEntries, false, "", {}},
    };
    for (const Case& c : cases) {
        const EntryAnswer answer =
            searchWithEntries(*records, *entryFile, c.word, c.word, false, c.what);
        std::vector<std::string> headwords;
        for (const EntryView& view : answer.entries) headwords.emplace_back(view.headword);
        EXPECT_EQ(answer.found, c.found) << c.word;
        EXPECT_EQ(answer.translations, c.translations) << c.word;
        EXPECT_EQ(headwords, c.headwords) << c.word;
    }
}

}  // namespace
