#include "database/stemmer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
        {"Häuser", {"Haus"}},
        {"HÄUSER", {"Haus"}},      // capitals folded as the dictionary folds them
        {"houses", {"house"}},
        {"went", {"go"}},          // an irregular form through its stem field
        {"książki", {"książka"}},  // through ISO 8859-2 and back
        {"Haus", {}},              // the word itself is no stem of it
        {"дома", {}},              // in neither dictionary's script
        {"unknown", {}},
    };
    for (const auto& c : cases) EXPECT_THAT(stemmer.stems(c.word), ElementsAreArray(c.stems)) << c.word;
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
    EXPECT_THAT(forward->stems("Häuser"), ElementsAreArray({"Haus"}));

    // Several dictionaries for one language, and relative names found beside
    // the configuration.
    config[kHunspellSection]["to"] =
        std::string(std::getenv("LEXARO_SOURCE_DIR")) + "/src/database/testing/hunspell/nosuch, latin2";
    const auto backward = stemmerFor(config, fixture("pair.ini"), true);
    ASSERT_THAT(backward, NotNull());
    EXPECT_THAT(backward->stems("książki"), ElementsAreArray({"książka"}));
}

}  // namespace
