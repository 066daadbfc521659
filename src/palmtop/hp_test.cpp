/*
 * Tests that onGUI follows startPDA and endPDA, even across repeated ends. It also tests that
 * starting the screen with standard input and output on /dev/null exits with status 1 and the
 * fatal message.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

namespace kt = kit::testing;

TEST(ScreenMode, OnGuiFollowsStartAndEnd)
{
    EXPECT_EQ(onGUI(), 0);
    endPDA();  // closing a screen that is not open changes nothing
    EXPECT_EQ(onGUI(), 0);

    kt::UseScript("");
    startPDA();
    EXPECT_EQ(onGUI(), 1);
    endPDA();
    EXPECT_EQ(onGUI(), 0);
    endPDA();
    EXPECT_EQ(onGUI(), 0);
    kt::StopScreen();
}

TEST(ScreenModeDeathTest, StartWithoutATerminalEndsWithStatus1)
{
    // Runs in a child process, since the fatal exit would otherwise end the whole test program.
    EXPECT_EXIT(
        {
            int none = open("/dev/null", O_RDWR);
            dup2(none, STDIN_FILENO);
            dup2(none, STDOUT_FILENO);
            startPDA();
        },
        testing::ExitedWithCode(1), "^Fatal error: Init failed - CGAGRAPH not loaded \\?\n$");
}

}  // namespace
