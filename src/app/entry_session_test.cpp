// The entry key of the session: the whole entry of the word found, or of the
// translation a cross look-up found, in a window of UTF-8 text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/session.h"
#include "app/testing/session_keys.h"
#include "database/file.h"
#include "database/testing/record_file.h"
#include "entries/entry_codec.h"
#include "entries/entry_file.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Every entry gets one sense numbered "1" and grammar "n", so each headword appears on its page
// with "<n>" after it and its translations under "1.", as the screen checks below expect.
Entry entry(const std::string& headword, const std::string& pronunciation,
            const std::vector<std::string>& translations) {
    Entry made{.headword = headword, .pronunciation = pronunciation, .grammar = "n"};
    made.senses.push_back(EntrySense{.number = "1", .translations = translations});
    return made;
}

class EntrySession : public ::testing::Test {
protected:
    // The database, entry and configuration files are written here, and the configuration names
    // them by plain file name.
    testdata::TempDir dir;
    Session session;

    // English "house" and "water" to Polish, with entry files or without.
    void open(bool withEntries) {
        testdata::writeRecords(dir.file("fwd.wb"), {{"house", "dom"}, {"water", "woda"}});
        testdata::writeRecords(dir.file("bwd.wb"), {{"dom", "house"}, {"woda", "water"}});
        const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        // The same 26 letters serve as input, output and sort order for both sides, and the
        // chained assignment below gives both charset sections this one value.
        const CSection charset{{"input", letters}, {"output", letters}, {"sort", letters}};
        CConfig ini;
        ini["languages"] = {{"from", "English"}, {"to", "Polish"}};
        ini["files"] = {{"forward", "fwd.wb"}, {"backward", "bwd.wb"}};
        ini["source charset"] = ini["destination charset"] = charset;
        if (withEntries) {
            ini["entries"] = {{"forward", "fwd.entries"}, {"backward", "bwd.entries"}};
            writeEntryFile(dir.file("fwd.entries"), {0, 1},
                           {encodeEntry(entry("house", "hˈaʊs", {"dom"})),
                            encodeEntry(entry("water", "ˈwɔːtə", {"woda"}))});
            writeEntryFile(dir.file("bwd.entries"), {0, 1},
                           {encodeEntry(entry("dom", "", {"house", "home"})),
                            encodeEntry(entry("woda", "", {"water", "H₂O"}))});
        }
        testdata::writeIni(dir.file("dict.ini"), ini);
        // Loading sets the globals db1 and db2 and calls loadEntries, so the entry files are
        // paired with the databases here.
        load(dir.file("dict.ini"));
    }

    // The session's databases live in globals that load does not free, so each test deletes and
    // nulls them for the next test to start without any.
    void TearDown() override {
        endPDA();
        kit::testing::StopScreen();
        delete db1;
        delete db2;
        db1 = db2 = nullptr;
    }

    void run(const std::string& keys) { app_testing::runOnKeys(session, keys); }
    const std::vector<std::string>& screens() { return kit::testing::ScreenAtKeys(); }
    // The last line of the current screen, which the tests check for the "Entry" label.
    std::string keyBar() { return kit::testing::ScreenLines().back(); }
};

TEST_F(EntrySession, TheEntryKeyShowsTheWholeEntryAndEscGivesTheDialogBack) {
    open(true);
    run("house<Enter>");
    EXPECT_THAT(keyBar(), HasSubstr("Entry"));

    // F5 shows the entry of the last word found ("house"), not of the "ho" typed in the field, and
    // Esc leaves the field and the results as they were.
    run("ho<F5><Esc>");
    ASSERT_EQ(screens().size(), 5u);  // and the screen left waiting
    EXPECT_THAT(screens()[3], HasSubstr("house /hˈaʊs/ <n>"));
    EXPECT_THAT(screens()[3], HasSubstr("1. dom"));
    // Closed, the dialog is as it was, with what was typed in the field.
    EXPECT_THAT(kit::testing::ScreenText(), HasSubstr("Word: [ho "));
    EXPECT_THAT(session.results, ElementsAre("dom"));
}

TEST_F(EntrySession, AfterACrossLookUpTheKeyShowsTheTranslationsEntry) {
    open(true);
    // After "water" finds "woda", F3 makes a cross look-up, and F5 then shows the backward entry
    // of "woda", with the "H₂O" that only the entry file holds.
    run("water<Enter><F3><Esc><F5><Esc>");
    ASSERT_EQ(screens().size(), 11u);
    EXPECT_THAT(screens()[9], HasSubstr("woda <n>"));
    EXPECT_THAT(screens()[9], HasSubstr("1. water, H₂O"));
}

// Two phrases stored cut alike: typed whole, each finds its own translation
// and its own entry.
TEST_F(EntrySession, AWholePhrasePicksItsOwnAmongThoseCutAlike) {
    const std::string cut = "environmental impact assessment";  // 31 bytes
    testdata::writeRecords(dir.file("fwd.wb"), {{cut, "dyrektywa"}, {cut, "procedura"}});
    // The space is part of the charset, so the spaces of the phrase are valid characters.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz ";
    CConfig ini;
    ini["languages"] = {{"from", "English"}, {"to", "Polish"}};
    ini["files"] = {{"forward", "fwd.wb"}};
    ini["source charset"] = {{"input", letters}, {"output", letters}, {"sort", letters}};
    ini["entries"] = {{"forward", "fwd.entries"}};
    writeEntryFile(dir.file("fwd.entries"), {0, 1},
                   {encodeEntry(entry(cut + " directive", "", {"dyrektywa"})),
                    encodeEntry(entry(cut + " procedure", "", {"procedura"}))});
    testdata::writeIni(dir.file("dict.ini"), ini);
    load(dir.file("dict.ini"));

    // The whole line is longer than its typed text, so searchLine takes the entries path and keeps
    // only the record whose headword is the whole line.
    run(cut + " procedure<Enter>");
    EXPECT_THAT(session.results, ElementsAre("procedura"));
    run("<F5><Esc>");
    // The entry window likewise lists only the entry whose headword is the whole line.
    EXPECT_THAT(screens()[1], HasSubstr(cut + " procedure <n>"));
    EXPECT_THAT(screens()[1], Not(HasSubstr("directive")));
    // Typed alone, the cut phrase is no longer than its typed text, so the plain search returns
    // the translations of both records.
    run(cut + "<Enter>");
    EXPECT_THAT(session.results, ElementsAre("dyrektywa", "procedura"));
}

// Without entry files, hasEntries is false, so no key label is offered, F5 leaves the screen
// unchanged and the results stay as they were.
TEST_F(EntrySession, ADictionaryWithoutEntriesHasNoEntryKey) {
    open(false);
    run("house<Enter>");
    EXPECT_THAT(keyBar(), Not(HasSubstr("Entry")));
    const std::string before = kit::testing::ScreenText();
    run("<F5>");
    EXPECT_EQ(screens().back(), before);
    EXPECT_THAT(session.results, ElementsAre("dom"));
}

}  // namespace
