// Nothing lost, nothing reported wrongly: the real programs writing into a
// full disk or past a size limit, index builds that fail or are killed
// half-way, inputs that cannot be read, and names that would make an index
// take a data file's place.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "database/testing/record_file.h"
#include "program_run.h"

namespace fs = std::filesystem;

namespace {

using testdata::Record;
using Lines = std::vector<std::string>;

// Both the input and the sort string of each charset, so no letters fold.
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Puts the program path first; limits pass to runProgram unchanged.
ProgramResult run(const char* program, const std::string& dir, Lines args, ProgramLimits limits = {}) {
    args.insert(args.begin(), program);
    return runProgram(dir, args, limits);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Distinct lower-case words in sorted order, with sound codes of every kind.
std::vector<Record> words(int count) {
    std::vector<Record> records;
    for (int i = 0; i < count; ++i) {
        std::string word;
        // Writes i in base 26 over five letters, most significant first: 0 is aaaaa, 1 is aaaab,
        // 27 is aaabb. The fixed width keeps the words sorted and distinct for up to 26^5 of them.
        for (int n = i, places = 0; places < 5; ++places, n /= 26) word.insert(word.begin(), char('a' + n % 26));
        records.push_back({word, "t" + word});
    }
    return records;
}

// A dictionary with plain-letter charsets in a directory of its own.
class Dictionary {
public:
    // Only the forward records vary; bwd.wb holds one record and the config names no user
    // dictionary.
    explicit Dictionary(const std::vector<Record>& forward) {
        testdata::writeRecords(dir.file("fwd.wb"), forward);
        testdata::writeRecords(dir.file("bwd.wb"), {{"b", "a"}});
        CConfig config;
        config["files"]["forward"] = "fwd.wb";
        config["files"]["backward"] = "bwd.wb";
        for (const char* section : {"source charset", "destination charset"}) {
            config[section]["input"] = kLetters;
            config[section]["sort"] = kLetters;
        }
        testdata::writeIni(dir.file("dict.ini"), config);
    }

    std::string file(const std::string& name) const { return dir.file(name); }
    const std::string& path() const { return dir.path(); }
    // Sorted file names in the directory, so a failed run that left an extra file behind shows up
    // as a difference.
    Lines entries() const {
        Lines names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    testdata::TempDir dir;
};

TEST(WriteFailure, StandardOutputThatCannotBeWrittenFailsTheRun) {
    // /dev/full fails every write with ENOSPC, the error the expected message names.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here to stand for a full disk";
    const Dictionary dict(words(2000));
    // Each option that writes to standard output must end with 255 and the message rather than
    // succeed silently.
    for (const Lines& options : {Lines{"-e", "1"}, Lines{"-e", "2"}, Lines{"-d"}, Lines{"-D"}, Lines{"-p"}, Lines{"-v"}}) {
        Lines args = options;
        args.push_back("dict.ini");
        const ProgramResult r = run(LEXARO_BINARY, dict.path(), args, {.output = "/dev/full"});
        EXPECT_EQ(r.status, 255) << options[0];
        EXPECT_TRUE(contains(r.err, "Could not write standard output: No space left on device")) << options[0] << r.err;
    }
    // The builder's help reports the same failure, with status 1.
    const ProgramResult help = run(LEXARO_BUILD_BINARY, dict.path(), {"--help"}, {.output = "/dev/full"});
    EXPECT_EQ(help.status, 1);
    EXPECT_TRUE(contains(help.err, "Could not write standard output: No space left on device")) << help.err;
}

// A file system of a few kilobytes on a fresh directory, where this user may
// mount one.
class SmallFileSystem {
public:
    // dir_ is declared before mounted_, so it exists when the mount runs; a mount refused for lack
    // of rights only sets mounted_ to false.
    SmallFileSystem() : mounted_(mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=16k") == 0) {}
    // Runs before dir_'s destructor, so the directory is unmounted first.
    ~SmallFileSystem() {
        if (mounted_) umount(dir_.path().c_str());
    }
    bool mounted() const { return mounted_; }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    testdata::TempDir dir_;
    bool mounted_;
};

TEST(WriteFailure, ExportIntoAFullFileSystemFails) {
    const SmallFileSystem small;
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    // Each line such as "aaaaa|taaaaa" plus its newline is 13 bytes, so 2000 lines make 26,000
    // bytes, more than the 16 KiB the file system holds.
    const Dictionary dict(words(2000));
    const std::string exported = small.file("export.txt");
    const ProgramResult r = run(LEXARO_BINARY, dict.path(), {"-e", "1", "dict.ini"}, {.output = exported});
    EXPECT_EQ(r.status, 255);
    EXPECT_TRUE(contains(r.err, "Could not write standard output: No space left on device")) << r.err;
}

TEST(WriteFailure, IndexBuildThatFailsHalfWayLeavesTheOldIndex) {
    struct Case {
        const char* name;
        ProgramLimits limits;
        bool damageData;
        std::string reported;
    };
    // The bad byte fails the rebuild while reading. The 20000-byte limit fails it while writing:
    // 104 bytes of slots plus 8 per record for 4999 records come to 40,096.
    const std::vector<Case> cases{
        {"a bad record half-way", {}, true, "Invalid character"},
        {"disk full", {.fileSize = 20000}, false, "Could not write fwd.sdx: File too large; fwd.sdx is unchanged"},
    };
    for (const Case& c : cases) {
        std::vector<Record> records = words(5000);
        const Dictionary dict(records);
        const ProgramResult first = run(LEXARO_BINARY, dict.path(), {"-o", "1", "-K", "dict.ini"});
        ASSERT_EQ(first.status, 0) << first.out << first.err;
        // The first build's index and file list are what a failed rebuild must leave.
        const std::string oldIndex = readFile(dict.file("fwd.sdx"));
        const Lines before = dict.entries();
        // The data changes, so the new index would differ from the old one.
        records.erase(records.begin());
        // \x01 is outside the letters; index 3000 of 4999 records puts it past the middle.
        if (c.damageData) records[3000].source[2] = '\x01';
        testdata::writeRecords(dict.file("fwd.wb"), records);

        const ProgramResult r = run(LEXARO_BINARY, dict.path(), {"-o", "1", "-K", "dict.ini"}, c.limits);
        EXPECT_EQ(r.status, 255) << c.name;
        EXPECT_TRUE(contains(r.out + r.err, c.reported)) << c.name << ": " << r.out << r.err;
        EXPECT_EQ(readFile(dict.file("fwd.sdx")), oldIndex) << c.name;
        EXPECT_EQ(dict.entries(), before) << c.name;
    }
}

// Starts lexaro -K in dir and kills it after the delay; false when it had
// ended by then.
bool killIndexBuild(const std::string& dir, std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child == 0) {
        // Output is discarded so it does not mix with the test's own output.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(LEXARO_BINARY, LEXARO_BINARY, "-o", "1", "-K", "dict.ini", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(delay);
    // Until waitpid reaps it, an ended child stays a zombie holding its pid, so this kill cannot
    // reach another process.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that exited before the kill reports a normal exit, so this returns false.
    return WIFSIGNALED(status);
}

TEST(WriteFailure, KilledIndexBuildLeavesTheOldOrTheNewIndexWhole) {
    std::vector<Record> records = words(300000);
    // Half of the words first, so the full list gives a different, larger index.
    const Dictionary dict(std::vector<Record>(records.begin(), records.begin() + 150000));
    ASSERT_EQ(run(LEXARO_BINARY, dict.path(), {"-o", "1", "-K", "dict.ini"}).status, 0);
    const std::string oldIndex = readFile(dict.file("fwd.sdx"));
    testdata::writeRecords(dict.file("fwd.wb"), records);
    const auto start = std::chrono::steady_clock::now();
    // The time of one full rebuild sets the range of kill delays.
    ASSERT_EQ(run(LEXARO_BINARY, dict.path(), {"-o", "1", "-K", "dict.ini"}).status, 0);
    auto duration = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const std::string newIndex = readFile(dict.file("fwd.sdx"));
    ASSERT_NE(oldIndex, newIndex);

    // Kills spread over the build; a build that outran its kill (the machine
    // got faster) makes the later kills come sooner, until enough have landed.
    constexpr int kKills = 8, kSpread = 12, kMostRounds = 60;
    int killed = 0;
    for (int round = 0; round < kMostRounds && killed < kKills; ++round) {
        // Each round starts from the old index, so the only whole outcomes are the old or the new
        // one.
        testdata::writeBytes(dict.file("fwd.sdx"), oldIndex);
        // The delay is round % 12 twelfths of duration: with a 1,200,000-microsecond build, round
        // 5 waits 500,000 and round 0 kills at once. A build that was not killed cuts duration by
        // a quarter, pulling later delays earlier.
        if (killIndexBuild(dict.path(), duration * (round % kSpread) / kSpread)) ++killed;
        else duration = duration * 3 / 4;
        const std::string index = readFile(dict.file("fwd.sdx"));
        // A half-written, cut or emptied index fails here.
        EXPECT_TRUE(index == oldIndex || index == newIndex)
            << "round " << round << ": an index of " << index.size() << " bytes";
    }
    EXPECT_EQ(killed, kKills) << "the builds ended before the kill: the test shows nothing";
}

TEST(WriteFailure, BuilderRefusesAnInputItCannotReadAndWritesNothing) {
    const Dictionary dict(std::vector<Record>{{"a", "b"}});
    testdata::writeBytes(dict.file("out.wb"), "old");
    fs::create_directory(dict.file("list.d"));
    testdata::writeBytes(dict.file("secret.txt"), "a|b\n");
    // No permission bits at all; the unprivileged case runs the builder as a user these bits apply
    // to.
    fs::permissions(dict.file("secret.txt"), fs::perms::none);
    struct Case {
        const char* input;
        ProgramLimits limits;
        std::string reported;
    };
    // Each input fails at reading, and out.wb must keep its "old" bytes.
    const std::vector<Case> cases{
        {"list.d", {}, "lexaro-build: cannot read list.d: Is a directory; out.wb not written"},
        {"secret.txt", {.unprivileged = true}, "lexaro-build: cannot read secret.txt: Permission denied"},
        // Opens, then fails at the first read.
        {"/proc/self/mem", {}, "lexaro-build: cannot read /proc/self/mem: Input/output error; out.wb not written"},
    };
    fs::permissions(dict.path(), fs::perms::all);  // "nobody" writes the output beside the input
    for (const Case& c : cases) {
        const ProgramResult r = run(LEXARO_BUILD_BINARY, dict.path(), {"dict.ini", c.input, "out.wb"}, c.limits);
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_TRUE(contains(r.err, c.reported)) << c.input << ": " << r.err;
        EXPECT_EQ(readFile(dict.file("out.wb")), "old") << c.input;
    }
    testdata::writeBytes(dict.file("list.txt"), "a|b\nc|d\n");
    // A 100-byte file size limit makes writing the output fail; out.wb must still hold its old
    // bytes.
    const ProgramResult full = run(LEXARO_BUILD_BINARY, dict.path(), {"dict.ini", "list.txt", "out.wb"}, {.fileSize = 100});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(contains(full.err, "lexaro-build: cannot write out.wb: File too large")) << full.err;
    EXPECT_EQ(readFile(dict.file("out.wb")), "old");
}

TEST(WriteFailure, NoNameMakesAnIndexTakeADataFilesPlace) {
    // A NUL byte in a name: the system would open the part before it.
    const Dictionary nul(std::vector<Record>{{"a", "b"}});
    const std::string data = readFile(nul.file("fwd.wb"));
    std::string ini = readFile(nul.file("dict.ini"));
    // The 18-byte replacement holds "forward=fwd.wb", a NUL and ".wb"; the length is given because
    // a char pointer alone would stop at the NUL.
    ini.replace(ini.find("forward=fwd.wb"), 14, std::string("forward=fwd.wb\0.wb", 18));
    testdata::writeBytes(nul.file("dict.ini"), ini);
    // Both the check and the index build must reject the config and leave fwd.wb as it was.
    for (const char* tool : {"-C", "-K"}) {
        const ProgramResult r = run(LEXARO_BINARY, nul.path(), {tool, "dict.ini"});
        EXPECT_EQ(r.status, 255) << tool;
        EXPECT_TRUE(contains(r.err, "Invalid configuration at file dict.ini line ")) << tool << ": " << r.err;
        EXPECT_TRUE(contains(r.err, "the entry forward=fwd.wb holds a NUL byte")) << tool << ": " << r.err;
        EXPECT_EQ(readFile(nul.file("fwd.wb")), data) << tool;
    }

    // The forward index's name leads to the backward data file.
    const Dictionary clash(std::vector<Record>{{"a", "b"}});
    // A relative target resolves inside the dictionary directory, so fwd.sdx names bwd.wb.
    fs::create_symlink("bwd.wb", clash.file("fwd.sdx"));
    const std::string backward = readFile(clash.file("bwd.wb"));
    const ProgramResult r = run(LEXARO_BINARY, clash.path(), {"-K", "dict.ini"});
    EXPECT_EQ(r.status, 255);
    EXPECT_TRUE(contains(r.err, "Could not create fwd.sdx: it is a data file of the dictionary")) << r.err;
    EXPECT_EQ(readFile(clash.file("bwd.wb")), backward);
}

// An empty forward file counts as sound: the check exits 0 and prints nothing.
TEST(WriteFailure, CheckPassesAnEmptyDataFile) {
    const Dictionary dict({});
    const ProgramResult r = run(LEXARO_BINARY, dict.path(), {"-C", "dict.ini"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out + r.err, "");
}

}  // namespace
