// Real dictionaries: the FreeDict databases Debian's dict-freedict-* packages
// install, imported by the real program, checked by the real lexaro, and every
// headword looked up. Skipped when the packages are not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "dictwrite/language_charsets.h"
#include "config/config.h"
#include "database/factory.h"
#include "database/file.h"
#include "database/testing/record_file.h"
#include "import/dictd_database.h"
#include "foundation/str.h"
#include "import/entry_records.h"
#include "import/freedict_entry.h"
#include "import/tallying_encoder.h"
#include "program_run.h"

namespace {

const std::string kDictd = "/usr/share/dictd/";

// Every headword is looked up; under the sanitizers, whose build is many
// times slower, every sixteenth (the import itself is still checked whole).
#ifndef LEXARO_LOOKUP_STRIDE
#define LEXARO_LOOKUP_STRIDE 1
#endif
constexpr long kLookUpStride = LEXARO_LOOKUP_STRIDE;

bool installed(const std::string& name) {
    return std::filesystem::exists(kDictd + name + ".index");
}

// One direction of the imported dictionary, opened as lexaro opens it.
std::unique_ptr<file> openDirection(const std::string& dir, CConfig& config,
                                    const std::string& key, const std::string& section) {
    const std::string path = dir + "/" + config["files"][key];
    std::unique_ptr<file> db(CreateDatabase(path));
    db->open(path, config, section, false, false);
    return db;
}

struct LookUps {
    long headwords = 0;  // that fit the fields, and so are looked up
    long tooLong = 0;    // headwords or translations cut by the import, not looked up
};

// The translations as the screen lists them: the text split at its commas.
std::vector<std::string> shown(const std::string& translations) {
    std::vector<std::string> lines;
    for (std::string& line : split(translations, ",", -1)) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Whether part is a run of whole, consecutive lines of all.
bool holds(const std::vector<std::string>& all, const std::vector<std::string>& part) {
    return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
}

// Looks every headword of the source database up in db: the lines its
// translations show are found, in the entry's order, among those of the
// words that compare equal to it.
LookUps lookUpEveryHeadword(const std::string& source, file& db, TallyingEncoder& encoder) {
    LookUps counts;
    DictdDatabase database(locateDictd(kDictd + source));
    EntryRecords records(encoder);
    database.readEntries([&](std::string_view text, long line, size_t headwords) {
        const EncodedEntry& entry =
            records.encode(parseFreedictEntry(text, FreedictLayout::plain, headwords));
        if (entry.translations.empty()) return;
        bool fits = true;
        std::string joined;
        for (const std::string& translation : entry.translations) {
            fits = fits && translation.size() <= static_cast<size_t>(kTargetWidth);
            joined += (joined.empty() ? "" : ", ") + translation;
        }
        for (const std::string& word : entry.headwords) {
            if (!fits || word.size() > static_cast<size_t>(kSourceWidth)) {
                ++counts.tooLong;
                continue;
            }
            if (++counts.headwords % kLookUpStride != 0) continue;
            std::string found;
            db.search(word, found);
            if (!holds(shown(found), shown(joined)))
                ADD_FAILURE() << source << " line " << line << ": \"" << word << "\" gives \""
                              << found << "\", not \"" << joined << "\"";
        }
    });
    return counts;
}

class FreedictImport : public testing::Test {
protected:
    // Imports the databases, checks the dictionary with lexaro -C and opens it.
    void import(const std::vector<std::string>& sources, const std::string& name) {
        std::vector<std::string> args = {LEXARO_IMPORT_BINARY, "-o", out.path()};
        for (const std::string& source : sources) args.push_back(kDictd + source);
        const ProgramResult imported = runProgram(out.path(), args);
        ASSERT_EQ(imported.status, 0) << imported.err;
        dir = out.file(name);
        const ProgramResult checked = runProgram(dir, {LEXARO_BINARY, "-C", name + ".ini"});
        EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
        EXPECT_EQ(checked.out, "");
        config.Load(dir + "/" + name + ".ini", nullptr);
        InitFactory();
    }

    testdata::TempDir out;
    std::string dir;
    CConfig config;
};

TEST_F(FreedictImport, EnglishFrenchWithFrenchEnglish) {
    if (!installed("freedict-eng-fra") || !installed("freedict-fra-eng"))
        GTEST_SKIP() << "dict-freedict-eng-fra and dict-freedict-fra-eng are not installed";
    import({"freedict-eng-fra", "freedict-fra-eng"}, "eng-fra");
    TallyingEncoder encoder(PairCharsets::choose("eng", "fra"));
    const auto forward = openDirection(dir, config, "forward", "source charset");
    const auto backward = openDirection(dir, config, "backward", "destination charset");
    const LookUps english = lookUpEveryHeadword("freedict-eng-fra", *forward, encoder);
    const LookUps french = lookUpEveryHeadword("freedict-fra-eng", *backward, encoder);
    EXPECT_GT(english.headwords, 8000);
    EXPECT_GT(french.headwords, 8000);
}

TEST_F(FreedictImport, GermanEnglishAloneWithTheEnglishGermanDerived) {
    if (!installed("freedict-deu-eng"))
        GTEST_SKIP() << "dict-freedict-deu-eng is not installed";
    import({"freedict-deu-eng"}, "deu-eng");
    TallyingEncoder encoder(PairCharsets::choose("deu", "eng"));
    const auto forward = openDirection(dir, config, "forward", "source charset");
    const LookUps german = lookUpEveryHeadword("freedict-deu-eng", *forward, encoder);
    EXPECT_GT(german.headwords, 450000);

    const auto backward = openDirection(dir, config, "backward", "destination charset");
    std::string found;
    backward->search("ampere", found);
    EXPECT_NE((", " + found + ", ").find(", [electr.] Ampere, "), std::string::npos) << found;
}

// Every shown translation of word, in the file charset.
std::vector<std::string> translationsOf(file& db, const std::string& word) {
    std::string found;
    db.search(word, found);
    std::vector<std::string> lines;
    for (std::string& line : shown(found)) {
        while (!line.empty() && line.front() == ' ') line.erase(0, 1);
        lines.push_back(line);
    }
    return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Polish-English is in the WikDict layout (a Polish definition under each
// sense), English-Polish in its own (senses set in, roman homograph groups,
// phrases): neither definitions nor markers become translations.
TEST_F(FreedictImport, PolishEnglishWithEnglishPolish) {
    if (!installed("freedict-pol-eng") || !installed("freedict-eng-pol"))
        GTEST_SKIP() << "dict-freedict-pol-eng and dict-freedict-eng-pol are not installed";
    import({"freedict-pol-eng", "freedict-eng-pol"}, "pol-eng");
    TallyingEncoder encoder(PairCharsets::choose("pol", "eng"));
    const auto forward = openDirection(dir, config, "forward", "source charset");
    const auto backward = openDirection(dir, config, "backward", "destination charset");
    EXPECT_EQ(translationsOf(*backward, "bread"), std::vector<std::string>{"chleb"});
    EXPECT_EQ(translationsOf(*backward, "cat"), std::vector<std::string>{"kot"});
    const std::vector<std::string> house = translationsOf(*backward, "house");
    for (const char* polish : {"dom", "[książek] wydawnictwo", "[form] [parlamentu] izba"})
        EXPECT_TRUE(has(house, encoder.encode(polish))) << polish;
    const std::vector<std::string> water = translationsOf(*backward, "water");
    EXPECT_EQ(water.front(), "woda");
    EXPECT_FALSE(has(water, "III.")) << "a homograph number is no translation";
    EXPECT_EQ(translationsOf(*backward, "water down"),
              std::vector<std::string>{encoder.encode("rozwadniać")});
    const std::vector<std::string> dom = translationsOf(*forward, "dom");
    EXPECT_TRUE(has(dom, "house") && has(dom, "home"));
    for (const std::string& line : dom)
        EXPECT_TRUE(line == "house" || line == "home") << "not an English translation: " << line;
}

// Debian's ces-eng has 488 entries, its reverse 150,004: Czech to English is
// derived from the reverse as well.
TEST_F(FreedictImport, CzechEnglishDerivedFromTheLargerReverse) {
    if (!installed("freedict-ces-eng") || !installed("freedict-eng-ces"))
        GTEST_SKIP() << "dict-freedict-ces-eng and dict-freedict-eng-ces are not installed";
    import({"freedict-ces-eng", "freedict-eng-ces"}, "ces-eng");
    TallyingEncoder encoder(PairCharsets::choose("ces", "eng"));
    const auto forward = openDirection(dir, config, "forward", "source charset");
    EXPECT_GT(forward->length(), 100000);
    EXPECT_TRUE(has(translationsOf(*forward, encoder.encode("kočka")), "cat"));
}

}  // namespace
