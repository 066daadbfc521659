/*
 * Tests the configuration reader and the section-omitting copier on files written into a temporary
 * directory for each test. ConfigTest writes and reads files in binary mode, so "\r" and NUL bytes
 * reach the reader unchanged. Recorder keeps every visitor call as a (line, section) pair, so a
 * whole sequence of visits can be compared at once. The death tests run the fatal paths in a child
 * process and match its stderr: the message, then "Aborting", with exit code 255.
 */
#include "config/config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::Pair;
using Visits = std::vector<std::pair<std::string, std::string>>;

// Keeps the visits in call order, so a test sees the order as well as the content.
class Recorder : public CVisitor {
public:
    void Visit(const std::string& line, const std::string& section) override
    {
        visits.emplace_back(line, section);
    }
    Visits visits;
};

class ConfigTest : public testing::Test {
protected:
    // Binary mode stops newline translation, so "\r" and NUL bytes in the text reach the reader
    // byte for byte; a second write to the same name replaces the file.
    std::string write(const std::string& text, const std::string& name = "test.ini")
    {
        auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    CConfig load(const std::string& text)
    {
        CConfig config;
        config.Load(write(text), nullptr);
        return config;
    }

    // Set for each fixture instance from the name of the running test, so tests never share files;
    // create_directories also succeeds when the directory is left from an earlier run.
    std::filesystem::path dir_ = [] {
        auto dir = std::filesystem::path(testing::TempDir()) /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
        return dir;
    }();
};

TEST_F(ConfigTest, EntriesKeepTheirBytesExactly)
{
    // The leading " \t" is stripped, but the space before "=" stays in the key and the space after
    // it stays in the value; ";" and "#" start a comment only at the start of a line. "=no key"
    // gives an empty key, "a=b=c" splits at the first "=", the later "dup" wins, and the second
    // [files] header adds to the same section. "top" lands in "" because no header comes before
    // it.
    auto config = load("top=level\n"
                       "[files]\n"
                       "forward=en-fr.wb\n"
                       "  \tkey = value ; not a comment # nor this\n"
                       "empty=\n"
                       "=no key\n"
                       "a=b=c\n"
                       "dup=first\n"
                       "dup=second\n"
                       "[languages]\n"
                       "from=English\n"
                       "[files]\n"
                       "backward=fr-en.wb\n");
    EXPECT_THAT(config[""], ElementsAre(Pair("top", "level")));
    // ElementsAre follows std::map key order, so the empty key comes first and "key " comes last.
    EXPECT_THAT(config["files"],
                ElementsAre(Pair("", "no key"), Pair("a", "b=c"), Pair("backward", "fr-en.wb"),
                            Pair("dup", "second"), Pair("empty", ""),
                            Pair("forward", "en-fr.wb"),
                            Pair("key ", " value ; not a comment # nor this")));
    EXPECT_THAT(config["languages"], ElementsAre(Pair("from", "English")));
}

TEST_F(ConfigTest, HeadersNameSectionsVerbatim)
{
    // Only the outer bracket pair is removed, so "[[odd]]" names "[odd]". "[]" names "", and
    // "[never filled]" still creates an empty section, which gives four sections.
    auto config = load("[source charset]\n"
                       "[[odd]]\n"
                       "k=1\n"
                       "[]\n"
                       "k=2\n"
                       "[never filled]\n");
    EXPECT_EQ(config.size(), 4u);
    EXPECT_THAT(config["[odd]"], ElementsAre(Pair("k", "1")));
    EXPECT_THAT(config[""], ElementsAre(Pair("k", "2")));
    EXPECT_TRUE(config.count("source charset"));
    EXPECT_TRUE(config.count("never filled"));
}

TEST_F(ConfigTest, BlankCommentAndCarriageReturnLines)
{
    // Every trailing "\r" is stripped, not just one, so "k=v\r\r\n" gives "v". No section ""
    // appears because no entry comes before [s].
    auto config = load("\n   \t\n# comment\n  ; comment\r\n[s]\r\nk=v\r\r\n");
    EXPECT_EQ(config.size(), 1u);
    EXPECT_THAT(config["s"], ElementsAre(Pair("k", "v")));
}

TEST_F(ConfigTest, LoadAddsToWhatIsThere)
{
    CConfig config;
    config.Load(write("[s]\na=1\nb=1\n", "one.ini"), nullptr);
    config.Load(write("[s]\nb=2\n", "two.ini"), nullptr);
    EXPECT_THAT(config["s"], ElementsAre(Pair("a", "1"), Pair("b", "2")));
}

// The value is 20000 bytes long, and getline reads it whole.
TEST_F(ConfigTest, LinesLongerThanAnyBufferAreReadWhole)
{
    std::string value(20000, 'x');
    auto config = load("[s]\nlong=" + value + "\nnext=1\n");
    EXPECT_EQ(config["s"]["long"], value);
    EXPECT_EQ(config["s"]["next"], "1");
}

TEST_F(ConfigTest, VisitorSeesEveryLineWithItsSection)
{
    Recorder recorder;
    CConfig config;
    // The last line has no line feed but is visited with one. "# note\r\n" is visited without its
    // "\r". Each header is visited with the section it opens.
    config.Load(write("before=1\n\n# note\r\n[a]\nk=v\n[b]\nlast=1"), &recorder);
    EXPECT_THAT(recorder.visits,
                ElementsAre(Pair("before=1\n", ""), Pair("\n", ""), Pair("# note\n", ""),
                            Pair("[a]\n", "a"), Pair("k=v\n", "a"), Pair("[b]\n", "b"),
                            Pair("last=1\n", "b")));
}

TEST_F(ConfigTest, VisitorSeesTheEmptyLineAfterTheLastLineFeed)
{
    Recorder empty;
    // An empty file still gives one empty read before the end, so it is visited as "\n". A file
    // that ends in a line feed gets one extra "\n" visit in its last section.
    CConfig().Load(write("", "empty.ini"), &empty);
    EXPECT_THAT(empty.visits, ElementsAre(Pair("\n", "")));

    Recorder trailing;
    CConfig().Load(write("[a]\nk=v\n", "trailing.ini"), &trailing);
    EXPECT_THAT(trailing.visits,
                ElementsAre(Pair("[a]\n", "a"), Pair("k=v\n", "a"), Pair("\n", "a")));
}

TEST_F(ConfigTest, OmitCopiesAllButTheOmittedSections)
{
    auto original = write("[languages]\nfrom=English\n"
                          "[source charset]\ninput=abc\nsort=abc\n\n"
                          "[destination charset]\ninput=xyz\n");
    auto copy = (dir_ / "copy.ini").string();
    // Checks that the copier truncates an existing output file.
    write("stale contents that must go\n", "copy.ini");
    {
        COmit omit({"source charset"}, copy);
        CConfig config;
        config.Load(original, &omit);
    }
    // The blank line after sort=abc belongs to [source charset] and is dropped with that section.
    // The final "\n" comes from the empty read at the end of the file.
    EXPECT_EQ(contents(copy), "[languages]\nfrom=English\n"
                              "[destination charset]\ninput=xyz\n\n");
}

using ConfigDeathTest = ConfigTest;

TEST_F(ConfigDeathTest, MissingFileIsFatal)
{
    auto missing = (dir_ / "missing.ini").string();
    EXPECT_EXIT(CConfig().Load(missing, nullptr), testing::ExitedWithCode(255),
                "^File " + missing + " not found\nAborting\n$");
}

TEST_F(ConfigDeathTest, LineWithoutEqualsIsFatalAndNamesIt)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // Line numbers count the blank line and the comment line. For "  just words \r", the "\r" and
    // the leading spaces are stripped, and the message adds the first character "j" and the last
    // character " ". An indented header is tested for a header before its white space is stripped,
    // so it counts as an entry. "[s] ; comment" does not end in "]", so it is not a header either.
    const Case cases[] = {
        {"# one\n\n[s]\n  just words \r\n", "line 4: just words  j  \n"},
        {" [indented]\n", "line 1: \\[indented\\] \\[ \\]\n"},
        {"[s] ; comment\n", "line 1: \\[s\\] ; comment \\[ t\n"},
    };
    for (const auto& c : cases) {
        auto path = write(c.text);
        EXPECT_EXIT(CConfig().Load(path, nullptr), testing::ExitedWithCode(255),
                    "^Invalid configuration at file " + path + " " + c.message + "Aborting\n$")
            << c.text;
    }
}

TEST_F(ConfigDeathTest, NulByteInAnEntryIsFatalAndNamesTheLine)
{
    // The explicit length 29 keeps the NUL inside the string; the message shows the entry only up
    // to the NUL.
    auto path = write(std::string("[files]\nforward=en-fr.wb\0.wb\n", 29));
    EXPECT_EXIT(CConfig().Load(path, nullptr), testing::ExitedWithCode(255),
                "^Invalid configuration at file " + path +
                    " line 2: the entry forward=en-fr.wb holds a NUL byte; remove it with a text editor\nAborting\n$");
}

TEST_F(ConfigDeathTest, LinesBeforeABadOneAreVisitedButNotTheBadOne)
{
    // Prints to stderr so the visits appear in the death output. The pattern shows "[a]" was
    // visited and "bad" was not.
    struct Printer : CVisitor {
        void Visit(const std::string& line, const std::string&) override
        {
            std::fprintf(stderr, "visited %s", line.c_str());
        }
    };
    auto path = write("[a]\nbad\n");
    EXPECT_EXIT(
        {
            Printer printer;
            CConfig().Load(path, &printer);
        },
        testing::ExitedWithCode(255), "^visited \\[a\\]\nInvalid configuration[^\n]*\nAborting\n$");
}

TEST_F(ConfigDeathTest, OmitReportsAnOutputItCannotCreateOrWrite)
{
    // Opening fails because the parent directory does not exist, so the constructor ends the
    // program.
    auto unwritable = (dir_ / "no-such-dir" / "copy.ini").string();
    EXPECT_EXIT(COmit({}, unwritable), testing::ExitedWithCode(255),
                "^Could not create " + unwritable + "\nAborting\n$");

    auto original = write("[s]\nk=v\n");
    // /dev/full opens but rejects writes; the failure shows only when the destructor closes the
    // stream.
    EXPECT_EXIT(
        {
            COmit omit({}, "/dev/full");
            CConfig().Load(original, &omit);
        },
        testing::ExitedWithCode(255), "^Could not write /dev/full\nAborting\n$");
}

}  // namespace
