// The maintenance tools as a dictionary maker uses them: the real programs on
// real files, exact output and exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "database/testing/record_file.h"
#include "program_run.h"

namespace {

using testdata::Record;
using Lines = std::vector<std::string>;

// Given as both the input and the sort string of a charset, so each letter keeps its own place and
// none fold together.
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Thirty-three spaces and a carriage return, as the expected error output shows them: they lead
// the out-of-order report and come twice after the word shown while an index is made.
const std::string kPad = std::string(33, ' ') + "\r";

// args is taken by value, so the binary path can be put in front without touching the caller's
// list.
ProgramResult lexaro(const std::string& dir, Lines args) {
    args.insert(args.begin(), LEXARO_BINARY);
    return runProgram(dir, args);
}

ProgramResult lexaroBuild(const std::string& dir, Lines args) {
    args.insert(args.begin(), LEXARO_BUILD_BINARY);
    return runProgram(dir, args);
}

// std::getline splits at each newline; a final newline adds no empty line, and a last line without
// one is still kept.
Lines linesOf(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Pads on the right to width, e.g. "plum" to 31 adds 27 spaces; it expects text no longer than
// width.
std::string padded(const std::string& text, size_t width) {
    return text + std::string(width - text.size(), ' ');
}

// A dictionary in a directory of its own: forward and backward data files, a
// user dictionary behind the forward one, both charsets plain letters.
class Dictionary {
public:
    // Writes both data files, a one-record user dictionary and dict.ini into dir, which already
    // exists when this body runs; input and sort become the charset strings of both sections.
    Dictionary(const std::vector<Record>& forward, const std::vector<Record>& backward,
               const std::string& input = kLetters, const std::string& sort = kLetters) {
        testdata::writeRecords(dir.file("fwd.wb"), forward);
        testdata::writeRecords(dir.file("bwd.wb"), backward);
        // Always written, so index builds on these dictionaries also create user.sdx.
        testdata::writeRecords(dir.file("user.wb"), {{"Smith", "Forgeron"}});
        CConfig config;
        config["languages"]["from"] = "English";
        config["languages"]["to"] = "French";
        config["files"]["forward"] = "fwd.wb";
        config["files"]["backward"] = "bwd.wb";
        config["user"]["forward"] = "user.wb";
        for (const char* section : {"source charset", "destination charset"}) {
            config[section]["input"] = input;
            config[section]["sort"] = sort;
        }
        testdata::writeIni(dir.file("dict.ini"), config);
    }

    const std::string& path() const { return dir.path(); }
    std::string file(const std::string& name) const { return dir.file(name); }

private:
    testdata::TempDir dir;
};

// With plain letters, capitals come before small letters, so Apple before apple keeps both files
// in order.
TEST(CheckOption, IsSilentOnASoundDictionary) {
    const Dictionary dict({{"Apple", "Pomme"}, {"apple", "pomme"}, {"pear", "poire"}},
                          {{"poire", "pear"}, {"pomme", "apple"}});
    const ProgramResult r = lexaro(dict.path(), {"-C", "dict.ini"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// pear after plum breaks the order; records count from 0, so plum and pear are records 1 and 2,
// with words padded to 31 columns and translations to 53.
TEST(CheckOption, ReportsRecordsOutOfOrder) {
    const Dictionary dict({{"apple", "pomme"}, {"plum", "prune"}, {"pear", "poire"}}, {});
    const ProgramResult r = lexaro(dict.path(), {"-C", "dict.ini"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kPad + "Wrong order in records 1 and 2 [1] \n\t of database fwd.wb:\n" +
                         padded("plum", 31) + " l( 39) " + padded("prune", 53) + "\n" +
                         padded("pear", 31) + " e( 32) " + padded("poire", 53) + "\nAborting\n");
}

// The forward file is out of order and the backward one is sound, so the -o value decides which
// file the check reads: 2 passes, 1 fails.
TEST(CheckOption, ChecksOnlyTheChosenDirection) {
    const Dictionary dict({{"b", "x"}, {"a", "y"}}, {{"a", "b"}});
    EXPECT_EQ(lexaro(dict.path(), {"-C", "-o", "2", "dict.ini"}).status, 0);
    EXPECT_EQ(lexaro(dict.path(), {"-C", "-o", "1", "dict.ini"}).status, 255);
}

TEST(DumpOptions, PrintTheCharsetTablesOfBothDirections) {
    // Capitals and small letters fold together, the full stop is skipped.
    const Dictionary dict({}, {}, "aAbB.", "aabb?");
    // Columns read downwards: codes 32, 39, 44, 45, 65, 66, 97, 98 in order with their priorities.
    // Space, apostrophe, comma and hyphen appear at priority 1 though the input string lacks them,
    // and the full stop is absent.
    const std::string byCode = "Charset information for database %s\n"
                               "     ( 32):   1    ,( 44):   1    A( 65):   2    a( 97):   2\n"
                               "    '( 39):   1    -( 45):   1    B( 66):   3    b( 98):   3\n";
    // The same eight entries ordered by priority, then code, so a(97) at priority 2 comes before
    // B(66) at priority 3.
    const std::string byPriority = "Charset information for database %s\n"
                                   "     ( 32):   1    ,( 44):   1    A( 65):   2    B( 66):   3\n"
                                   "    '( 39):   1    -( 45):   1    a( 97):   2    b( 98):   3\n";
    // Fills %s once with each section name and joins the two tables, source first.
    const auto both = [](std::string table) {
        const size_t at = table.find("%s");
        return table.substr(0, at) + "source charset" + table.substr(at + 2) +
               table.substr(0, at) + "destination charset" + table.substr(at + 2);
    };
    const ProgramResult d = lexaro(dict.path(), {"-d", "dict.ini"});
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.out, both(byCode));
    const ProgramResult sorted = lexaro(dict.path(), {"-D", "dict.ini"});
    EXPECT_EQ(sorted.status, 0);
    EXPECT_EQ(sorted.out, both(byPriority));
}

// dog has an empty translation and comes back as "dog|"; the 34-byte word comes back cut to its
// first 31 bytes.
TEST(ExportOption, WritesTheChosenDirectionAsRead) {
    const std::string longWord(31, 'W');
    const Dictionary dict({{"cat", "chat"}, {"dog", ""}, {longWord + "cut", "long"}},
                          {{"chat", "cat"}, {"chien", "dog, hound"}});
    const ProgramResult forward = lexaro(dict.path(), {"-e", "1", "dict.ini"});
    EXPECT_EQ(forward.status, 0);
    EXPECT_EQ(forward.out, "cat|chat\ndog|\n" + longWord + "|long\n");
    EXPECT_EQ(forward.err, "");
    const ProgramResult backward = lexaro(dict.path(), {"-e", "2", "dict.ini"});
    EXPECT_EQ(backward.status, 0);
    EXPECT_EQ(backward.out, "chat|cat\nchien|dog, hound\n");
}

// '9' is not a letter and sits at index 5 of "chien9"; the first record is still written, and the
// error message is expected on standard output.
TEST(ExportOption, StopsAtAByteOutsideTheCharset) {
    const Dictionary dict({{"cat", "chat"}, {"dog", "chien9"}}, {});
    const ProgramResult r = lexaro(dict.path(), {"-e", "1", "dict.ini"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out.substr(0, 9), "cat|chat\n");
    EXPECT_NE(r.out.find("Invalid character '9' (57) in target[5] for database fwd.wb:"),
              std::string::npos);
}

// Four bytes, most significant first, e.g. be(3) is three zero bytes followed by 3.
std::string be(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The 104 bytes are 26 slots of 4, one per capital letter; only this letter's slot is set, so
// letter must be a capital.
std::string slotsWith(char letter, uint32_t index) {
    std::string slots(104, '\0');
    slots.replace(4 * (letter - 'A'), 4, be(index));
    return slots;
}

TEST(IndexOption, WritesTheIndexOfEveryDataFile) {
    const Dictionary dict({{"Apple", "Pomme"}, {"Robert", "x"}, {"Rubin", "x"}, {"Rupert", "x"}},
                          {{"Robert", "x"}, {"Rubin", "x"}, {"Rupert", "x"}});
    const ProgramResult r = lexaro(dict.path(), {"-K", "dict.ini"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Creating fwd.sdx\nApple" + kPad + kPad + "Creating user.sdx\nSmith" + kPad +
                         kPad + "Creating bwd.sdx\nRobert" + kPad + kPad);
    // The letter slots come first, where R holds 1, the first record starting with R. Then each
    // record gets an entry: a four-character code and a number. Robert's R163 holds 3, Rupert's
    // record with the same code; entries with no later match hold 0.
    EXPECT_EQ(readFile(dict.file("fwd.sdx")),
              slotsWith('R', 1) + "A140" + be(0) + "R163" + be(3) + "R150" + be(0) + "R163" +
                  be(0));
    // Robert, Rubin and Rupert are records 0 to 2 here, so R's slot holds 0 and Robert's entry
    // points at 2.
    EXPECT_EQ(readFile(dict.file("bwd.sdx")),
              slotsWith('R', 0) + "R163" + be(2) + "R150" + be(0) + "R163" + be(0));
    EXPECT_EQ(readFile(dict.file("user.sdx")), slotsWith('S', 0) + "S530" + be(0));
}

// -o 2 limits -K to the backward file; the user dictionary, which goes with the forward one, gets
// no index either.
TEST(IndexOption, BuildsOnlyTheBackwardIndexWhenAsked) {
    const Dictionary dict({{"Apple", "Pomme"}}, {{"Pomme", "Apple"}});
    const ProgramResult r = lexaro(dict.path(), {"-o", "2", "-K", "dict.ini"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "Creating bwd.sdx\nPomme" + kPad + kPad);
    EXPECT_TRUE(std::filesystem::exists(dict.file("bwd.sdx")));
    EXPECT_FALSE(std::filesystem::exists(dict.file("fwd.sdx")));
    EXPECT_FALSE(std::filesystem::exists(dict.file("user.sdx")));
}

// Small and capital accented e fold onto small e; the word lists are ISO-8859-1.
class BuilderTest : public ::testing::Test {
protected:
    // \xc9 and \xe9 sit at the places of the two e's in the sort string, so both sort as small e.
    BuilderTest() {
        CConfig config;
        for (const char* section : {"source charset", "destination charset"}) {
            config[section]["input"] = kLetters + "\xc9\xe9";
            config[section]["sort"] = kLetters + "ee";
        }
        config["files"]["forward"] = "fwd.wb";
        config["files"]["backward"] = "bwd.wb";
        testdata::writeIni(dir.file("dict.ini"), config);
    }

    // Each call rewrites list.txt, then puts the config, list and output names after the given
    // options.
    ProgramResult build(const std::string& list, const std::string& output, Lines options = {}) {
        testdata::writeBytes(dir.file("list.txt"), list);
        options.insert(options.end(), {"dict.ini", "list.txt", output});
        return lexaroBuild(dir.path(), options);
    }

    testdata::TempDir dir;
};

TEST_F(BuilderTest, BuildsBothDirectionsThatCheckAndExportGiveBack) {
    const std::string list =
        "th\xe9|tea\nthe|le, la\n\xe9t\xe9|summer\nete|typo\n\xc9t\xe9|Summer\ncat|chat\na|un\n";
    // The same list builds each direction; the backward export below shows --backward keys records
    // by their translations.
    const ProgramResult forward = build(list, "fwd.wb");
    ASSERT_EQ(forward.status, 0) << forward.err;
    EXPECT_EQ(forward.err, "");
    const ProgramResult backward = build(list, "bwd.wb", {"--backward"});
    ASSERT_EQ(backward.status, 0) << backward.err;

    const ProgramResult check = lexaro(dir.path(), {"-C", "dict.ini"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out + check.err, "");

    // Sorted under the folding collation; equal words keep their input order.
    const ProgramResult exported = lexaro(dir.path(), {"-e", "1", "dict.ini"});
    EXPECT_EQ(exported.out, "a|un\ncat|chat\n\xe9t\xe9|summer\nete|typo\n\xc9t\xe9|Summer\n"
                            "th\xe9|tea\nthe|le, la\n");
    // Sorting both sides compares the lines regardless of collation: every list line comes back
    // exactly once.
    Lines given = linesOf(list), back = linesOf(exported.out);
    std::sort(given.begin(), given.end());
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, given);

    // "le, la" gives two backward records, la|the and le|the; capitals sort before small letters,
    // so Summer comes first.
    EXPECT_EQ(lexaro(dir.path(), {"-e", "2", "dict.ini"}).out,
              "Summer|\xc9t\xe9\nchat|cat\nla|the\nle|the\nsummer|\xe9t\xe9\ntea|th\xe9\n"
              "typo|ete\nun|a\n");
}

TEST_F(BuilderTest, NamesEveryLineItCannotStoreAndWritesNothing) {
    const ProgramResult r =
        build("cat|chat\ncaf\xe8|coffee\nno bar\n |blank\ndog|chien\n\x1b[2J|clear\n", "fwd.wb");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "list.txt:2: byte 0xe8 at position 3 of the word \"caf\xe8\" is not in the charset "
              "[source charset]\n"
              "list.txt:3: no \"|\" between word and translation\n"
              "list.txt:4: empty word\n"
              // A control character is shown, not sent to the terminal.
              "list.txt:6: byte 0x1b at position 0 of the word \"\\x1B[2J\" is not in the charset "
              "[source charset]\n"
              "lexaro-build: 4 error(s); fwd.wb not written\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("fwd.wb")));
}

// Warnings are counted by kind; --verbose lists each one too.
TEST_F(BuilderTest, CutsTooLongWordsAndContinuesLongTranslationsWithWarnings) {
    // 35 bytes, four over the 31-byte limit the warning names.
    const std::string word(35, 'w');
    const std::string items = "to take, to seize, to grab, to catch, to capture, to get hold of";
    // The item list alone is 64 bytes; with ", " and 60 x's added, the translation needs
    // splitting.
    const std::string list = word + "|long\ntake|" + items + ", " + std::string(60, 'x') + "\n";
    const std::string counts = "  translation items cut at a word: 1\n  words cut to 31 bytes: 1\n";

    const ProgramResult quiet = build(list, "fwd.wb");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "lexaro-build: warnings (--verbose lists them):\n" + counts);

    const ProgramResult r = build(list, "fwd.wb", {"--verbose"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "list.txt:1: warning: word \"" + word + "\" is 35 bytes long; cut to 31: \"" +
                         word.substr(0, 31) + "\"\n" +
                         "list.txt:2: warning: translation of \"take\": 1 item(s) longer than 53 "
                         "bytes cut at a word\n"
                         "lexaro-build: warnings:\n" + counts);
    // Items join into records of at most 53 bytes. The first five make 48, and adding "to get hold
    // of" would give 64, so it starts a new record. The 60 x's have no space and are cut to 53.
    EXPECT_EQ(readFile(dir.file("fwd.wb")),
              testdata::encodeRecord({"take", "to take, to seize, to grab, to catch, to capture"}) +
                  testdata::encodeRecord({"take", "to get hold of"}) +
                  testdata::encodeRecord({"take", std::string(53, 'x')}) +
                  testdata::encodeRecord({word.substr(0, 31), "long"}));
}

TEST_F(BuilderTest, ExplainsItsUsage) {
    const ProgramResult help = lexaroBuild(dir.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind at position 0 checks that the help text starts with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: lexaro-build [-b] [-s SECTION] CONFIG INPUT OUTPUT\n", 0), 0u);
    const ProgramResult wrong = lexaroBuild(dir.path(), {"dict.ini", "list.txt"});
    // Too few names is a usage error with status 2, while a missing section gives 1.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "lexaro-build: expected CONFIG, INPUT and OUTPUT\n"
                         "Try 'lexaro-build --help'.\n");
    const ProgramResult section = build("a|b\n", "fwd.wb", {"-s", "no such"});
    EXPECT_EQ(section.status, 1);
    EXPECT_EQ(section.err, "lexaro-build: dict.ini has no section [no such]\n");
}

// A FIFO as the configuration would keep the builder waiting for a writer.
TEST_F(BuilderTest, NamesAConfigurationThatIsNotARegularFile) {
    ASSERT_EQ(mkfifo(dir.file("fifo.ini").c_str(), 0600), 0);
    testdata::writeBytes(dir.file("list.txt"), "a|b\n");
    const ProgramResult r = lexaroBuild(dir.path(), {"fifo.ini", "list.txt", "fwd.wb"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "fifo.ini is not a regular file\nAborting\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("fwd.wb")));
}

// The sample dictionary made by the build: sound in both directions, and it
// gives back every line of its word list.
TEST(SampleDictionary, PassesTheCheckAndExportsItsWordList) {
    // The check and both exports read the files in LEXARO_SAMPLE_DIR in place.
    const ProgramResult check = lexaro(LEXARO_SAMPLE_DIR, {"-C", "en-fr.ini"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out + check.err, "");

    Lines source = linesOf(readFile(std::string(LEXARO_SAMPLE_DIR) + "/en-fr.txt"));
    Lines exported = linesOf(lexaro(LEXARO_SAMPLE_DIR, {"-e", "1", "en-fr.ini"}).out);
    // Keeps a short or empty list from making the equality below pass trivially.
    ASSERT_GT(source.size(), 300u);
    std::sort(source.begin(), source.end());
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, source);
    const ProgramResult backward = lexaro(LEXARO_SAMPLE_DIR, {"-e", "2", "en-fr.ini"});
    EXPECT_EQ(backward.status, 0);
    // More backward lines than list lines: translations with several items give several backward
    // records.
    EXPECT_GT(linesOf(backward.out).size(), source.size());
}

}  // namespace
