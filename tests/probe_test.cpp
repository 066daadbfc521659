// The charset probing run as a dictionary maker uses it: the real programs on
// real files.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "database/testing/record_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using Result = ProgramResult;
using Limits = ProgramLimits;

// The program path goes in front, so callers pass only options. The run starts in dir, which is
// why the tests name the configuration by the relative name "d.ini".
Result lexaro(const std::string& dir, std::vector<std::string> args, Limits limits = {}) {
    args.insert(args.begin(), LEXARO_BINARY);
    return runProgram(dir, args, limits);
}

// File names are sorted because directory_iterator yields no fixed order. That lets a listing
// taken before a run equal one taken after, which is how the tests find leftover temporary files.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Removes the named sections, header and lines, as a copy that leaves them out does.
std::string without(const std::string& config, const std::vector<std::string>& sections) {
    // Lines before the first header belong to the section named "". Such lines are dropped only if
    // "" is among the sections.
    std::istringstream in(config);
    std::string line, kept, current;
    while (std::getline(in, line)) {
        // The current section changes before the membership test, so a header line goes or stays
        // with its own section. With {"source charset"}, "[source charset]", its two lines and "#
        // gone with its section" are dropped, and the following "[files]" line starts being kept
        // again.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') current = line.substr(1, line.size() - 2);
        // Only a line whose first and last characters are brackets counts as a header. The
        // indented comment in kConfig therefore stays with whatever section precedes it.
        if (std::find(sections.begin(), sections.end(), current) == sections.end()) kept += line + "\n";
    }
    return kept;
}

// Matches exactly three lines, input, output and sort, in that order, each with any text up to its
// line feed.
const std::string kBody = "input=[^\n]*\noutput=[^\n]*\nsort=[^\n]*\n";

bool matches(const std::string& text, const std::string& pattern) {
    // regex_match must consume the whole text, so any extra output after the expected sections
    // fails the match.
    return std::regex_match(text, std::regex(pattern));
}

// A dictionary in a fresh directory: one data file per direction, written
// in the order given (the backward one possibly empty), and the
// configuration text as given.
class Dictionary {
public:
    Dictionary(const std::vector<testdata::Record>& forward, const std::vector<testdata::Record>& backward,
               const std::string& config) {
        // Mode 755 on the scratch directory lets a run that has dropped to another user still
        // enter and read it.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        // These names match the forward= and backward= entries of kConfig. The configuration text
        // itself is written exactly as passed.
        testdata::writeRecords(dir.file("f.wb"), forward);
        testdata::writeRecords(dir.file("b.wb"), backward);
        testdata::writeBytes(ini(), config);
    }
    std::string ini() const { return dir.file("d.ini"); }
    // Reads the file afresh on every call, so it shows any rewrite made by a run.
    std::string config() const { return readFile(ini()); }

    testdata::TempDir dir;
};

std::vector<testdata::Record> records(const std::vector<std::string>& words) {
    std::vector<testdata::Record> list;
    // Every record gets the same translation "t", so only the order of the words differs between
    // lists.
    for (const std::string& w : words) list.push_back({w, "t"});
    return list;
}

// Comments and sections around the charset sections, all to be kept.
const std::string kConfig =
    "; A small dictionary\n"
    "[languages]\nfrom=Upper\nto=Lower\n"
    "\n"
    "[source charset]\ninput=aAbcdt\nsort=aabcdt\n"
    "# gone with its section\n"
    "[files]\n# the data\nforward=f.wb\nbackward=b.wb\n"
    "[destination charset]\ninput=txy\nsort=txy\n"
    "[user]\n; none yet\n"
    "  # indented comment\n";

// The words alternate small and capital first letters, so their order fits only when 'a' and 'A'
// are treated alike.
const std::vector<testdata::Record> kForward = records({"a", "Ab", "ac", "Ad", "b"});
// Uses only x and y, both listed in the destination charset "txy".
const std::vector<testdata::Record> kBackward = records({"x", "y", "yy"});

TEST(Probe, PrintsBothSectionsAndTheCommentLine) {
    const Dictionary d(kForward, kBackward, kConfig);
    const Result r = lexaro(d.dir.path(), {"-p", "d.ini"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(matches(r.out, "\\[source charset\\]\n" + kBody + "\\[destination charset\\]\n" + kBody +
                                   "# Probed without smart option, without vague option\n"))
        << r.out;
    // Without smart probing: the bytes found, in code order, each its own rank.
    EXPECT_NE(r.out.find("input=Aabcdt\noutput=Aabcdt\nsort=Aabcdt\n"), std::string::npos) << r.out;
    // Printing with -p must leave the configuration byte for byte as it was.
    EXPECT_EQ(d.config(), kConfig);
}

TEST(Probe, CommentLineNamesTheOptions) {
    const Dictionary d(kForward, kBackward, kConfig);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"-s", "# Probed with smart option, without vague option\n"},
        {"-V", "# Probed with smart option, with vague option\n"},
        {"-S", "# Probed with smart option, with strong vague option\n"}};
    for (const auto& [option, comment] : cases) {
        // "-o 2" limits the run to the destination section, so the output is that one section
        // followed by the comment line the option produces.
        const Result r = lexaro(d.dir.path(), {"-p", option, "-o", "2", "d.ini"});
        EXPECT_EQ(r.status, 0) << option << r.err;
        EXPECT_TRUE(matches(r.out, "\\[destination charset\\]\n" + kBody + comment)) << option << r.out;
    }
}

TEST(Probe, RewriteKeepsEveryOtherLineAndReplacesOnlyTheProbedSections) {
    struct Case {
        const char* only;
        std::vector<std::string> replaced;
        std::string appended;
    };
    // A null only means both sections are probed and replaced. "1" and "2" pick the source or the
    // destination section alone.
    const std::vector<Case> cases{
        {nullptr, {"source charset", "destination charset"},
         "\\[source charset\\]\n" + kBody + "\\[destination charset\\]\n" + kBody},
        {"1", {"source charset"}, "\\[source charset\\]\n" + kBody},
        {"2", {"destination charset"}, "\\[destination charset\\]\n" + kBody}};
    for (const Case& c : cases) {
        const Dictionary d(kForward, kBackward, kConfig);
        const auto before = entries(d.dir.path());
        std::vector<std::string> args{"-P", "-V"};
        if (c.only) args.insert(args.end(), {"-o", c.only});
        args.push_back("d.ini");
        const Result r = lexaro(d.dir.path(), args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        // The copy of the old text gains one blank line: the configuration ends in a line feed.
        const std::string kept = without(kConfig, c.replaced) + "\n";
        // The rewritten file must start with the old text minus the replaced sections. Only what
        // follows that prefix is matched against the pattern.
        const std::string now = d.config();
        ASSERT_EQ(now.substr(0, kept.size()), kept);
        EXPECT_TRUE(matches(now.substr(kept.size()), c.appended + "# Probed with smart option, with vague option\n"))
            << now;
        // The same sorted listing before and after shows the rewrite added no file and removed
        // none.
        EXPECT_EQ(entries(d.dir.path()), before) << "no temporary file is left behind";
        // The rewritten configuration must pass the check with exit status 0 and nothing on
        // standard error.
        const Result checked = lexaro(d.dir.path(), {"-C", "d.ini"});
        EXPECT_EQ(checked.status, 0) << checked.err;
        EXPECT_EQ(checked.err, "");
    }
}

TEST(Probe, SectionIsLeftOutOnlyWhenItsReplacementIsWritten) {
    // A dictionary without a backward data file: nothing replaces its charset section.
    std::string config = kConfig;
    // 14 is the length of "backward=b.wb\n", so only that line goes. b.wb is still written, but
    // the configuration no longer names it.
    config.erase(config.find("backward=b.wb\n"), 14);
    // Whether the destination section is requested alone or both are probed, the old destination
    // section must survive unchanged.
    for (const std::vector<std::string>& only : {std::vector<std::string>{"-o", "2"}, std::vector<std::string>{}}) {
        const Dictionary d(kForward, kBackward, config);
        std::vector<std::string> args{"-P", "-V"};
        args.insert(args.end(), only.begin(), only.end());
        args.push_back("d.ini");
        const Result r = lexaro(d.dir.path(), args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(d.config().find("[destination charset]\ninput=txy\nsort=txy\n"), std::string::npos)
            << only.size() << "\n" << d.config();
    }
}

TEST(Probe, PrintedIntoAFileLeavesOnlyWhatTheProbeWrote) {
    // The file held more than the probe writes, as the loading notices may.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"a", "b"}, {"a", "abc", "ab"}}) {
        // The second word list puts "abc" before "ab", which the conflict test shows makes probing
        // fail. The empty alternative in the pattern below covers that failure.
        const Dictionary d(records(words), kBackward, kConfig);
        const std::string printed = d.dir.file("printed.ini");
        // 5000 bytes are more than the probe prints, so any old bytes left past the new text would
        // break the match.
        testdata::writeBytes(printed, std::string(5000, '#') + "\n");
        // The file given as the run's output already holds text, which must not survive the run.
        const Result r = lexaro(d.dir.path(), {"-p", "-V", "-o", "1", "d.ini"}, {.output = printed});
        EXPECT_TRUE(matches(readFile(printed), "\\[source charset\\]\n(" + kBody + "# Probed with smart option, with vague option\n)?"))
            << r.status << r.err << readFile(printed);
    }
}

TEST(Probe, RewriteKeepsThePermissionsAndWritesThroughALink) {
    const Dictionary d(kForward, kBackward, kConfig);
    // Mode 640, so the test can tell whether the rewrite carried the original permissions over.
    fs::permissions(d.ini(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("d.ini", d.dir.file("link.ini"));
    // The run is given the link rather than the file. Afterwards the link must still be a link and
    // the target's content must have changed.
    const Result r = lexaro(d.dir.path(), {"-P", "-V", "link.ini"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(d.dir.file("link.ini")));
    EXPECT_NE(d.config(), kConfig);
    // Masking with perms::all compares only the permission bits and ignores type and other flag
    // bits.
    EXPECT_EQ(fs::status(d.ini()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(Probe, ConflictsAreNamedAndLeaveTheConfigurationAlone) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<std::string> options;
        std::vector<std::string> reported;  // in standard error
    };
    // In the first case, "Ab" before "ac" puts 'A' before 'a', and "ac" before "Ad" puts 'a'
    // before 'A'. No order fits that, and the message suggests -V. In the second case, no
    // character order can place "abc" before its own prefix "ab".
    const std::vector<Case> cases{
        {"cycle without -V", {"Ab", "ac", "Ad"}, {"-P", "-s"},
         {"conflict: no order of characters fits", "before 'a' (a) in record 0 \"Ab\", record 1 \"ac\"",
          "before 'A' (A) in record 1 \"ac\", record 2 \"Ad\"", "(-V)"}},
        {"word before its own prefix", {"a", "abc", "ab"}, {"-P", "-V"},
         {"conflict: record 1 \"abc\" is followed by its own beginning, record 2 \"ab\""}},
    };
    for (const Case& c : cases) {
        // The empty backward list means only the source section has data that can conflict.
        const Dictionary d(records(c.words), {}, kConfig);
        std::vector<std::string> args = c.options;
        args.push_back("d.ini");
        const Result r = lexaro(d.dir.path(), args);
        EXPECT_EQ(r.status, 255) << c.name;
        for (const std::string& text : c.reported) EXPECT_NE(r.err.find(text), std::string::npos) << c.name << r.err;
        EXPECT_NE(r.err.find("Cannot probe the order of source charset"), std::string::npos) << r.err;
        EXPECT_EQ(d.config(), kConfig) << c.name;
        // Only the three files Dictionary made remain, so a failed probe leaves no partial rewrite
        // behind.
        EXPECT_EQ(entries(d.dir.path()), (std::vector<std::string>{"b.wb", "d.ini", "f.wb"})) << c.name;
    }
}

TEST(Probe, SkipsExcludedAndRecommendedCharacters) {
    // Sorted with apostrophe, hyphen and full stop counting for nothing.
    const auto words = records({"a-a", "ab", "a-b", "a'c", "ac", "a.d", "ad", "b", "b.", "bc"});
    struct Case {
        std::vector<std::string> options;
        std::string skipped;     // the bytes with the sort key "?"
        std::string diagnostic;  // in standard error
    };
    const std::vector<Case> cases{
        {{"-x", "'-."}, "'-.", ""},
        {{"-X", "-a"}, "'-.", "skipping \".\", as recommended"},
        {{"-V", "-a"}, "-.", "skipping"},  // the apostrophe ranks consistently between b and c
        {{"-X"}, "", "skipping \".\" would remove conflicts"},
    };
    // -x names the bytes to skip outright. -X and -a let the probe choose, and "-X" alone only
    // suggests what to skip and then fails.
    for (const Case& c : cases) {
        const Dictionary d(words, {}, kConfig);
        std::vector<std::string> args{"-p"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("d.ini");
        const Result r = lexaro(d.dir.path(), args);
        EXPECT_NE(r.err.find(c.diagnostic), std::string::npos) << c.options[0] << r.err;
        // An empty skipped set marks a run that must fail, so only its diagnostic and status are
        // checked.
        if (c.skipped.empty()) {
            EXPECT_EQ(r.status, 255);
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        std::smatch m;
        // Takes the first section printed. Group 1 is its input bytes and group 2 the sort keys,
        // which line up position by position.
        ASSERT_TRUE(std::regex_search(r.out, m, std::regex("input=([^\n]*)\noutput=[^\n]*\nsort=([^\n]*)\n")));
        std::string skipped;
        for (size_t i = 0; i < m.str(1).size(); ++i) {
            if (m.str(2)[i] == '?') skipped += m.str(1)[i];
        }
        // Sorted so the comparison ignores where the skipped bytes sit within the input line.
        std::sort(skipped.begin(), skipped.end());
        EXPECT_EQ(skipped, c.skipped) << c.options[0];
    }
}

TEST(Probe, CheckCountsMisorderedRecordsAndZListsTheConstraints) {
    // There are 4 neighbouring pairs. Under plain byte order, "c" then "cb" is fine (a prefix
    // first), but "cb"/"ca", "ca"/"b" and "b"/"a" are reversed, which gives 3 of 4.
    const Dictionary d(records({"c", "cb", "ca", "b", "a"}), {}, kConfig);
    const Result plain = lexaro(d.dir.path(), {"-p", "-c", "-o", "1", "d.ini"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.err.find("source charset: 3 of 4 pairs of neighbouring records in the wrong order"), std::string::npos)
        << plain.err;
    // The smart probe orders c before b before a, so no pair is wrong. -z prints each constraint
    // once: "b a" comes from both "cb"/"ca" and "b"/"a", and "c b" comes from "ca"/"b".
    const Result smart = lexaro(d.dir.path(), {"-p", "-s", "-c", "-z", "-o", "1", "d.ini"});
    EXPECT_EQ(smart.status, 0);
    EXPECT_EQ(smart.err, "b a\nc b\nsource charset: 0 of 4 pairs of neighbouring records in the wrong order "
                         "under the probed charset.\n");
}

TEST(Probe, FailedRewriteLeavesTheConfigurationAsItWas) {
    struct Case {
        const char* name;
        Limits limits;
        bool readOnlyDirectory;
        std::string reported;
    };
    // Root writes into read-only directories, so the run drops to "nobody" there.
    const std::vector<Case> cases{
        {"read-only directory", {.unprivileged = true}, true, "Could not create "},
        {"disk full", {.fileSize = 200}, false, "Could not write "},
    };
    for (const Case& c : cases) {
        const Dictionary d(kForward, kBackward, kConfig);
        const auto before = entries(d.dir.path());
        if (c.readOnlyDirectory) fs::permissions(d.dir.path(), fs::perms::owner_write, fs::perm_options::remove);
        const Result r = lexaro(d.dir.path(), {"-P", "-V", "d.ini"}, c.limits);
        // Write permission returns right after the run and before any check, so nothing later in
        // the test meets a read-only directory.
        fs::permissions(d.dir.path(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(r.status, 255) << c.name;
        EXPECT_NE(r.err.find(c.reported), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(d.config(), kConfig) << c.name;
        // Whichever way the write fails, the old text and the directory listing must be exactly as
        // before.
        EXPECT_EQ(entries(d.dir.path()), before) << c.name;
    }
}

// Sets or clears a file's immutable flag; false where the file system or
// the user's privileges do not allow it.
bool setImmutable(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The flags are read first so that only the immutable bit changes and every other flag is
    // kept.
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // done stays false if the read failed, so a failed read never leads to writing flags built
    // from 0.
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    // The descriptor is closed on every path once open succeeded.
    close(fd);
    return done;
}

TEST(Probe, ConfigurationThatCannotBeReplacedStaysAsItWas) {
    const Dictionary d(kForward, kBackward, kConfig);
    const auto before = entries(d.dir.path());
    // Not even root may rename over an immutable file.
    if (!setImmutable(d.ini(), true)) GTEST_SKIP() << "no immutable files here";
    const Result r = lexaro(d.dir.path(), {"-P", "-V", "d.ini"});
    // The flag is cleared before the checks so the file can be removed with the scratch directory.
    setImmutable(d.ini(), false);
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.err.find("Could not move "), std::string::npos) << r.err;
    // Standard error must name the failed move and state that d.ini is unchanged. The content and
    // listing checks below confirm both.
    EXPECT_NE(r.err.find("d.ini is unchanged"), std::string::npos) << r.err;
    EXPECT_EQ(d.config(), kConfig);
    EXPECT_EQ(entries(d.dir.path()), before);
}

// Charsets the probe has never seen: the data files are built by
// lexaro-build from word lists sorted under them.
struct Unseen {
    const char* name;
    std::string input;  // ISO-8859-1
    // Lines up byte by byte with input. Bytes that share a key sort alike.
    std::string sort;
    std::string words;  // "word|translation" lines
    // Passed to the probing run after -P.
    std::vector<std::string> options;
};

// Lets gtest show a case by its name instead of dumping its byte strings.
void PrintTo(const Unseen& u, std::ostream* os) { *os << u.name; }

class ProbeUnseenCharset : public ::testing::TestWithParam<Unseen> {};

TEST_P(ProbeUnseenCharset, RewrittenConfigurationPassesTheCheckBothWays) {
    const Unseen& u = GetParam();
    const testdata::TempDir dir;
    const std::string charset = "input=" + u.input + "\nsort=" + u.sort + "\n";
    const std::string config = "[languages]\nfrom=One\nto=Two\n[files]\nforward=f.wb\nbackward=b.wb\n"
                               "[source charset]\n" + charset + "[destination charset]\n" + charset;
    testdata::writeBytes(dir.file("d.ini"), config);
    testdata::writeBytes(dir.file("words.txt"), u.words);
    // An empty flag adds nothing, which builds the forward file. "-b" builds the backward file
    // from the same word list.
    for (const auto& [flag, output] : {std::pair{"", "f.wb"}, {"-b", "b.wb"}}) {
        std::vector<std::string> args{LEXARO_BUILD_BINARY};
        if (*flag) args.push_back(flag);
        args.insert(args.end(), {"d.ini", "words.txt", output});
        const Result built = runProgram(dir.path(), args);
        ASSERT_EQ(built.status, 0) << built.err;
    }

    std::vector<std::string> args{"-P"};
    args.insert(args.end(), u.options.begin(), u.options.end());
    args.push_back("d.ini");
    const Result probed = lexaro(dir.path(), args);
    ASSERT_EQ(probed.status, 0) << probed.err;
    const std::string rewritten = readFile(dir.file("d.ini"));
    // If the exact old input line is still present, the section was carried over rather than
    // probed again.
    EXPECT_EQ(rewritten.find("input=" + u.input + "\n"), std::string::npos) << "the charset was probed afresh";
    const Result checked = lexaro(dir.path(), {"-C", "d.ini"});
    EXPECT_EQ(checked.status, 0) << checked.err << rewritten;
    EXPECT_EQ(checked.err, "");
}

const std::string kLetters = "abcdefghijklmnopqrstuvwxyz";

// Each letter followed by its capital, sort keys folding both onto the small one.
Unseen caseFolding() {
    Unseen u{"CaseFolding", "", "", "", {"-S"}};
    for (const char c : kLetters) {
        // Subtracting 32 turns a small ASCII letter into its capital: 'a' (97) becomes 'A' (65).
        // Input gets "aA" and sort gets "aa", so each capital shares the key of its small letter.
        u.input += {c, static_cast<char>(c - 32)};
        u.sort += {c, c};
    }
    u.words = "Paris|capital\nparis|bet\nPARIS|shout\nApple|fruit\napple pie|dessert\nBob|name\nbob|float\n"
              "Zebra|animal\nzero|nothing\nmark|sign\nMark|name\nmarket|place\nMarkus|name\nbOat|ship\n";
    return u;
}

Unseen accentFolding() {
    // Each added byte follows a plain letter in input and shares that letter's sort key. The three
    // bytes starting with 'a' all sort as "aaa".
    return {"AccentFolding", "a\xE0\xE2" "bc\xE7" "de\xE9\xE8\xEA" "fghi\xEE" "jklmno\xF4" "pqrstu\xF9" "vwxyz",
            "aaa" "bcc" "deeee" "fghii" "jklmnoo" "pqrstuu" "vwxyz",
            "\xE9t\xE9|summer\nete|none\neta|eta\nfa\xE7on|way\nfacon|none\nfacile|easy\n"
            "\xE0|to\na|has\nabc|alphabet\n\xE2me|soul\namer|bitter\nc\xF4te|coast\ncote|rating\n"
            "cot\xE9|side\nou|or\no\xF9|where\nmais|but\nma\xEEs|corn\n",
            {"-S"}};
}

Unseen skippedPunctuation() {
    // Apostrophe, hyphen and full stop get "?" as their sort key, the same key the skip test reads
    // as a skipped byte.
    return {"SkippedPunctuation", "'-." + kLetters, "???" + kLetters,
            "co-op|cooperative\ncoop|hen house\ncook|chef\ncan't|cannot\ncant|jargon\ncan|tin\n"
            "e.g.|for example\negg|oeuf\neg|abbrev\nit's|it is\nits|his\nit|it\nx-ray|xray\nxr|none\n",
            {"-V", "-a"}};
}

Unseen digitsAfterLetters() {
    // Input and sort are identical, so every byte is its own key and digits rank after all
    // letters.
    return {"DigitsAfterLetters", kLetters + "0123456789", kLetters + "0123456789",
            "1st|first\n2nd|second\n10|ten\n101|hundred and one\nzoo|zoo\nabc|abc\nb52|bomber\nb|bee\n"
            "z9|z nine\nza|z a\n3|three\n",
            {"-s"}};
}

INSTANTIATE_TEST_SUITE_P(Charsets, ProbeUnseenCharset,
                         ::testing::Values(caseFolding(), accentFolding(), skippedPunctuation(),
                                           digitsAfterLetters()),
                         [](const auto& info) { return std::string(info.param.name); });

// The sample dictionary that comes with the program, probed in a copy.
class SampleDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        // The test is skipped when the sample's configuration is absent. Otherwise every entry is
        // copied so that rewrites never touch the sample itself.
        if (!fs::exists(std::string(SAMPLE_DIR) + "/en-fr.ini")) GTEST_SKIP() << "sample not built";
        for (const auto& e : fs::directory_iterator(SAMPLE_DIR)) fs::copy(e.path(), dir.file(e.path().filename()));
    }
    testdata::TempDir dir;
};

TEST_F(SampleDictionary, PrintsBothSections) {
    const std::string before = readFile(dir.file("en-fr.ini"));
    const Result r = lexaro(dir.path(), {"-p", "en-fr.ini"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(matches(r.out, "\\[source charset\\]\n" + kBody + "\\[destination charset\\]\n" + kBody +
                                   "# Probed without smart option, without vague option\n"))
        << r.out;
    // As with the small dictionary, printing must leave the file unchanged.
    EXPECT_EQ(readFile(dir.file("en-fr.ini")), before);
}

TEST_F(SampleDictionary, RewrittenConfigurationPassesTheCheck) {
    const std::string original = readFile(dir.file("en-fr.ini"));
    for (const char* option : {"-V", "-S"}) {
        // Each option starts from the original text, so the second run does not probe a file the
        // first run already rewrote.
        testdata::writeBytes(dir.file("en-fr.ini"), original);
        const Result r = lexaro(dir.path(), {"-P", option, "en-fr.ini"});
        ASSERT_EQ(r.status, 0) << option << r.err;
        const std::string kept = without(original, {"source charset", "destination charset"});
        // Only the kept prefix is compared, so whatever separator comes before the appended
        // sections is not checked here.
        EXPECT_EQ(readFile(dir.file("en-fr.ini")).substr(0, kept.size()), kept) << option;
        const Result checked = lexaro(dir.path(), {"-C", "en-fr.ini"});
        EXPECT_EQ(checked.status, 0) << option << checked.err;
        EXPECT_EQ(checked.err, "") << option;
    }
}

}  // namespace
