/*
 * Checks the two things an import makes of a parsed entry. wholeEntry's result keeps the source's
 * fields, gives an entry without senses one sense of all its translations, and when refilled after
 * the source is cleared equals one filled fresh. For DerivedEntries, two source entries go in, the
 * derived numbers its callback hands out are gathered, the entries are encoded into an
 * EntryCollection in a temporary directory, and they are decoded back to check each word's senses.
 */
#include "import/whole_entry.h"

#include <gtest/gtest.h>

#include "database/testing/record_file.h"
#include "entries/testing/entry_copy.h"

namespace {

// "Schloss" as a parsed entry: two senses, the second with a label.
FreedictEntry schloss() {
    FreedictEntry entry;
    entry.headwords = {"Schloss", "Schloß"};
    entry.pronunciation = "ʃlɔs";
    entry.grammar = "n, neut";
    // The first text of each translation is what a whole entry lists when senses are not taken
    // apart (see the next test). The second, word, is what a derived entry is made for; an empty
    // one gets no record.
    entry.translations = {{"castle", "castle", ""}, {"palace", "palace", ""},
                          {"[tech.] lock", "lock", "[tech.]"}};
    entry.senses.resize(2);
    entry.senses[0].number = "1";
    entry.senses[0].translations = {"castle", "palace"};
    entry.senses[0].translationGrammar = {"n", ""};
    entry.senses[1].number = "2";
    entry.senses[1].labels = {"[tech.]"};
    entry.senses[1].translations = {"lock"};
    entry.senses[1].translationGrammar = {""};
    entry.synonyms = {"Burg"};
    entry.notes = {"plural: Schlösser"};
    entry.see = {"schließen"};
    return entry;
}

TEST(WholeEntry, KeepsEveryFieldTheSourceGives) {
    FreedictEntry entry = schloss();
    Entry whole;
    wholeEntry(entry, whole);
    EXPECT_EQ(whole.headword, "Schloss");
    EXPECT_EQ(whole.forms, std::vector<std::string>{"Schloß"});
    EXPECT_EQ(whole.pronunciation, "ʃlɔs");
    EXPECT_EQ(whole.grammar, "n, neut");
    ASSERT_EQ(whole.senses.size(), 2u);
    EXPECT_EQ(whole.senses[0].translationGrammar, (std::vector<std::string>{"n", ""}));
    // A sense none of whose translations has grammar keeps none.
    EXPECT_TRUE(whole.senses[1].translationGrammar.empty());
    EXPECT_EQ(whole.senses[1].labels, std::vector<std::string>{"[tech.]"});
    EXPECT_EQ(whole.senses[1].translations, std::vector<std::string>{"lock"});
    EXPECT_EQ(whole.synonyms, std::vector<std::string>{"Burg"});
    EXPECT_EQ(whole.notes, std::vector<std::string>{"plural: Schlösser"});
    EXPECT_EQ(whole.see, std::vector<std::string>{"schließen"});
}

TEST(WholeEntry, TranslationsWithoutSensesBecomeOne) {
    FreedictEntry entry = schloss();
    entry.senses.clear();
    Entry whole;
    wholeEntry(entry, whole);
    ASSERT_EQ(whole.senses.size(), 1u);
    EXPECT_EQ(whole.senses[0].translations,
              (std::vector<std::string>{"castle", "palace", "[tech.] lock"}));
}

// Each pair fills one Entry twice: more senses then none, none then more, and two senses with two
// headwords then one with one. Any text left over from the first filling makes reused differ from
// fresh.
TEST(WholeEntry, AnEntryFilledAgainHoldsNothingOfTheOneBefore) {
    FreedictEntry bare;
    bare.headwords = {"Burg"};
    bare.translations = {{"castle", "castle", ""}};
    FreedictEntry twoSenses = schloss();
    twoSenses.senses[0].group = "I";
    twoSenses.senses[0].definition = "ein Gebäude";
    twoSenses.senses[0].examples = {"das Schloss brennt"};
    FreedictEntry fewer = schloss();
    fewer.headwords.resize(1);
    fewer.senses.resize(1);
    // Sense 1 here has only empty grammar, where twoSenses had {"n", ""}, so a leftover list would
    // show.
    fewer.senses[0].translationGrammar = {"", ""};
    for (const auto& [before, after] : {std::pair(twoSenses, bare), std::pair(bare, twoSenses),
                                        std::pair(twoSenses, fewer)}) {
        Entry reused, fresh;
        // Copies are needed because wholeEntry takes the texts out of the entry it is given;
        // alone, filled into a new Entry, is the baseline with the same contents as second.
        FreedictEntry first = before, second = after, alone = after;
        wholeEntry(first, reused);
        // The parser refills the entry it took the texts from.
        first.clear();
        wholeEntry(second, reused);
        wholeEntry(alone, fresh);
        EXPECT_EQ(reused, fresh) << before.headwords.size() << " then " << after.headwords.size();
    }
}

TEST(DerivedEntries, EachWordListsTheEntriesAndSensesItCameFrom) {
    DerivedEntries derived;
    std::vector<std::pair<uint32_t, std::string>> records;
    const auto record = [&](uint32_t id, const Translation& t) { records.emplace_back(id, t.word); };
    derived.add(schloss(), record);
    FreedictEntry burg;
    burg.headwords = {"Burg"};
    burg.grammar = "n, fem";
    burg.translations = {{"castle", "castle", ""}};  // no senses taken apart
    derived.add(burg, record);

    // castle's records all go to one entry, lock's to another.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].first, records[3].first);
    EXPECT_NE(records[0].first, records[2].first);

    testdata::TempDir dir;
    EntryCollection collection(dir.path());
    derived.addTo(collection);
    const std::optional<Entry> castle = copyOfEntry(collection.encoded(records[0].first));
    ASSERT_TRUE(castle);
    EXPECT_EQ(castle->headword, "castle");
    ASSERT_EQ(castle->senses.size(), 2u);
    // Schloss's sense "1" becomes from "1", and the derived sense is numbered 1 in castle's own
    // count. Burg has no senses taken apart, so its origin carries no from and is numbered 2.
    EXPECT_EQ(castle->senses[0],
              (EntrySense{.grammar = "n, neut", .number = "1", .translations = {"Schloss"},
                          .from = "1"}));
    EXPECT_EQ(castle->senses[1], (EntrySense{.grammar = "n, fem", .number = "2",
                                             .translations = {"Burg"}}));
    const std::optional<Entry> lock = copyOfEntry(collection.encoded(records[2].first));
    ASSERT_TRUE(lock);
    ASSERT_EQ(lock->senses.size(), 1u);
    // lock has a single origin, so its sense gets no number. The source sense's label and number
    // travel with it as labels and from.
    EXPECT_EQ(lock->senses[0], (EntrySense{.grammar = "n, neut", .labels = {"[tech.]"},
                                           .translations = {"Schloss"}, .from = "2"}));
}

}  // namespace
