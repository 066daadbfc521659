// Whole sessions on the kit's in-memory screen, driven by key scripts.
#include "app/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/globals.h"
#include "app/testing/session_keys.h"
#include "database/file.h"
#include "database/testing/record_file.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testdata::TempDir;

// Small letters, with the blank that phrases need; "#" is not in it.
const CSection kCharset = {{"input", "- abcdefghijklmnopqrstuvwxyz"},
                           {"output", "- abcdefghijklmnopqrstuvwxyz"},
                           {"sort", "- abcdefghijklmnopqrstuvwxyz"}};

// An English-French dictionary with an empty user database behind the
// forward direction and a sound-alike index for the forward words.
void writeDictionary(const TempDir& dir, const std::string& iniName, const std::string& from) {
    // The forward records: "cat" has two comma-separated translations, which the tests expect as
    // the two results "chat" and "matou", and "big dog" gives the phrase test an entry of two
    // words.
    testdata::writeRecords(dir.file("en.wb"), {{"big dog", "gros chien"},
                                               {"cat", "chat, matou"},
                                               {"dog", "chien"},
                                               {"house", "maison"}});
    // The backward records: "/cross 2" on "cat" looks up "matou" here and shows "tomcat".
    testdata::writeRecords(dir.file("fr.wb"), {{"chat", "cat"},
                                               {"chien", "dog, hound"},
                                               {"maison", "house"},
                                               {"matou", "tomcat"}});
    // The user database starts with no records. The add tests store definitions in it, and one
    // checks that its length is still 0.
    testdata::writeRecords(dir.file("user.wb"), {});
    CConfig ini;
    // "from" is the language name that the title and the "English: cat" line show. The load test
    // writes "Anglais" instead, so the screen tells its two dictionaries apart.
    ini["languages"] = {{"from", from}, {"to", "French"}};
    ini["files"] = {{"forward", dir.file("en.wb")}, {"backward", dir.file("fr.wb")}};
    ini["user"] = {{"forward", dir.file("user.wb")}};
    // Both directions use kCharset, so a "#" in a typed word is outside the charset either way.
    ini["source charset"] = ini["destination charset"] = kCharset;
    testdata::writeIni(dir.file(iniName), ini);
}

// Reads a whole file as bytes. It compares the configuration before and after a cancelled probe,
// and reads the standard output that a probe redirected to a file.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test runs in a fresh temporary directory, with the dictionary loaded into the globals db1,
// db2 and dbn. The session object is new for every test.
class SessionTest : public ::testing::Test {
protected:
    TempDir dir;
    Session session;
    // Taken when the fixture is built, before SetUp changes into the temporary directory, so that
    // TearDown can go back to it.
    std::filesystem::path startDirectory = std::filesystem::current_path();

    void SetUp() override {
        // The dictionary picker lists the ".ini" files of the current directory.
        std::filesystem::current_path(dir.path());
        writeDictionary(dir, "En-fr.ini", "English");
        // dbn names the loaded configuration; the About and Load tests expect "En-fr.ini" in it.
        dbn = "En-fr.ini";
        load(dbn);
        // Builds the sound-alike index of the forward words, so that a miss such as "hous" gets
        // the candidate "house".
        db1->create_soundex();
    }

    // The screen is closed first, then the databases are deleted. The globals are set back to null
    // so that a later test never sees pointers to deleted databases.
    void TearDown() override {
        endPDA();
        kit::testing::StopScreen();
        delete db1;
        delete db2;
        db1 = db2 = nullptr;
        dbn.clear();
        std::filesystem::current_path(startDirectory);
    }

    // Runs passes on the keys until the script has no key left.
    void run(const std::string& keys) { app_testing::runOnKeys(session, keys); }

    // The screen as it was when the script's last key was read; the screen
    // that then waited for one more key comes after it.
    std::string screenAtLastKey() { return screenBeforeLast(0); }
    // ScreenAtKeys holds one screen per key read, then the screen that waited for one more key. So
    // size()-2 is the last key's screen, and keys counts further back. With 10 screens,
    // screenBeforeLast(3) reads index 5.
    std::string screenBeforeLast(size_t keys) {
        const auto& screens = kit::testing::ScreenAtKeys();
        return screens.at(screens.size() - 2 - keys);
    }
    std::string screen() { return kit::testing::ScreenText(); }
};

TEST_F(SessionTest, FoundWordListsItsTranslationsUnderTheWord) {
    // Passing a copy of the ini lets each test rely on the two translations being split at the
    // comma.
    run("cat<Enter>");
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
    EXPECT_EQ(session.lastword, "cat");
    EXPECT_THAT(screen(), HasSubstr("English: cat"));
    EXPECT_THAT(screen(), HasSubstr("chat"));
    EXPECT_THAT(screen(), HasSubstr("matou"));
    EXPECT_THAT(screen(), HasSubstr("English to French dictionary"));
}

TEST_F(SessionTest, PhraseIsLookedUpWithSingleBlanks) {
    // Leading, repeated and trailing blanks collapse, so input becomes "big dog" and matches the
    // two-word record.
    run("  big   dog <Enter>");
    EXPECT_EQ(session.input, "big dog");
    EXPECT_THAT(session.results, ElementsAre("gros chien"));
    EXPECT_THAT(screen(), HasSubstr("English: big dog"));
}

TEST_F(SessionTest, BlankLinesAndUnknownCommandsChangeNothing) {
    // An empty line, a line of blanks and an unknown command each leave the results of "cat" as
    // they were.
    run("cat<Enter><Enter>   <Enter>/frobnicate<Enter>");
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
    EXPECT_EQ(session.lastword, "cat");
    EXPECT_THAT(screen(), HasSubstr("English: cat"));
}

TEST_F(SessionTest, MissWithCandidatesOffersThemAndLooksUpTheChoice) {
    // The first Enter ends "hous", which misses. The second Enter accepts the first correction in
    // the "Choose correction" dialog, which is then looked up.
    run("hous<Enter><Enter>");
    EXPECT_THAT(screenAtLastKey(), HasSubstr("Choose correction"));
    EXPECT_THAT(screenAtLastKey(), HasSubstr("No 'hous'"));
    EXPECT_THAT(session.suggestions, ElementsAre("house"));
    EXPECT_EQ(session.lastword, "house");
    EXPECT_THAT(session.results, ElementsAre("maison"));
    EXPECT_THAT(screen(), HasSubstr("English: house"));
}

TEST_F(SessionTest, StemsOfAnInflectedWordComeFirstWhereHunspellIsNamed) {
    // Without a Hunspell dictionary, the suggestions are exactly db1's candidates. The copy of the
    // configuration names the test dictionary, and the stem "house" is then expected in front of
    // the same candidates.
    run("houses<Enter><Esc>");
    const strings candidates = db1->candidates("houses");
    EXPECT_EQ(session.suggestions, candidates);  // no Hunspell dictionary named

    CConfig ini;
    ini.Load("En-fr.ini", nullptr);
    ini["hunspell"]["from"] =
        std::string(std::getenv("LEXARO_SOURCE_DIR")) + "/src/database/testing/hunspell/inflections";
    testdata::writeIni(dir.file("Stems.ini"), ini);
    // The databases are replaced in the middle of the test; TearDown deletes whatever db1 and db2
    // hold at the end.
    delete db1;
    delete db2;
    load("Stems.ini");
    db1->create_soundex();
    run("houses<Enter><Enter>");
    strings expected = {"house"};
    expected.insert(expected.end(), candidates.begin(), candidates.end());
    EXPECT_EQ(session.suggestions, expected);
    EXPECT_THAT(session.results, ElementsAre("maison"));
}

TEST_F(SessionTest, CancelledCorrectionKeepsThePreviousList) {
    // Esc cancels the correction dialog, so nothing is queued in pending, and the list of "cat"
    // stays on the screen.
    run("cat<Enter>hous<Enter><Esc>");
    EXPECT_THAT(session.pending, IsEmpty());
    EXPECT_EQ(session.lastword, "cat");
    EXPECT_THAT(screen(), HasSubstr("English: cat"));
}

TEST_F(SessionTest, CancelledCorrectionLeavesTheWordToMendByHand) {
    run("hous<Enter><Esc>");
    EXPECT_THAT(screen(), HasSubstr("Word: [hous "));
    // Each run reopens the screen, but the same session object carries the cancelled word. The
    // main dialog's field starts with "hous", and the typed "e" makes it "house".
    run("hous<Enter><Esc>e<Enter>");
    EXPECT_EQ(session.lastword, "house");
    EXPECT_THAT(session.results, ElementsAre("maison"));
}

TEST_F(SessionTest, MissWithoutCandidatesFailsAndKeepsThePreviousList) {
    // Space closes the "No match!" box; after that the screen shows the list of "cat" again and no
    // longer shows the box.
    run("cat<Enter>xyzzy<Enter><Space>");
    EXPECT_THAT(screenAtLastKey(), HasSubstr("Failed"));
    EXPECT_THAT(screenAtLastKey(), HasSubstr("No match!"));
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
    EXPECT_THAT(screen(), HasSubstr("English: cat"));
    EXPECT_THAT(screen(), Not(HasSubstr("No match!")));
}

TEST_F(SessionTest, LetterThatClosesAPopUpStartsTheNextWord) {
    // The "c" both closes the "No match!" box and starts "cat". screenBeforeLast(3) is the screen
    // as that "c" was read, with the box still up.
    run("xyzzy<Enter>cat<Enter>");
    EXPECT_THAT(screenBeforeLast(3), HasSubstr("No match!"));
    EXPECT_EQ(session.lastword, "cat");
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
}

TEST_F(SessionTest, ErrorDuringLookUpIsShownAndTheSessionGoesOn) {
    // "#" is outside the dictionary's charset.
    run("cat<Enter>c#t<Enter><Enter>dog<Enter>");
    // The keys at indexes 0 to 7 are "cat<Enter>c#t<Enter>", so index 8 is the Enter that met the
    // error box. That Enter dismisses it, and "dog" is then looked up normally.
    EXPECT_THAT(kit::testing::ScreenAtKeys()[8], HasSubstr("Dismiss"));
    EXPECT_THAT(kit::testing::ScreenAtKeys()[8], HasSubstr("in input string c#t."));
    EXPECT_THAT(session.results, ElementsAre("chien"));
    EXPECT_THAT(screen(), HasSubstr("English: dog"));
}

TEST_F(SessionTest, ErrorBoxHidesTheBusyIndicatorWhole) {
    run("c#t<Enter><Enter>");
    // The indicator's pixels show as braille patterns (U+2800 to U+28FF).
    const std::string box = screenAtLastKey();
    EXPECT_THAT(box, HasSubstr("Error!"));
    // Braille patterns U+2800 to U+28FF are E2 A0 80 to E2 A3 BF in UTF-8, so these four two-byte
    // prefixes cover the whole block.
    for (const char* braille : {"\xE2\xA0", "\xE2\xA1", "\xE2\xA2", "\xE2\xA3"})
        EXPECT_THAT(box, Not(HasSubstr(braille))) << box;
}

TEST_F(SessionTest, SwapTwiceRestoresTheDirectionWithEmptyLists) {
    // F1 swaps the directions while the field still holds "hous". The swap empties results,
    // suggestions and lastword.
    run("cat<Enter>hous<Enter><Esc><F1>");  // the field still holds "hous"
    EXPECT_EQ(title, "French to English dictionary");
    EXPECT_EQ(src, "French");
    EXPECT_THAT(session.results, IsEmpty());
    EXPECT_THAT(session.suggestions, IsEmpty());
    EXPECT_THAT(session.lastword, IsEmpty());
    EXPECT_THAT(screen(), HasSubstr("French to English dictionary"));

    // A look-up in French to English, then "/swap" back: the lists are emptied again, so no
    // "English:" line is shown.
    run("chien<Enter>/swap<Enter>");
    EXPECT_EQ(title, "English to French dictionary");
    EXPECT_EQ(src, "English");
    EXPECT_THAT(session.results, IsEmpty());
    EXPECT_THAT(session.suggestions, IsEmpty());
    EXPECT_THAT(session.lastword, IsEmpty());
    EXPECT_THAT(screen(), Not(HasSubstr("English:")));
}

TEST_F(SessionTest, CrossLooksAShownTranslationUpTheOtherWay) {
    // "/cross 2" takes the second result, "matou", counting from 1, and looks it up backward,
    // where it shows "tomcat". Space closes the box, and the forward list of "cat" stays.
    run("cat<Enter>/cross 2<Enter><Space>");
    EXPECT_THAT(screenAtLastKey(), HasSubstr("matou"));
    EXPECT_THAT(screenAtLastKey(), HasSubstr("tomcat"));
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
    EXPECT_THAT(screen(), HasSubstr("English: cat"));
}

TEST_F(SessionTest, CrossOutsideTheListIsAnInvalidChoice) {
    // 0, 3 and -1 all fall outside the two results. screenBeforeLast(4) is the Enter that
    // dismissed the error box, and the final "dog" proves that the session went on.
    for (const char* number : {"0", "3", "-1"}) {
        run(std::string("cat<Enter>/cross ") + number + "<Enter><Enter>dog<Enter>");
        std::string box = screenBeforeLast(4);
        EXPECT_THAT(box, HasSubstr("Error!")) << number;
        EXPECT_THAT(box, HasSubstr(std::string("Invalid choice: ") + number)) << number;
        EXPECT_THAT(session.results, ElementsAre("chien")) << number;
    }
}

TEST_F(SessionTest, AddStoresTheGivenDefinitionsBehindTheMainOnes) {
    // Tab moves between the fields of the add dialog. The empty field between "minou" and
    // "greffier" adds nothing, and the user's definitions follow the main database's.
    run("/add<Enter>cat<Tab>minou<Tab><Tab>greffier<Enter>cat<Enter>");
    EXPECT_THAT(session.results, ElementsAre("chat", "matou", "minou", "greffier"));
}

TEST_F(SessionTest, AddSaysWhichLanguageGoesInWhichField) {
    // F4 opens the add dialog directly; Esc then closes it.
    run("<F4><Esc>");
    EXPECT_THAT(screenAtLastKey(), HasSubstr("Word in English, definitions in French"));
}

TEST_F(SessionTest, AddWithoutDefinitionsOrCancelledStoresNothing) {
    // The first F4 stores "cat" without definitions; the second is left with F9 after "minou".
    // Neither adds a record to the user database.
    run("<F4>cat<Enter><F4>cat<Tab>minou<F9>cat<Enter>");
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
    EXPECT_EQ(db1->getSlave()->length(), 0);
}

TEST_F(SessionTest, CandidatesOfSeveralWordsCanBeChosenLater) {
    // "/candidates" offers corrections for the whole text "big dg". Esc keeps them in suggestions
    // without queuing a look-up, and "/choose" with no number then takes choice 1.
    run("/candidates big dg<Enter><Esc>");
    EXPECT_THAT(screenAtLastKey(), HasSubstr("No 'big dg'"));
    EXPECT_THAT(session.suggestions, ElementsAre("big dog"));
    EXPECT_THAT(session.pending, IsEmpty());

    run("/choose<Enter>");
    EXPECT_THAT(session.results, ElementsAre("gros chien"));
    EXPECT_EQ(session.lastword, "big dog");
}

TEST_F(SessionTest, CandidatesNeedsAText) {
    // Without a text, the command shows an error box, which the second Enter dismisses.
    run("/candidates<Enter><Enter>");
    EXPECT_THAT(screenAtLastKey(), HasSubstr("No parameter for /candidates"));
}

TEST_F(SessionTest, ChooseAfterSwapIsAnInvalidChoice) {
    // The swap emptied suggestions, so choice 1 no longer exists.
    run("hous<Enter><Esc><F1>/choose<Enter><Enter>");
    EXPECT_THAT(screenAtLastKey(), HasSubstr("Invalid choice: 1"));
}

TEST_F(SessionTest, AboutShowsCreditsAndTheDictionary) {
    // The About box counts the entries of each direction; the fixture's dictionary has four
    // records each way.
    run("/about<Enter><Space>");
    std::string about = screenAtLastKey();
    EXPECT_THAT(about, HasSubstr("About"));
    EXPECT_THAT(about, HasSubstr("Lexaro"));
    EXPECT_THAT(about, HasSubstr("Now using En-fr.ini"));
    EXPECT_THAT(about, HasSubstr("English to French: 4 entries"));
    EXPECT_THAT(about, HasSubstr("French to English: 4 entries"));
}

TEST_F(SessionTest, MoreRunsTheChosenEntryAndCloseDoesNothing) {
    // F2 opens the menu with the focus on About, and Enter runs it. In the second run, Esc closes
    // the "/more" menu without running an entry.
    run("<F2><Enter><Space>");  // the focus starts on About
    EXPECT_THAT(screenAtLastKey(), HasSubstr("English to French: 4 entries"));
    run("/more<Enter><Esc>cat<Enter>");
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
}

TEST_F(SessionTest, LoadCancelledChangesNothing) {
    file* before = db1;
    // F8 opens the dictionary picker; Esc keeps the same db1 object and name.
    run("cat<Enter><F8><Esc>");
    EXPECT_EQ(db1, before);
    EXPECT_EQ(dbn, "En-fr.ini");
    EXPECT_THAT(screen(), HasSubstr("English: cat"));
}

TEST_F(SessionTest, LoadRejectsANonDictionaryAndShowsThePickerAgain) {
    // With En-fr.ini gone, the picker lists only Notes.ini. Choosing it brings up "Not a
    // dictionary definition"; Space dismisses that, the picker returns, and Esc closes it.
    std::filesystem::remove(dir.file("En-fr.ini"));
    CConfig notes;
    notes["notes"] = {{"from", "nowhere"}};
    testdata::writeIni(dir.file("Notes.ini"), notes);
    file* before = db1;
    run("cat<Enter>/load<Enter><Enter><Space><Esc>");
    EXPECT_THAT(screenBeforeLast(1), HasSubstr("Not a dictionary definition"));
    EXPECT_THAT(screenAtLastKey(), HasSubstr("Notes.ini"));
    EXPECT_EQ(db1, before);
    EXPECT_EQ(dbn, "En-fr.ini");
}

TEST_F(SessionTest, LoadOpensTheChosenDictionary) {
    std::filesystem::remove(dir.file("En-fr.ini"));
    // Other.ini is then the only ".ini" file, so the first Enter in the picker opens it.
    writeDictionary(dir, "Other.ini", "Anglais");
    run("cat<Enter>/load<Enter><Enter>");
    EXPECT_EQ(dbn, "Other.ini");
    EXPECT_EQ(title, "Anglais to French dictionary");
    // The previous translations stay until the next look-up.
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
    EXPECT_THAT(screen(), HasSubstr("Anglais to French dictionary"));
}

TEST_F(SessionTest, CommandsWithoutTheirDatabaseDoNothing) {
    // Without db2 or a user database, the swap, cross and add commands and their keys must leave
    // everything as it was.
    delete db2;
    db2 = nullptr;
    file* user = db1->getSlave();
    db1->setSlave(nullptr);
    delete user;
    run("cat<Enter>/swap<Enter><F1>/cross<Enter><F3>/add<Enter><F4>");
    EXPECT_EQ(title, "English to French dictionary");
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
    // Every key after the look-up was read by the main dialog.
    for (size_t key = 4; key < kit::testing::ScreenAtKeys().size(); ++key)
        EXPECT_THAT(kit::testing::ScreenAtKeys()[key], HasSubstr("English: cat")) << key;
    // Neither swapping nor adding is offered.
    EXPECT_THAT(screen(), Not(HasSubstr("Swap")));
    EXPECT_THAT(screen(), Not(HasSubstr("Add")));
}

TEST_F(SessionTest, LookUpWithoutDictionaryReportsItAndGoesOn) {
    delete db1;
    delete db2;
    db1 = db2 = nullptr;
    dbn.clear();
    // Index 4 is the Enter after the first "cat<Enter>", which met the error. screenBeforeLast(7)
    // is the "/" of "/about", read after "/candidates cat" had finished without a correction
    // dialog.
    run("cat<Enter><Enter>/candidates cat<Enter>/about<Enter><Space>");
    EXPECT_THAT(kit::testing::ScreenAtKeys()[4], HasSubstr("No database loaded"));
    EXPECT_THAT(screenBeforeLast(7), Not(HasSubstr("Choose correction")));
    EXPECT_THAT(screenAtLastKey(), HasSubstr("Lexaro"));
    EXPECT_THAT(screenAtLastKey(), Not(HasSubstr("entries")));
}

TEST_F(SessionTest, WithoutDictionaryTheScreenSaysHowToOpenOne) {
    delete db1;
    delete db2;
    db1 = db2 = nullptr;
    // An empty script only draws the first screen. F8 and Enter then open En-fr.ini, the only
    // ".ini" file here.
    run("");
    EXPECT_THAT(screen(), HasSubstr("No dictionary is open: press F8 (Open) to choose one"));
    run("<F8><Enter>");
    EXPECT_EQ(title, "English to French dictionary");
    EXPECT_THAT(screen(), Not(HasSubstr("No dictionary is open")));
}

TEST_F(SessionTest, LearnRebuildsTheIndexes) {
    // Both indexes are removed, so that only "/learn" can have written them. "hous" then still
    // reaches "house" through the rebuilt index.
    std::filesystem::remove(dir.file("en.sdx"));
    std::filesystem::remove(dir.file("user.sdx"));
    run("/learn<Enter>hous<Enter><Enter>");
    EXPECT_TRUE(std::filesystem::exists(dir.file("en.sdx")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("user.sdx")));
    EXPECT_THAT(session.results, ElementsAre("maison"));
}

// The rebuilds report their progress on the screen: text written to the
// terminal under it would garble it for the rest of the session.
TEST_F(SessionTest, LearningWritesNothingUnderTheScreen) {
    ::testing::internal::CaptureStderr();
    // Learning, then adding a definition: neither may write anything to standard error.
    run("/learn<Enter><F4>cat<Tab>minou<Enter>cat<Enter>");
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), IsEmpty());
    EXPECT_THAT(session.results, ElementsAre("chat", "matou", "minou"));
    EXPECT_THAT(screen(), HasSubstr("English: cat"));
}

TEST_F(SessionTest, CheckOfSoundDictionariesSaysSoAndReturnsToTheSession) {
    run("/check<Enter>cat<Enter>");
    // The keys at indexes 0 to 6 are "/check<Enter>", so index 7 is the "c" of "cat", read while
    // the check's report was shown. onGUI() of 1 shows that the screen is still open.
    EXPECT_THAT(kit::testing::ScreenAtKeys().at(7), HasSubstr("en.wb and fr.wb are in order"));
    EXPECT_THAT(kit::testing::ScreenAtKeys().at(7), HasSubstr(" user.wb is in order"));
    EXPECT_EQ(onGUI(), 1);
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
}

using SessionDeathTest = SessionTest;

TEST_F(SessionDeathTest, CheckEndsTheProgramOnABrokenRecord) {
    // The "#" in "ch#en" makes a backward record broken. The databases are reloaded so that they
    // read it, and "/check" then ends the program with status 255.
    testdata::writeRecords(dir.file("fr.wb"), {{"chat", "cat"}, {"ch#en", "dog"}});
    delete db1;
    delete db2;
    load(dbn);
    EXPECT_EXIT(run("/check<Enter>"), ::testing::ExitedWithCode(255), "");
}

TEST_F(SessionDeathTest, ProbeAnnouncesItselfAndEndsTheProgram) {
    auto probeWithOutputInFile = [&] {
        // The death test runs this in a child process. Standard output goes to a file there, so
        // the parent can read the announcement afterwards. <Left> moves the focus off Cancel.
        std::freopen(dir.file("out").c_str(), "w", stdout);
        run("/probe<Enter><Left><Enter>");
    };
    EXPECT_EXIT(probeWithOutputInFile(), ::testing::ExitedWithCode(0), "");
    EXPECT_THAT(contents(dir.file("out")), HasSubstr("\n\n\nProbing with -P -V -s -c\n"
                                "Warning: Application will terminate after done\n"));
}

TEST_F(SessionTest, ProbeAsksFirstAndEnterAloneCancels) {
    const std::string before = contents(dir.file("En-fr.ini"));
    // F2, then two Tabs, reach the probe entry. The first Enter asks the question; the second, on
    // Cancel, dismisses it. screenBeforeLast(4) is the question, and the configuration is left
    // byte for byte.
    run("<F2><Tab><Tab><Enter><Enter>cat<Enter>");
    const std::string question = screenBeforeLast(4);
    EXPECT_THAT(question, HasSubstr("Probing rewrites the charset sections of En-fr.ini."));
    EXPECT_THAT(question, HasSubstr("The program ends when it is done."));
    EXPECT_THAT(question, HasSubstr("Cancel"));
    EXPECT_EQ(contents(dir.file("En-fr.ini")), before);
    EXPECT_EQ(onGUI(), 1);
    EXPECT_THAT(session.results, ElementsAre("chat", "matou"));
}

TEST_F(SessionDeathTest, QuitInAnyLetterCaseEnds) {
    // Upper case, mixed case with a further word, and Esc in the main dialog all end the program
    // with status 0.
    for (const char* quit : {"/QUIT<Enter>", "/Quit now<Enter>", "<Esc>"})
        EXPECT_EXIT(run(quit), ::testing::ExitedWithCode(0), "") << quit;
}

}  // namespace
