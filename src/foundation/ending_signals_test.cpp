/*
 * Each test runs its signal in a forked child, so the signal ends the child and not the test
 * program. The outcome is read from marker files made in SetUp: a mark still present means its
 * cleanup did not run.
 */
#include "foundation/ending_signals.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the cleanups of a child remove: files named in plain arrays, as a
// handler needs them.
char firstMark[PATH_MAX];
char secondMark[PATH_MAX];
// Plain arrays and unlink keep the cleanups to what a signal handler may do.
void removeFirstMark() { unlink(firstMark); }
void removeSecondMark() { unlink(secondMark); }

class EndingSignalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path dir = fs::temp_directory_path() /
                             ("lexaro-signals-" + std::to_string(getpid()));
        fs::create_directories(dir);
        dir_ = dir;
        std::snprintf(firstMark, sizeof firstMark, "%s/first", dir.c_str());
        std::snprintf(secondMark, sizeof secondMark, "%s/second", dir.c_str());
        for (const char* mark : {firstMark, secondMark}) close(open(mark, O_CREAT | O_WRONLY, 0600));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs body in a child process; the signal that ended it, or 0.
    static int signalEnding(void (*body)()) {
        const pid_t child = fork();
        if (child == 0) {
            body();
            // _exit skips the atexit handlers and the stdio buffers the child copied from the
            // parent at fork.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The result is 0 when the child exited normally rather than by a signal.
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    fs::path dir_;
};

TEST_F(EndingSignalsTest, RunTheCleanupsStillLivingThenEndTheProgram) {
    // The first cleanup ends before the second, the other way round from
    // how they began: the signal still finds the second.
    EXPECT_EQ(signalEnding([] {
                  std::optional<CleanupOnEndingSignal> first(std::in_place, removeFirstMark);
                  const CleanupOnEndingSignal second(removeSecondMark);
                  // first ends while second still lives, so the handler stays installed for second
                  // alone.
                  first.reset();
                  raise(SIGTERM);
              }),
              SIGTERM);
    EXPECT_TRUE(fs::exists(firstMark));
    EXPECT_FALSE(fs::exists(secondMark));
}

TEST_F(EndingSignalsTest, HeldSignalsArriveWhenTheHoldEnds) {
    EXPECT_EQ(signalEnding([] {
                  const CleanupOnEndingSignal cleanup(removeFirstMark);
                  {
                      const EndingSignalsHeld held;
                      // While blocked, SIGINT stays pending. The unlink below shows the child
                      // still runs, and the signal is delivered when held ends at the close of
                      // this block.
                      raise(SIGINT);
                      unlink(secondMark);  // still running
                  }
                  // This line is reached only if the signal never came; the child would then end
                  // with 0 and fail the expectation.
                  _exit(0);
              }),
              SIGINT);
    EXPECT_FALSE(fs::exists(firstMark));
    EXPECT_FALSE(fs::exists(secondMark));
}

TEST(EndingSignals, TheEarlierHandlingComesBackWhenTheLastCleanupEnds) {
    struct sigaction before;
    sigaction(SIGHUP, nullptr, &before);
    {
        std::optional<CleanupOnEndingSignal> first(std::in_place, [] {});
        const CleanupOnEndingSignal second([] {});
        first.reset();
        struct sigaction during;
        sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after;
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
