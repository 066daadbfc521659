/*
 * Tests which Hunspell dictionary is picked for each language in a scratch directory, and the
 * irregular-forms dictionary built from WordNet-style exception lists. The first test writes
 * dictionaries for several languages, some incomplete or giving no stems. It then checks
 * hunspellDictionary's pick for each code, and how hunspellSection joins the two languages' picks
 * with the irregular forms. The second test checks the generated .aff and .dic text, then loads it
 * through Stemmer to show that Hunspell gives the stems back.
 */
#include "import/hunspell_dictionaries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/stemmer.h"
#include "database/testing/record_file.h"
#include "import/irregular_forms.h"

namespace {

TEST(HunspellDictionaries, TheLikelyCountryFirstThenTheLanguageThenAnyOther) {
    testdata::TempDir dir;
    for (const char* name : {"de_AT", "de_DE", "fr", "fr_CA", "en_AU", "en_US", "cs_CZ", "el_GR"}) {
        // Rule A adds "s", so "house/A" lets "houses" stem to "house"; this is what makes each of
        // these dictionaries usable.
        testdata::writeBytes(dir.file(name) + ".aff", "SET UTF-8\nSFX A Y 1\nSFX A 0 s .\n");
        testdata::writeBytes(dir.file(name) + ".dic", "2\nword\nhouse/A\n");
    }
    testdata::writeBytes(dir.file("pl_PL.aff"), "SET UTF-8\n");  // without its .dic
    // Only forms, none taking an affix or naming a stem: no stems to give.
    testdata::writeBytes(dir.file("ru_RU.aff"), "SET UTF-8\nSFX A Y 1\nSFX A 0 s .\n");
    testdata::writeBytes(dir.file("ru_RU.dic"), "2\nдом\nдома\n");
    // de_DE is preferred over de_AT as German's likely country, and fr over fr_CA as the
    // language's own; both "deu" and "de" reach German.
    const std::pair<std::string, std::string> cases[] = {
        {"deu", "de_DE"}, {"de", "de_DE"}, {"fra", "fr"},    {"eng", "en_US"},
        {"ces", "cs_CZ"}, {"ell", "el_GR"}, {"pol", ""},     {"rus", ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(hunspellDictionary(code, dir.path()), name.empty() ? "" : dir.file(name)) << code;

    EXPECT_EQ(hunspellSection("deu", "eng", "", dir.path()),
              "[hunspell]\nfrom=" + dir.file("de_DE") + "\nto=" + dir.file("en_US") + "\n");
    // Russian has no usable dictionary, so only the to= line is written.
    EXPECT_EQ(hunspellSection("rus", "fra", "", dir.path()), "[hunspell]\nto=" + dir.file("fr") + "\n");
    // Neither language has one, so the whole section is empty.
    EXPECT_EQ(hunspellSection("rus", "pol", "", dir.path()), "");
    // A directory that does not exist gives no dictionary rather than an error.
    EXPECT_EQ(hunspellDictionary("deu", dir.file("none")), "");

    // English irregular forms after English's own dictionary, or alone.
    EXPECT_EQ(hunspellSection("deu", "eng", "irregular", dir.path()),
              "[hunspell]\nfrom=" + dir.file("de_DE") + "\nto=" + dir.file("en_US") + ",irregular\n");
    // With no dictionaries found, the English side names only the irregular forms, and Russian
    // adds nothing.
    EXPECT_EQ(hunspellSection("en", "rus", "irregular", dir.file("none")),
              "[hunspell]\nfrom=irregular\n");
}

TEST(HunspellDictionaries, IrregularFormsFromWordNetsExceptionLists) {
    testdata::TempDir dir;
    // An empty directory holds no list, so the dictionary text is empty.
    EXPECT_EQ(irregularForms(dir.path()).dic, "");
    // The phrase line is dropped, and "bore bear bore" keeps only "bear" because a stem equal to
    // its form is skipped.
    testdata::writeBytes(dir.file("verb.exc"), "went go\nwent_deep go_deep\nbore bear bore\n");
    testdata::writeBytes(dir.file("noun.exc"), "mice mouse\naxes ax axis\n");
    const IrregularForms forms = irregularForms(dir.path());
    EXPECT_EQ(forms.aff, "SET UTF-8\n");
    // The count line leads, then five entries sorted as whole lines; "axes" gives one entry per
    // stem.
    EXPECT_EQ(forms.dic, "5\naxes\tst:ax\naxes\tst:axis\nbore\tst:bear\nmice\tst:mouse\nwent\tst:go\n");

    // Read by Hunspell, it gives the stems.
    testdata::writeBytes(dir.file("forms.aff"), forms.aff);
    testdata::writeBytes(dir.file("forms.dic"), forms.dic);
    const Stemmer stemmer({dir.file("forms")});
    EXPECT_THAT(stemmer.stems("went"), ::testing::ElementsAre("go"));
    EXPECT_THAT(stemmer.stems("axes"), ::testing::ElementsAre("ax", "axis"));
}

}  // namespace
