/*
 * Tests croak and carp from outside: croak prints its message and "Aborting" on standard error and
 * exits with 255, closing the screen first; carp shows its message once, unformatted a second
 * time, then throws 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "foundation/str.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

using testing::HasSubstr;
namespace kt = kit::testing;

TEST(UtilDeathTest, CroakPrintsOnStandardErrorAndEndsWith255)
{
    // The -1 that croak passes on shows here as 255, as an exit status keeps eight bits.
    EXPECT_EXIT(croak("File %s not found", "words.ini"), testing::ExitedWithCode(255),
                "^File words.ini not found\nAborting\n$");
}

TEST(UtilDeathTest, CroakCutsMessagesAt2047Characters)
{
    std::string longText(5000, 'x');
    // The 2048-byte buffer holds 2047 characters and the terminating null.
    EXPECT_EXIT(croak("%s", longText.c_str()), testing::ExitedWithCode(255),
                "^x{2047}\nAborting\n$");
}

TEST(Util, CarpPrintsOnStandardOutputAndAbandonsTheOperation)
{
    // With the screen closed, carp prints on standard output instead of showing a box.
    ASSERT_EQ(onGUI(), 0);
    testing::internal::CaptureStdout();
    int thrown = -1;
    try {
        carp("Invalid record number %ld in reading database.", -1L);
    } catch (int value) {
        thrown = value;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Invalid record number -1 in reading database.\n");
    EXPECT_EQ(thrown, 0);
}

TEST(Util, CarpDoesNotFormatItsMessageTwice)
{
    testing::internal::CaptureStdout();
    EXPECT_THROW(carp("%s", "100% %s %d"), int);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100% %s %d\n");
}

TEST(Util, AbendThrowsZero)
{
    try {
        abend();
        FAIL() << "abend returned";
    } catch (int value) {
        EXPECT_EQ(value, 0);
    }
}

TEST(Util, CarpOnTheScreenShowsABoxAndAbandonsTheOperation)
{
    // The script's one Enter dismisses the box, which KeysLeft() of 0 then confirms.
    kt::UseScript("<Enter>");
    startPDA();
    testing::internal::CaptureStdout();
    EXPECT_THROW(carp("Invalid word: '%s'", "zz%d"), int);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string shown = kt::ScreenAtKeys().at(0);
    EXPECT_THAT(shown, HasSubstr("Error!"));
    EXPECT_THAT(shown, HasSubstr("Invalid word: 'zz%d'"));
    EXPECT_THAT(shown, HasSubstr("Dismiss"));
    EXPECT_EQ(kt::KeysLeft(), 0u);
    EXPECT_EQ(onGUI(), 1);  // the session goes on on the screen
    endPDA();
    kt::StopScreen();
}

// Standard error that notes whether the screen was still open when each
// piece of text was written.
ssize_t writeNotingScreen(void*, const char* text, size_t size)
{
    // onGUI() is read at each write, so the output records whether the screen was closed before
    // croak printed.
    dprintf(STDERR_FILENO, "[screen %d]%.*s", onGUI(), static_cast<int>(size), text);
    return static_cast<ssize_t>(size);
}

TEST(UtilDeathTest, CroakOnTheScreenClosesItBeforePrinting)
{
    // Runs in a child process; stderr is replaced and left unbuffered so each write reaches
    // writeNotingScreen at once, with the screen state of that moment.
    EXPECT_EXIT(
        {
            kt::UseScript("");
            startPDA();
            stderr = fopencookie(nullptr, "w", {nullptr, writeNotingScreen, nullptr, nullptr});
            setvbuf(stderr, nullptr, _IONBF, 0);
            croak("Can't find file %s.", "en-fr.wb");
        },
        testing::ExitedWithCode(255), "^\\[screen 0\\]Can't find file en-fr.wb.\nAborting\n$");
}

}  // namespace
