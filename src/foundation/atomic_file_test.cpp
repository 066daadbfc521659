/*
 * Exercises AtomicFile and DeferredSyncs on real files in a fresh temporary directory per test.
 * The tests check the target before and after commit, permissions carried over, symbolic links
 * kept or refused, and that each tested failure, abandoned object, exit and ending signal leaves
 * no temporary file behind. Directory listings are the main check that a temporary is gone, and
 * forked children carry out exits and signals without ending the test process.
 */
#include "foundation/atomic_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own directory from mkdtemp, so listings see only what the test and
        // AtomicFile made; TearDown removes it whole.
        char name[] = "/tmp/atomic_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        target = dir + "/data.bin";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
        // Sorted so that a listing compares equal to a fixed list whatever order the directory
        // yields.
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t modeOf(const std::string& path) {
        struct stat status;
        // Only the permission bits, with 0 when the file is missing.
        return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }

    std::string dir;
    std::string target;
};

TEST_F(AtomicFileTest, CommitReplacesTheFileKeepingItsPermissions) {
    put(target, "old contents");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    AtomicFile file(target);
    file.write("new ");
    EXPECT_EQ(bytesOf(target), "old contents");
    file.write("contents, patched later");
    const char patch[] = "PATCH";
    // pwrite at offset 4 overwrites "conte" with "PATCH" without moving the position, so the next
    // write still appends at the end.
    file.writeAt(4, patch, 5);
    file.write("!");
    char readBack[5];
    file.readAt(4, readBack, sizeof readBack);
    EXPECT_EQ(std::string(readBack, sizeof readBack), "PATCH");
    file.commit();
    // "new contents, patched later" with bytes 4 to 8 replaced, then "!" appended, gives "new
    // PATCHnts, patched later!".
    EXPECT_EQ(bytesOf(target), "new PATCHnts, patched later!");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});
}

// Under deferred syncs the files are in place at each commit and synced at
// the end, also those committed under a name relative to a working directory
// left since.
TEST_F(AtomicFileTest, DeferredSyncsPutFilesInPlaceAndSyncThemAtTheEnd) {
    const std::string before = fs::current_path();
    {
        DeferredSyncs syncs;
        AtomicFile first(target);
        first.write("first");
        first.commit();
        EXPECT_EQ(bytesOf(target), "first");
        // The second file is committed under a name relative to this directory; the descriptor
        // DeferredSyncs keeps open lets sync() reach it after the working directory changes back.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        AtomicFile second("second.bin");
        second.write("second");
        second.commit();
        ASSERT_EQ(chdir(before.c_str()), 0);
        EXPECT_NO_THROW(syncs.sync());
    }
    EXPECT_EQ(bytesOf(dir + "/second.bin"), "second");
    EXPECT_EQ(entries(), (std::vector<std::string>{"data.bin", "second.bin"}));
}

TEST_F(AtomicFileTest, NewFileGetsTheUsualPermissions) {
    // With umask 022 a new file gets 0666 & ~022 = 0644; the old mask is restored before the
    // check.
    const mode_t mask = umask(022);
    {
        AtomicFile file(target);
        file.write("x");
        file.commit();
    }
    umask(mask);
    EXPECT_EQ(modeOf(target), 0644u);
}

TEST_F(AtomicFileTest, SymbolicLinkStaysALinkToTheReplacedFile) {
    put(target, "old");
    const std::string link = dir + "/link.bin";
    // link.bin names data.bin; the replacement goes to data.bin and link.bin itself stays a link.
    fs::create_symlink(target, link);
    AtomicFile file(link);
    file.write("new");
    file.commit();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bytesOf(target), "new");
}

// A link planted in a shared directory must not redirect the write, as the
// kernel's protected-symlink rule keeps opening from following it.
TEST_F(AtomicFileTest, ALinkAnotherUserLeftInASharedDirectoryIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "making a link another user owns needs root";
    const uid_t other = 65534;  // nobody
    put(target, "victim");
    const std::string shared = dir + "/shared";
    fs::create_directory(shared);
    const std::string link = shared + "/index.sdx";
    struct Case {
        mode_t mode;
        uid_t linkOwner;
        bool followed;
    };
    // Only the first case meets the protected-symlink rule on every count: sticky, world-writable,
    // and a link owned by neither this user nor the directory's owner.
    const Case cases[] = {
        {01777, other, false},      // planted in a sticky, world-writable directory
        {01777, geteuid(), true},   // the user's own link there
        {00777, other, true},       // not sticky: the kernel follows it too
        {01775, other, true},       // not world-writable
    };
    for (const Case& c : cases) {
        put(target, "victim");
        chmod(shared.c_str(), c.mode);
        fs::remove(link);
        fs::create_symlink("../data.bin", link);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        try {
            AtomicFile file(link);
            file.write("new");
            file.commit();
            EXPECT_TRUE(c.followed) << std::oct << c.mode;
            EXPECT_EQ(bytesOf(target), "new");
            EXPECT_TRUE(fs::is_symlink(link));
        } catch (const AtomicFileError& e) {
            EXPECT_FALSE(c.followed) << std::oct << c.mode << ": " << e.what();
            EXPECT_EQ(e.error, EACCES);
            EXPECT_NE(std::string(e.what()).find(link + " is a symbolic link another user left"),
                      std::string::npos) << e.what();
            // A refused link throws from the constructor before anything is written, so the target
            // still holds "victim".
            EXPECT_EQ(bytesOf(target), "victim");
            EXPECT_TRUE(fs::is_symlink(link));
        }
    }
    // Planted further along a chain of links.
    put(target, "victim");
    chmod(shared.c_str(), 01777);
    fs::remove(link);
    fs::create_symlink("../data.bin", link);
    ASSERT_EQ(lchown(link.c_str(), other, other), 0);
    const std::string first = dir + "/first.sdx";
    // first.sdx is this user's link in an unshared directory, but it leads to the planted link,
    // which the walk over each link in the chain still refuses.
    fs::create_symlink("shared/index.sdx", first);
    EXPECT_THROW(AtomicFile{first}, AtomicFileError);
    EXPECT_EQ(bytesOf(target), "victim");
}

TEST_F(AtomicFileTest, AbandonedReplacementLeavesTheTargetAndNoTemporary) {
    put(target, "old");
    {
        AtomicFile file(target);
        file.write("new and longer");
        // The target and the temporary file side by side.
        EXPECT_EQ(entries().size(), 2u);
    }
    EXPECT_EQ(bytesOf(target), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});
}

TEST_F(AtomicFileTest, FailedWriteThrowsNamingTheFileAndLeavesTheTarget) {
    put(target, "old");
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    AtomicFile file(target);
    rlimit small = saved;
    small.rlim_cur = 10;
    // The limit is lowered only after the constructor, which writes no bytes; the 100-byte write
    // then passes it.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        // SIGXFSZ is ignored while a file is pending, so the write fails with EFBIG instead of
        // ending the process.
        file.write(std::string(100, 'x'));
        ADD_FAILURE() << "the write past the limit passed";
    } catch (const AtomicFileError& e) {
        EXPECT_EQ(e.step, AtomicFileError::Step::write);
        EXPECT_EQ(std::string(e.what()), "Could not write " + target + ": File too large; " + target + " is unchanged");
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(bytesOf(target), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});
}

TEST_F(AtomicFileTest, FullDiskIsReportedAtTheWrite) {
    AtomicFile file(target);
    // The temporary file's descriptor pointed at a full device.
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full here";
    // dup2 puts /dev/full on the temporary file's descriptor number, so the next write fails with
    // ENOSPC.
    ASSERT_GE(dup2(full, file.descriptor()), 0);
    close(full);
    try {
        file.write("x");
        ADD_FAILURE() << "a write to a full disk passed";
    } catch (const AtomicFileError& e) {
        EXPECT_EQ(e.error, ENOSPC);
    }
    // The failed write discarded the temporary, and no target existed, so the directory is empty.
    EXPECT_TRUE(entries().empty());
}

TEST_F(AtomicFileTest, FailuresToCreateAndToRenameAreReported) {
    try {
        // mkstemp fails with ENOENT, and the message names the directory the temporary would have
        // gone into.
        AtomicFile file(dir + "/missing/data.bin");
        ADD_FAILURE() << "created in a missing directory";
    } catch (const AtomicFileError& e) {
        EXPECT_EQ(e.step, AtomicFileError::Step::create);
        EXPECT_EQ(std::string(e.what()), "Could not create a temporary file in " + dir +
                                             "/missing: No such file or directory");
    }
    // The temporary is still created and written beside it; only the rename fails.
    fs::create_directory(target);  // a file cannot be renamed over a directory
    AtomicFile file(target);
    file.write("new");
    try {
        file.commit();
        ADD_FAILURE() << "renamed over a directory";
    } catch (const AtomicFileError& e) {
        EXPECT_EQ(e.step, AtomicFileError::Step::replace);
        EXPECT_NE(std::string(e.what()).find("; " + target + " is unchanged"), std::string::npos) << e.what();
    }
    // Only the directory named data.bin remains; the failed commit removed the temporary.
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});
}

// A child process starts a replacement and ends in the given way.
void endWhileWriting(const std::string& target, void (*end)()) {
    // Forked so that the exit or signal ends only the child, whose pending file is registered
    // under its own process id.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile file(target);
        file.write("half");
        end();
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

TEST_F(AtomicFileTest, ExitOrInterruptingSignalRemovesTheTemporary) {
    put(target, "old");
    endWhileWriting(target, [] { std::exit(1); });
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        // A lambda that converts to a plain function pointer cannot capture, so the signal is
        // passed through a static.
        static int raised;
        raised = signal;
        endWhileWriting(target, [] { std::raise(raised); });
        EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"}) << strsignal(signal);
    }
    EXPECT_EQ(bytesOf(target), "old");
}

TEST_F(AtomicFileTest, SignalHandlingIsRestoredAfterTheCommit) {
    struct sigaction before;
    sigaction(SIGTERM, nullptr, &before);
    {
        AtomicFile file(target);
        struct sigaction during;
        sigaction(SIGTERM, nullptr, &during);
        // While a file is pending, SIGTERM has the cleanup handler in place of the previous one.
        EXPECT_NE(during.sa_handler, before.sa_handler);
        file.commit();
    }
    struct sigaction after;
    sigaction(SIGTERM, nullptr, &after);
    // Committing the only pending file releases the handler and restores the one seen before.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
