// The command line as a user meets it: the real program, its exact output on
// both streams and its exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/testing/record_file.h"
#include "program_run.h"

namespace {

using Args = std::vector<std::string>;

// Every fatal error ends with this line after its message. kNoScreen is what the program writes
// when it cannot set up its screen, as happens in every test run without a terminal.
const std::string kAborting = "\nAborting\n";
const std::string kNoScreen = "Fatal error: Init failed - CGAGRAPH not loaded ?\n";

// Runs the real binary in dir, with the binary's path as the first argument.
ProgramResult lexaro(const std::string& dir, Args args)
{
    args.insert(args.begin(), LEXARO_BINARY);
    return runProgram(dir, args);
}

// The exact help text, written to standard output with the binary's path in its first line. It
// must change whenever an option the program takes changes.
std::string usageText()
{
    return std::string("Usage: ") + LEXARO_BINARY + "  [ -h | -v |\n" +
           "   [ [ -s [ -V [ -S ] ] ] [ -p | -P ] [ -o [ 1 | 2 ] ]\n"
           "   [ -x <chars> | -X ] [ -a ] [ -H ] | -c | -C | -e [ 1 | 2 ]\n"
           "   | -d | -D | -m | -M | -k ] <config file>]\n"
           "-m Force ASCII translation even on non DOS platforms\n"
           "-M Avoid ASCII translation even on DOS platforms\n"
           "-k Don't use keymaps\n"
           "-v Print version\n"
           "-c Check database integrity\n"
           "-C Check database integrity and exit\n"
           "-d Dump ASCII priorities sorted by char code\n"
           "-D Dump ASCII priorities sorted by priority\n"
           "-e 1|2 export pipe delimited word list\n"
           "-K Create soundex file\n"
           "\n"
           "-p Probe charset, output to standard output\n"
           "-P Probe charset, append to the end of config file\n"
           "-s Smart probing (might fail)\n"
           "-V Vague probing (Implies smart probing)\n"
           "-S Strong vague probing (Implies smart probing)\n"
           "-x <chars> Assume chars are excluded\n"
           "-X Identical to -x '-\n"
           "-a Automatically follow excluding recommendation\n"
           "-o 1|2 Probe only 1st/2nd charset\n"
           "-H Use Hebrew ANS2ASC (Default is Latin)\n"
           "\n"
           "-h Print help message\n";
}

// A directory holding dictionary files written as the test needs them.
class CommandLine : public testing::Test {
protected:
    void write(const std::string& name, const std::string& text)
    {
        testdata::writeBytes(dir.file(name), text);
    }

    // A dictionary without charset sections: both directions and a user file
    // behind the forward one, one record each.
    void writeDictionary()
    {
        // There is no [user] backward entry and there are no charset sections, so the default
        // charsets are assumed.
        write("dict.ini", "[languages]\nfrom=English\nto=French\n"
                          "[files]\nforward=fwd.wb\nbackward=bwd.wb\n"
                          "[user]\nforward=user.wb\n");
        testdata::writeRecords(dir.file("fwd.wb"), {{"cat", "chat"}});
        testdata::writeRecords(dir.file("bwd.wb"), {{"chat", "cat"}});
        testdata::writeRecords(dir.file("user.wb"), {{"dog", "chien"}});
    }

    ProgramResult run(Args args) { return lexaro(dir.path(), std::move(args)); }

    testdata::TempDir dir;
};

TEST_F(CommandLine, VersionLineNamesTheProgram)
{
    // -v wins over -h, over other options and over a configuration name given with it.
    for (const Args& args : {Args{"-v"}, Args{"-v", "-h"}, Args{"-M", "-v", "dict"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Lexaro ", 0), 0u) << r.out;
        // The only newline is the last byte, so the version is exactly one line.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CommandLine, UsageTextForHelpAndEveryMistake)
{
    struct Case {
        Args args;
        std::string getoptReport;  // what getopt itself says on standard error
    };
    const std::string me = LEXARO_BINARY;
    // Each of these gives status 255 with the usage on standard output. getopt writes to standard
    // error only for an unknown option or a missing argument, even when the option follows a
    // configuration name. -o takes only 1 or 2, and any other value, or two configuration names,
    // gives the usage with nothing on standard error.
    const Case cases[] = {
        {{"-h"}, ""},
        {{"-h", "-v"}, ""},
        {{"-q"}, me + ": invalid option -- 'q'\n"},
        {{"dict", "-x"}, me + ": option requires an argument -- 'x'\n"},
        {{"-o"}, me + ": option requires an argument -- 'o'\n"},
        {{"-o", "0"}, ""},
        {{"-o", "3"}, ""},
        {{"-o", "-1"}, ""},
        {{"-o", "65537"}, ""},  // must not wrap round to 1
        {{"-o", "two"}, ""},
        {{"one.ini", "two.ini"}, ""},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.status, 255) << c.args[0];
        EXPECT_EQ(r.out, usageText()) << c.args[0];
        EXPECT_EQ(r.err, c.getoptReport) << c.args[0];
    }
}

TEST_F(CommandLine, MoreThanOneToolIsRejected)
{
    writeDictionary();
    // A second tool is reported as a bad combination even when the arguments hold another mistake,
    // such as two configuration names or an -e value that names no direction. -p, -s and -a also
    // count against a tool.
    const Args combinations[] = {
        {"-c", "-d"}, {"-C", "-D"},      {"-K", "-e", "1"},         {"-e", "3", "-d"},
        {"-p", "-d"}, {"-s", "-K"},      {"-c", "-e", "2", "dict"}, {"-K", "-C", "dict"},
        {"-a", "-e", "-5", "dict.ini"},  {"-d", "-c", "one", "two"},
    };
    for (const auto& args : combinations) {
        const auto r = run(args);
        EXPECT_EQ(r.status, 255) << args[0] << args[1];
        EXPECT_EQ(r.out, "") << args[0] << args[1];
        EXPECT_EQ(r.err, "Invalid option combination" + kAborting) << args[0] << args[1];
    }
}

TEST_F(CommandLine, ToolsWithoutADictionaryEndQuietly)
{
    // Without a configuration name, each tool ends at once with status 0 and no output, including
    // -c and -C given together.
    for (const Args& args : {Args{"-d"}, Args{"-D"}, Args{"-C"}, Args{"-c", "-C"},
                             Args{"-e", "1"}, Args{"-e", "2"}, Args{"-K"}, Args{"-o", "2", "-K"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.err, "") << args[0];
    }
}

TEST_F(CommandLine, TheSessionNeedsATerminal)
{
    writeDictionary();
    // No tool, an export of neither direction, or a check that goes on into
    // the session: all end at the screen, which a test run does not have.
    for (const Args& args : {Args{}, Args{"-e", "3"}, Args{"-c"}, Args{"-k", "-H", "-m"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.status, 1) << args.size();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, kNoScreen);
    }
    // The name gets .ini and is announced on standard output before the screen fails.
    const auto withDictionary = run({"-M", "dict"});
    EXPECT_EQ(withDictionary.status, 1);
    EXPECT_EQ(withDictionary.out, "Using dict.ini\n");
    EXPECT_EQ(withDictionary.err, kNoScreen);
}

TEST_F(CommandLine, UsingLineOnlyWhenNoToolRuns)
{
    writeDictionary();
    EXPECT_EQ(run({"-M", "-k", "dict"}).out, "Using dict.ini\n");
    // The check alone counts as no tool within a probing run, but probing is.
    for (const Args& args : {Args{"-M", "-C", "dict"}, Args{"-M", "dict", "-C"},
                             Args{"-M", "-e", "1", "dict"}, Args{"-M", "-K", "dict"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.status, 0) << args[1];
        // None of these print the Using line, and each ends with status 0 without needing the
        // screen.
        EXPECT_EQ(r.out.find("Using"), std::string::npos) << r.out;
    }
}

TEST_F(CommandLine, ConfigurationNameGetsIniOnlyWithoutAnyDot)
{
    // A directory name with a dot shows that a dot anywhere in the path, not only in the file
    // name, keeps .ini off.
    std::filesystem::create_directory(dir.file("dir.d"));
    const std::pair<std::string, std::string> names[] = {
        {"words", "words.ini"},
        {"words.cfg", "words.cfg"},
        {"dir.d/words", "dir.d/words"},
        {"../nowhere", "../nowhere"},
    };
    for (const auto& [given, used] : names) {
        const auto r = run({"-C", given});
        // -C fails with status 255 on the missing file and names it as given, or with .ini added.
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.err, "File " + used + " not found" + kAborting);
    }
}

TEST_F(CommandLine, EveryLoadingErrorIsFatalWithItsMessage)
{
    // The pipe's read end stays open in the program, which finds a data file
    // there whose length cannot be determined.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(pipeEnds[0]),
                                    dir.file("pipe.wb"));
    // An empty data file loads without error, so the cases use it for the entries before the one
    // they test.
    write("empty.wb", "");

    struct Case {
        std::string ini;
        std::string message;
    };
    // A binding needs a name that ends in lower-case .wb with something before it. With no [files]
    // entry at all, the name in the message is empty. With no input key, the destination charset's
    // input counts 64 bytes.
    const Case cases[] = {
        {"[files]\nforward=empty.wb\n\n  bad line \n",
         "Invalid configuration at file dict.ini line 4: bad line  b  "},
        {"[languages]\nfrom=English\n", "Could not associate a binding with filename: "},
        {"[files]\nforward=noextension\n", "Could not associate a binding with filename: noextension"},
        {"[files]\nforward=words.WB\n", "Could not associate a binding with filename: words.WB"},
        {"[files]\nforward=.wb\n", "Could not associate a binding with filename: .wb"},
        {"[files]\nforward=missing.wb\n", "Can't find file missing.wb."},
        {"[files]\nforward=empty.wb\nbackward=missing.wb\n", "Can't find file missing.wb."},
        {"[files]\nforward=empty.wb\n[user]\nforward=missing.wb\n", "Can't find file missing.wb."},
        {"[files]\nforward=empty.wb\nbackward=empty.wb\n[user]\nbackward=missing.wb\n",
         "Can't find file missing.wb."},
        {"[files]\nforward=pipe.wb\n", "Invalid file length."},
        {"[files]\nforward=empty.wb\n[source charset]\ninput=abc\noutput=xy\n",
         "In source charset, input charset is 3 unsigned char long and output is 2."},
        {"[files]\nforward=empty.wb\nbackward=empty.wb\n[destination charset]\noutput=xy\n",
         "In destination charset, input charset is 64 unsigned char long and output is 2."},
        {"[files]\nforward=empty.wb\n[display]\ncodepage=CP9999\n",
         "Unknown code page \"CP9999\" for key codepage in section [display] of file dict.ini"},
    };
    for (const auto& c : cases) {
        write("dict.ini", c.ini);
        // A session and a check alone fail the same way.
        for (const Args& args : {Args{"dict.ini"}, Args{"-C", "dict.ini"}}) {
            const auto r = run(args);
            EXPECT_EQ(r.status, 255) << c.ini;
            EXPECT_EQ(r.err, c.message + kAborting) << c.ini;
        }
    }
    // Both ends stay open through every case, so the link resolves in each run.
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST_F(CommandLine, UserBackwardFileWithoutABackwardDictionaryIsIgnored)
{
    testdata::writeRecords(dir.file("fwd.wb"), {{"cat", "chat"}});
    write("dict.ini", "[files]\nforward=fwd.wb\n[user]\nbackward=missing.wb\n");
    // The user backward file is not looked for when there is no backward dictionary, and only the
    // forward database gives a charset notice.
    const auto r = run({"-C", "dict.ini"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Assuming default charset for source charset\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CommandLine, DefaultCharsetNoticeExactlyWhenTranslating)
{
    writeDictionary();
    const std::string source = "Assuming default charset for source charset\n";
    const std::string destination = "Assuming default charset for destination charset\n";
    struct Case {
        Args args;
        std::string out;
    };
    // Main databases translate for -m (the default) or a check; the user
    // database follows -m and -M alone.
    const Case cases[] = {
        {{"dict"}, "Using dict.ini\n" + source + destination + source},
        {{"-M", "dict"}, "Using dict.ini\n"},
        {{"-M", "-m", "dict"}, "Using dict.ini\n" + source + destination + source},
        {{"-C", "dict"}, source + destination + source},
        {{"-M", "-C", "dict"}, source + destination},
        {{"-M", "-c", "dict"}, source + destination},
        {{"-e", "1", "dict"}, source + destination + source + "cat|chat\n"},
        {{"-M", "-e", "1", "dict"}, "cat|chat\n"},
    };
    // In a plain run, the two main databases and the user one translate, which gives three
    // notices. -M keeps the two main notices for -C and -c, but leaves none for a session or an
    // export. An export without -M prints all three before its line.
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.out, c.out) << c.args[0] << c.args[1];
    }
}

TEST_F(CommandLine, AnErrorDuringAToolEndsWith255)
{
    write("dict.ini", "[files]\nforward=fwd.wb\n");
    // A record whose source holds a byte outside the default charset.
    testdata::writeRecords(dir.file("fwd.wb"), {{"a$b", "x"}});
    for (const Args& args : {Args{"-M", "-C", "dict"}, Args{"-M", "-c", "dict"},
                             Args{"-M", "-e", "1", "dict"}, Args{"-M", "-K", "dict"}}) {
        const auto r = run(args);
        // Each tool stops on the bad byte with status 255 and writes its report on standard
        // output.
        EXPECT_EQ(r.status, 255) << args[1];
        EXPECT_NE(r.out.find("Invalid character '$' (36) in source[1] for database fwd.wb:"),
                  std::string::npos)
            << args[1] << r.out;
    }
}

}  // namespace
