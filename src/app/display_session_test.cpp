// Sessions with dictionaries in other code pages: what is shown, what typing
// reaches the search, and the look-up of separators and over-long words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/testing/session_keys.h"
#include "app/session.h"
#include "database/file.h"
#include "database/testing/record_file.h"
#include "foundation/terminal_text.h"
#include "foundation/utf8.h"
#include "kit/codepage.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testdata::Record;
using testdata::TempDir;

// The bytes of a UTF-8 text in a code page.
std::string bytesIn(const char* page, std::string_view text) {
    const CodePage codePage = *CodePage::Open(page);
    std::string bytes;
    while (const auto c = takeUtf8(text)) bytes += static_cast<char>(*codePage.fromUnicode(*c));
    return bytes;
}

// A dictionary language pair written in one file charset and shown in one
// display code page; the letters of both languages share one charset, as
// records of either direction hold words of both.
struct Language {
    std::string name;
    const char* fileCharset;  // iconv name of the data files' bytes
    const char* displayPage;  // the [display] codepage; null: no section
    std::string letters;      // UTF-8, in alphabetical order
};

const Language kRussian{"Russian", "KOI8-R", "CP866", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"};
const Language kRussianIso{"Russian", "ISO-8859-5", "ISO-8859-5", "абвгдежзийклмнопрстуфхцчшщъыьэюя"};
const Language kPolish{"Polish", "ISO-8859-2", "CP852", "aąbcćdeęfghijklłmnńoóprsśtuwyzźż"};
const Language kFrench{"French", "CP850", nullptr, "abcdefghijklmnopqrstuvwxyz"};

class DisplaySession : public ::testing::Test {
protected:
    TempDir dir;
    Session session;

    // Writes and loads an English dictionary with the language; words in
    // UTF-8, stored in the language's file charset.
    void open(const Language& language, const std::vector<Record>& forward, const std::vector<Record>& backward) {
        const auto stored = [&](std::vector<Record> records) {
            for (Record& r : records) {
                r.source = bytesIn(language.fileCharset, r.source);
                r.target = bytesIn(language.fileCharset, r.target);
            }
            return records;
        };
        testdata::writeRecords(dir.file("fwd.wb"), stored(forward));
        testdata::writeRecords(dir.file("bwd.wb"), stored(backward));
        const std::string ascii = "abcdefghijklmnopqrstuvwxyz";
        CSection charset = {{"input", ascii + bytesIn(language.fileCharset, language.letters)},
                            {"output", ascii + bytesIn(language.displayPage ? language.displayPage : "CP850",
                                                       language.letters)}};
        charset["sort"] = charset["input"];
        CConfig ini;
        ini["languages"] = {{"from", "English"}, {"to", language.name}};
        ini["files"] = {{"forward", dir.file("fwd.wb")}, {"backward", dir.file("bwd.wb")}};
        ini["source charset"] = ini["destination charset"] = charset;
        if (language.displayPage) ini["display"]["codepage"] = language.displayPage;
        testdata::writeIni(dir.file("dict.ini"), ini);
        load(dir.file("dict.ini"));
    }

    void TearDown() override {
        endPDA();
        kit::testing::StopScreen();
        delete db1;
        delete db2;
        db1 = db2 = nullptr;
        codepage::Select("CP850");
        terminal_text::setCodePage(*CodePage::Open("CP850"));
    }

    void run(const std::string& keys) { app_testing::runOnKeys(session, keys); }
    std::string screen() { return kit::testing::ScreenText(); }
};

// Translations read back as the right letters, and typed letters reach the
// search as the file's bytes, whatever the two charsets.
TEST_F(DisplaySession, ShowsAndTypesTheLettersOfTheDictionarysCodePage) {
    struct Case {
        Language language;
        std::string english, other;
    };
    const Case cases[] = {
        {kRussian, "house", "дом"},
        {kRussianIso, "cat", "кошка"},
        {kPolish, "meadow", "łąka"},
        {kFrench, "sister", "soeur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.fileCharset);
        open(c.language, {{c.english, c.other}}, {{c.other, c.english}});
        run(c.english + "<Enter>");
        EXPECT_THAT(screen(), HasSubstr("English: " + c.english));
        EXPECT_THAT(screen(), HasSubstr(c.other));
        run("<F1>" + c.other + "<Enter>");
        EXPECT_THAT(session.results, ElementsAre(c.english));
        EXPECT_THAT(screen(), HasSubstr(c.language.name + ": " + c.other));
        TearDown();
        session = Session();
    }
}

TEST_F(DisplaySession, FramesShadowsAndKeyBarLookTheSameInEveryCodePage) {
    std::vector<std::string> screens;
    for (const Language& language : {kFrench, kRussian, kRussianIso, kPolish}) {
        open(Language{"Other", language.fileCharset, language.displayPage, language.letters}, {}, {});
        run("");
        screens.push_back(screen());
        TearDown();
    }
    EXPECT_THAT(screens[0], HasSubstr("╔"));
    EXPECT_THAT(screens[0], HasSubstr("░"));
    for (size_t i = 1; i < screens.size(); ++i) EXPECT_EQ(screens[i], screens[0]) << i;
}

TEST_F(DisplaySession, ACharacterThePageLacksIsSpelledInItOrRefusedVisibly) {
    open(kFrench, {{"heart", "coeur"}}, {{"coeur", "heart"}, {"soeur", "sister"}});
    run("<F1>sœur<Enter>");
    EXPECT_THAT(session.results, ElementsAre("sister"));
    EXPECT_EQ(session.lastword, "soeur");

    run("coж");
    EXPECT_THAT(screen(), HasSubstr("ж cannot be typed in this dictionary's code page (CP850)"));
    EXPECT_THAT(screen(), HasSubstr("Word: [co "));
    run("coжeur<Enter>");
    EXPECT_THAT(session.results, ElementsAre("heart"));
    EXPECT_THAT(screen(), Not(HasSubstr("cannot be typed")));
}

// Mended: a blank, apostrophe, hyphen or comma that "input" does not list
// was refused as typed, though records hold it.
TEST_F(DisplaySession, SeparatorsTheCharsetDoesNotListCanBeLookedUp) {
    open(kFrench, {{"big dog", "gros chien"}, {"don't", "ne pas"}, {"x-ray", "radiographie"}},
         {{"ne pas", "don't"}});
    for (const auto& [word, translation] :
         {std::pair{"big dog", "gros chien"}, {"don't", "ne pas"}, {"x-ray", "radiographie"}}) {
        run(std::string(word) + "<Enter>");
        EXPECT_THAT(session.results, ElementsAre(translation)) << word;
    }
}

// Mended: a word longer than the word field was never found, though its
// stored form is the same word cut to the field.
TEST_F(DisplaySession, AWordLongerThanTheFieldIsLookedUpCutAsItIsStored) {
    const std::string phrase = "the quick brown fox jumps over the lazy dog";
    const std::string cut = "the quick brown fox jumps over";  // 31 bytes, less the blank at the end
    open(kFrench, {{phrase, "phrase"}}, {{"phrase", cut}});
    run(phrase + "<Enter>");
    EXPECT_THAT(session.results, ElementsAre("phrase"));
    EXPECT_EQ(session.lastword, cut) << "the label shows what was looked up";
}

}  // namespace
