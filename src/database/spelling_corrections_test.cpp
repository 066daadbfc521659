#include "database/spelling_corrections.h"

#include <gtest/gtest.h>

#include "database/testing/record_file.h"
#include "foundation/codepage.h"
#include "foundation/utf8.h"

namespace {

using Words = std::vector<std::string>;

// UTF-8 text in the bytes of a single-byte code page, and back.
std::string bytesIn(const CodePage& page, std::string_view text) {
    std::string bytes;
    while (!text.empty()) bytes += static_cast<char>(*page.fromUnicode(*takeUtf8(text)));
    return bytes;
}

// A dictionary in one script: its code page and its charset section, each
// letter sorted with the letter it folds to.
struct Script {
    const char* page;
    const char* letters;  // UTF-8
    const char* sortAs;   // UTF-8, a letter for each of letters
};

const Script kGerman{"ISO-8859-1", "AaÄäBbEeGgHhNnRrSsUuÜü", "aaaabbeegghhnnrrssuuuu"};
const Script kRussian{"ISO-8859-5", "АаБбКкОоСс", "ааббккоосс"};
const Script kGreek{"ISO-8859-7", "ΛλΟοΌόΓγΣσς", "λλοοοογγσσσ"};

struct Case {
    const char* name;
    const Script* script;
    Words stored;  // UTF-8, in dictionary order
    const char* typed;
    Words expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SpellingCorrectionsTable : public ::testing::TestWithParam<Case> {};

TEST_P(SpellingCorrectionsTable, OfferTheWordMeantFirst) {
    const Case& c = GetParam();
    const CodePage page = *CodePage::Open(c.script->page);
    testdata::TempDir dir;
    std::vector<testdata::Record> records;
    for (const std::string& word : c.stored) records.push_back({bytesIn(page, word), bytesIn(page, word)});
    file db;
    testdata::openRecords(
        db, dir.file("words.wb"), records,
        testdata::charsetConfig(bytesIn(page, c.script->letters), bytesIn(page, c.script->letters),
                                bytesIn(page, c.script->sortAs)));
    Words offered;
    for (const std::string& word : SpellingCorrections(db).of(bytesIn(page, c.typed)))
        offered.push_back(page.toUtf8(word));
    EXPECT_EQ(offered, c.expected) << c.name;
}

const Words kGermanWords{"Bau", "Hase", "Haus", "Übergang"};

INSTANTIATE_TEST_SUITE_P(
    Table, SpellingCorrectionsTable,
    ::testing::Values(
        Case{"NeighboursSwapped", &kGerman, kGermanWords, "Übergnag", {"Übergang"}},
        Case{"ALetterReplaced", &kGerman, kGermanWords, "Übergeng", {"Übergang"}},
        Case{"ALetterPutIn", &kGerman, kGermanWords, "Übergaang", {"Übergang"}},
        Case{"ALetterLeftOut", &kGerman, kGermanWords, "Übegang", {"Übergang"}},
        Case{"TheAccentedFirstLetterLeftOut", &kGerman, kGermanWords, "bergang", {"Übergang"}},
        Case{"TheAccentedFirstLetterReplaced", &kGerman, kGermanWords, "Äbergang", {"Übergang"}},
        Case{"TheFirstTwoLettersSwapped", &kGerman, kGermanWords, "bÜergang", {"Übergang"}},
        Case{"CaseAndAccentsFolded", &kGerman, kGermanWords, "uBERGANG", {"Übergang"}},
        Case{"FewestSlipsFirst", &kGerman, kGermanWords, "Has", {"Hase", "Haus", "Bau"}},
        Case{"ThreeSlipsTooFar", &kGerman, kGermanWords, "Ubrgnge", {}},
        Case{"Cyrillic", &kRussian, {"кабак", "собака"}, "сабака", {"собака", "кабак"}},
        Case{"CyrillicFirstLetter", &kRussian, {"кабак", "собака"}, "Кобака", {"собака", "кабак"}},
        Case{"GreekAccentAndFinalSigmaFolded", &kGreek, {"λόγος"}, "ΛΟΓΟΣ", {"λόγος"}},
        Case{"GreekALetterLeftOut", &kGreek, {"λόγος"}, "λογς", {"λόγος"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Among words as many slips away, those with the typed word's sound code
// come first, then those with more records, then in dictionary order.
TEST(SpellingCorrections, RankBySlipsThenSoundThenRecords) {
    testdata::TempDir dir;
    file db;
    testdata::openRecords(db, dir.file("words.wb"),
                          {{"cat", "1"}, {"cat", "2"}, {"cat", "3"}, {"rake", "1"}, {"rap", "1"},
                           {"rap", "2"}, {"rap", "3"}, {"rap", "4"}, {"rate", "1"}, {"rut", "1"}});
    EXPECT_EQ(SpellingCorrections(db).of("rat"), (Words{"rate", "rut", "rap", "cat", "rake"}));
}

// The user database's words are offered too, a word in both once.
TEST(SpellingCorrections, IncludeTheUserDatabase) {
    testdata::TempDir dir;
    file db;
    testdata::openRecords(db, dir.file("main.wb"), {{"costly", "cher"}});
    auto* user = new file;
    testdata::openRecords(*user, dir.file("user.wb"), {{"costly", "onereux"}, {"mostly", "surtout"}});
    db.setSlave(user);
    EXPECT_EQ(SpellingCorrections(db).of("coslty"), (Words{"costly", "mostly"}));
}

}  // namespace
