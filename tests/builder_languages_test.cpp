// lexaro-build as a dictionary maker uses it for a language pair: a UTF-8 word
// list and a configuration without charsets become a dictionary that passes
// the check, sorted in each language's own alphabetical order.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "database/testing/record_file.h"
#include "foundation/codepage.h"
#include "foundation/utf8.h"
#include "program_run.h"

namespace {

using Lines = std::vector<std::string>;

// Puts the program in front of the arguments as their first element and runs it in dir. args is
// taken by value, so the caller's list is left as it is.
ProgramResult run(const std::string& dir, const char* program, Lines args) {
    args.insert(args.begin(), program);
    return runProgram(dir, args);
}

// The configuration a dictionary maker writes by hand: no charset at all.
const std::string kConfig =
    "; my dictionary\n"
    "[languages]\nfrom=Mine\nto=Yours\n\n"
    "[files]\nforward=fwd.wb\nbackward=bwd.wb\n\n"
    "[user]\nforward=fwd-user.wb\nbackward=bwd-user.wb\n";

// Text in a file charset, from UTF-8.
std::string encoded(const std::string& charset, const std::string& utf8) {
    // Each UTF-8 code point of the text becomes one byte of the charset. The result of fromUnicode
    // is used without a check, so every character passed in here must have a byte in that charset.
    const auto page = CodePage::Open(charset);
    std::string bytes;
    std::string_view rest = utf8;
    while (const auto c = takeUtf8(rest)) bytes += static_cast<char>(*page->fromUnicode(*c));
    return bytes;
}

// One language pair holds the word list to build from and the forward words in the order the
// export must show them. It also holds the charset expected for the data file and the display code
// page expected in the written configuration.
struct Pair {
    const char* languages;
    const char* list;           // UTF-8
    const char* forwardOrder;   // the words of the forward file, in order, UTF-8
    const char* fileCharset;
    const char* displayCodePage;
};

// The orders follow each language's alphabet, not byte order. German umlauts sort with their plain
// letters, so ähnlich falls between Abend and Äpfel. Polish ć, ł, ź and ż follow c, l and z.
// Russian ё sorts with е, Spanish ñ follows n, and Swedish å, ä and ö come after z.
const Pair kPairs[] = {
    {"deu-eng",
     "Zug|train\nÄpfel|apples\nApfel|apple\nAbend|evening\nähnlich|similar\nÖl|oil\n"
     "Schlüssel|key\nUfer|shore\nüber|over, above\n",
     "Abend ähnlich Äpfel Apfel Öl Schlüssel über Ufer Zug", "ISO-8859-1", "CP850"},
    {"pol-eng",
     "żaba|frog\nźle|badly\nzebra|zebra\nłódź|boat\nlis|fox\nmama|mum\nćma|moth\ncel|aim\n",
     "cel ćma lis łódź mama zebra źle żaba", "ISO-8859-2", "CP852"},
    {"rus-eng",
     "ёж|hedgehog\nель|fir\nдом|house\nелка|fir tree\nёлка|Christmas tree\nжук|beetle\n",
     "дом ёж елка ёлка ель жук", "ISO-8859-5", "CP866"},
    {"spa-eng", "oso|bear\nñu|gnu\nnube|cloud\nnunca|never\n", "nube nunca ñu oso",
     "ISO-8859-1", "CP850"},
    {"swe-eng", "öl|beer\nål|eel\nzon|zone\näpple|apple\n", "zon ål äpple öl", "ISO-8859-1",
     "CP850"},
};

TEST(BuilderLanguages, MakesADictionaryThatChecksFromAUtf8ListForEachPair) {
    for (const Pair& pair : kPairs) {
        // Names the pair in every failure reported inside the loop.
        SCOPED_TRACE(pair.languages);
        testdata::TempDir dir;
        testdata::writeBytes(dir.file("dict.ini"), kConfig);
        testdata::writeBytes(dir.file("words.txt"), pair.list);
        const ProgramResult forward = run(dir.path(), LEXARO_BUILD_BINARY,
                                          {"-l", pair.languages, "dict.ini", "words.txt", "fwd.wb"});
        EXPECT_EQ(forward.status, 0);
        EXPECT_EQ(forward.err, "");
        // The backward build uses -b and the long --languages spelling, so both spellings of the
        // language option are run.
        const ProgramResult backward = run(
            dir.path(), LEXARO_BUILD_BINARY,
            {"-b", "--languages", pair.languages, "dict.ini", "words.txt", "bwd.wb"});
        EXPECT_EQ(backward.status, 0);
        EXPECT_EQ(backward.err, "");

        // The user data files exist, so the whole dictionary checks.
        EXPECT_EQ(readFile(dir.file("fwd-user.wb")), "");
        EXPECT_TRUE(std::filesystem::exists(dir.file("bwd-user.wb")));
        // -C checks the whole dictionary and must print nothing on either stream.
        const ProgramResult check = run(dir.path(), LEXARO_BINARY, {"-C", "dict.ini"});
        EXPECT_EQ(check.status, 0);
        EXPECT_EQ(check.out + check.err, "");

        std::string words;
        // -e 1 exports the forward file as lines of the form word|..., and only the part before
        // the first | is kept. The words are compared with the expected order recoded into the
        // file charset, so the export gives the file's bytes, not UTF-8.
        std::istringstream exported(
            run(dir.path(), LEXARO_BINARY, {"-e", "1", "dict.ini"}).out);
        for (std::string line; std::getline(exported, line);)
            words += (words.empty() ? "" : " ") + line.substr(0, line.find('|'));
        EXPECT_EQ(words, encoded(pair.fileCharset, pair.forwardOrder));

        const std::string ini = readFile(dir.file("dict.ini"));
        // rfind at position 0 matches only at the start, so the maker's text must open the file
        // unchanged, with the written sections after it.
        EXPECT_EQ(ini.rfind(kConfig, 0), 0u) << "the maker's own lines stay first";
        EXPECT_NE(ini.find(std::string("[display]\ncodepage=") + pair.displayCodePage + "\n"),
                  std::string::npos);
    }
}

// Once written, the sections are the configuration's own: building again
// without -l reads the same charset, and writing them again changes nothing.
TEST(BuilderLanguages, RewritesItsSectionsInPlaceAndBuildsTheSameWithoutThem) {
    testdata::TempDir dir;
    // A section the builder does not know, added to see that it survives the rewrite.
    testdata::writeBytes(dir.file("dict.ini"), kConfig + "[extra]\nkept=yes\n");
    testdata::writeBytes(dir.file("words.txt"), kPairs[0].list);
    ASSERT_EQ(run(dir.path(), LEXARO_BUILD_BINARY,
                  {"-l", "de-en", "dict.ini", "words.txt", "fwd.wb"}).status, 0);
    const std::string ini = readFile(dir.file("dict.ini"));
    const std::string data = readFile(dir.file("fwd.wb"));
    // Running the same build again must leave the configuration exactly as it was, byte for byte.
    ASSERT_EQ(run(dir.path(), LEXARO_BUILD_BINARY,
                  {"-l", "de-en", "dict.ini", "words.txt", "fwd.wb"}).status, 0);
    EXPECT_EQ(readFile(dir.file("dict.ini")), ini);
    EXPECT_NE(ini.find("[extra]\nkept=yes\n"), std::string::npos);
    std::filesystem::remove(dir.file("fwd.wb"));
    // Without -l the builder reads the charset from the sections it wrote before, and it must
    // write the same data file.
    ASSERT_EQ(run(dir.path(), LEXARO_BUILD_BINARY, {"dict.ini", "words.txt", "fwd.wb"}).status, 0);
    EXPECT_EQ(readFile(dir.file("fwd.wb")), data);
}

TEST(BuilderLanguages, CountsWhatItSpellsInOtherLettersAndListsItWhenAsked) {
    testdata::TempDir dir;
    testdata::writeBytes(dir.file("dict.ini"), kConfig);
    // The list opens with a UTF-8 byte order mark, which the expected record shows is not taken
    // into the word. œ, the dash and the two quotes make 4 characters spelt in other letters. The
    // three Cyrillic letters have no byte in the charset, and each becomes ?.
    testdata::writeBytes(dir.file("words.txt"),
                         "\xef\xbb\xbf" "cœur|heart — „core“\nдом|house\n");
    const Lines args{"-l", "fra-eng", "dict.ini", "words.txt", "fwd.wb"};
    const ProgramResult quiet = run(dir.path(), LEXARO_BUILD_BINARY, args);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err,
              "lexaro-build: warnings (--verbose lists them):\n"
              "  characters spelt in other letters: 4\n"
              "  characters with no spelling in the charset: 3\n");
    Lines verbose = args;
    verbose.insert(verbose.begin(), "--verbose");
    const ProgramResult listed = run(dir.path(), LEXARO_BUILD_BINARY, verbose);
    // Only the text before the summary is compared. It has one line per character, with the file
    // and line number, the word as written and the character's Unicode name.
    EXPECT_EQ(listed.err.substr(0, listed.err.find("lexaro-build:")),
              "words.txt:1: warning: \"coeur\": U+0153 LATIN SMALL LIGATURE OE written as \"oe\"\n"
              "words.txt:1: warning: \"heart - \"core\"\": U+2014 EM DASH written as \"-\"\n"
              "words.txt:1: warning: \"heart - \"core\"\": U+201E DOUBLE LOW-9 QUOTATION MARK "
              "written as \"\"\"\n"
              "words.txt:1: warning: \"heart - \"core\"\": U+201C LEFT DOUBLE QUOTATION MARK "
              "written as \"\"\"\n"
              "words.txt:2: warning: \"???\": U+0434 CYRILLIC SMALL LETTER DE has no spelling in "
              "the charset; written as \"?\"\n"
              "words.txt:2: warning: \"???\": U+043E CYRILLIC SMALL LETTER O has no spelling in "
              "the charset; written as \"?\"\n"
              "words.txt:2: warning: \"???\": U+043C CYRILLIC SMALL LETTER EM has no spelling in "
              "the charset; written as \"?\"\n");
    // The records come out sorted, so the line that was second in the list is first in the file.
    EXPECT_EQ(readFile(dir.file("fwd.wb")),
              testdata::encodeRecord({"???", "house"}) +
                  testdata::encodeRecord({"coeur", "heart - \"core\""}));
}

// Messages quote words as the screen shows them: on a terminal as the letters
// they stand for, into a pipe as display bytes (code page 850 here).
TEST(BuilderLanguages, ShowsDictionaryTextOnATerminalInItsEncoding) {
    testdata::TempDir dir;
    testdata::writeBytes(dir.file("dict.ini"), kConfig);
    // The word is written in the file charset's bytes, one per letter, which is why the message
    // counts 35 bytes.
    const std::string word = "Schl\xfcsselbundanh\xe4ngerverkaufsstelle";
    testdata::writeBytes(dir.file("words.txt"), word + "|x\n");
    const Lines args{"-v", "-l", "deu-eng", "dict.ini", "words.txt", "fwd.wb"};
    const ProgramResult piped = run(dir.path(), LEXARO_BUILD_BINARY, args);
    // Into a pipe, the two non-ASCII letters come out as other bytes, those of the display code
    // page.
    EXPECT_NE(piped.err.find("\"Schl\x81sselbundanh\x84ngerverkaufsstelle\" is 35 bytes long"),
              std::string::npos)
        << piped.err;

    std::string command = LEXARO_BUILD_BINARY;
    for (const std::string& arg : args) command += " " + arg;
    // script runs the same command on a pseudo-terminal under a UTF-8 locale and copies what it
    // shows, messages included, to its own standard output. There the word must come back as UTF-8
    // letters.
    const ProgramResult terminal =
        run(dir.path(), "/usr/bin/env", {"LC_ALL=C.UTF-8", "script", "-qec", command, "/dev/null"});
    EXPECT_EQ(terminal.status, 0);
    EXPECT_NE(terminal.out.find("\"Schlüsselbundanhängerverkaufsstelle\" is 35 bytes long"),
              std::string::npos)
        << terminal.out;
}

TEST(BuilderLanguages, RefusesWhatItCannotReadOrWrite) {
    testdata::TempDir dir;
    testdata::writeBytes(dir.file("dict.ini"), kConfig);
    testdata::writeBytes(dir.file("words.txt"), "caf\xe9|coffee\n");
    // german has more than three letters, so the pair is refused as a usage mistake, with status 2
    // and a pointer to --help.
    const ProgramResult language = run(dir.path(), LEXARO_BUILD_BINARY,
                                       {"-l", "german-eng", "dict.ini", "words.txt", "fwd.wb"});
    EXPECT_EQ(language.status, 2);
    EXPECT_EQ(language.err,
              "lexaro-build: \"german\" is not a language code: give two or three letters of "
              "ISO 639, such as de or deu\nTry 'lexaro-build --help'.\n");
    const ProgramResult charset = run(
        dir.path(), LEXARO_BUILD_BINARY,
        {"-l", "deu-eng", "--charset", "NOPE", "dict.ini", "words.txt", "fwd.wb"});
    EXPECT_EQ(charset.status, 2);
    // A refused charset leaves the configuration as the maker wrote it.
    EXPECT_EQ(readFile(dir.file("dict.ini")), kConfig);

    const ProgramResult notUtf8 =
        run(dir.path(), LEXARO_BUILD_BINARY,
            {"-l", "deu-eng", "--encoding", "utf-8", "dict.ini", "words.txt", "fwd.wb"});
    // The lone byte \xe9 is not valid UTF-8, so the line is an error: status 1, and no data file
    // is created.
    EXPECT_EQ(notUtf8.status, 1);
    EXPECT_EQ(notUtf8.err,
              "words.txt:1: not UTF-8 (--encoding=raw takes the text byte for byte, in the data "
              "file's own charset)\nlexaro-build: 1 error(s); fwd.wb not written\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("fwd.wb")));
    const ProgramResult unwritable =
        run(dir.path(), LEXARO_BUILD_BINARY, {"dict.ini", "words.txt", "missing/fwd.wb"});
    // The target directory does not exist, so the result is status 1 with the system's reason in
    // the message.
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "lexaro-build: cannot write missing/fwd.wb: No such file or directory\n");
    // Taken as it is, the same line is the data file's own Latin-1.
    EXPECT_EQ(run(dir.path(), LEXARO_BUILD_BINARY, {"dict.ini", "words.txt", "fwd.wb"}).status, 0);
    EXPECT_EQ(readFile(dir.file("fwd.wb")), testdata::encodeRecord({"caf\xe9", "coffee"}));
}

}  // namespace
