#include "database/stemmer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "database/testing/record_file.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsNull;
using ::testing::NotNull;

// The fixture dictionaries: a UTF-8 one with German and English words, and a
// Polish one in ISO 8859-2.
std::string fixture(const std::string& name) {
    return std::string(std::getenv("LEXARO_SOURCE_DIR")) + "/src/database/testing/hunspell/" + name;
}

TEST(StemmerTest, StemsOfInflectedWordsInEitherEncoding) {
    const Stemmer stemmer({fixture("inflections"), fixture("latin2")});
    ASSERT_TRUE(stemmer.usable());
    const struct {
        std::string word;
        strings stems;
    } cases[] = {
        {"Häuser", {"Haus", "haus"}},  // spelt as typed at the start first
        {"HÄUSER", {"Haus", "haus"}},  // capitals folded as the dictionary folds them
        {"häuser", {"haus"}},
        {"houses", {"house"}},
        {"went", {"go"}},          // an irregular form through its stem field
        {"książki", {"książka"}},  // through ISO 8859-2 and back
        {"Haus", {"haus"}},        // the variant; the word itself is no stem of it
        {"дома", {}},              // in neither dictionary's script
        {"unknown", {}},
    };
    for (const auto& c : cases) EXPECT_THAT(stemmer.stems(c.word), ElementsAreArray(c.stems)) << c.word;
    // Released dictionaries are read again for the next word.
    stemmer.release();
    EXPECT_THAT(stemmer.stems("książki"), ElementsAreArray({"książka"}));
}

TEST(StemmerTest, MissingDictionariesAreLeftOut) {
    EXPECT_FALSE(Stemmer({fixture("nosuch")}).usable());
    const Stemmer some({fixture("nosuch"), fixture("latin2")});
    EXPECT_THAT(some.stems("książki"), ElementsAreArray({"książka"}));
}

TEST(StemmerTest, ConfigurationNamesEachDirectionsDictionaries) {
    testdata::TempDir dir;
    const std::string configPath = dir.file("pair.ini");
    CConfig config;
    EXPECT_THAT(stemmerFor(config, configPath, false), IsNull());  // an older configuration

    config[kHunspellSection]["from"] = fixture("inflections");
    config[kHunspellSection]["to"] = fixture("nosuch");
    EXPECT_THAT(stemmerFor(config, configPath, true), IsNull());
    const auto forward = stemmerFor(config, configPath, false);
    ASSERT_THAT(forward, NotNull());
    EXPECT_THAT(forward->stems("Häuser"), ElementsAreArray({"Haus", "haus"}));

    // Several dictionaries for one language, and relative names found beside
    // the configuration.
    config[kHunspellSection]["to"] =
        std::string(std::getenv("LEXARO_SOURCE_DIR")) + "/src/database/testing/hunspell/nosuch, latin2";
    const auto backward = stemmerFor(config, fixture("pair.ini"), true);
    ASSERT_THAT(backward, NotNull());
    EXPECT_THAT(backward->stems("książki"), ElementsAreArray({"książka"}));
}

// Stems are offered as the dictionary holds them: found, once per headword
// where case folds, and only those the code page and the charset can type.
TEST(StemmerTest, StemsFoundAreTheDictionarysHeadwords) {
    testdata::TempDir dir;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string folded;
    for (const char c : letters) folded += static_cast<char>(std::tolower(c));
    file db;
    testdata::openRecords(db, dir.file("words.wb"), {{"go", "aller"}, {"Haus", "maison"}},
                          testdata::charsetConfig(letters, letters, folded));
    const Stemmer stemmer({fixture("inflections"), fixture("latin2")});
    const CodePage page = *CodePage::Open("CP850");
    const struct {
        std::string word;  // in CP850
        strings found;
    } cases[] = {
        {"H\x84user", {"Haus"}},  // "Häuser": "haus" is the same headword
        {"went", {"go"}},
        {"houses", {}},           // "house" is not in the dictionary
        {"Haus", {}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(stemsFound(stemmer, db, c.word, page), ElementsAreArray(c.found)) << c.word;
}

}  // namespace
