#include <gtest/gtest.h>

#include <string>

#include "foundation/str.h"
#include "palmtop/mydl3.h"

namespace {

TEST(UtilDeathTest, CroakPrintsOnStandardErrorAndEndsWith255)
{
    EXPECT_EXIT(croak("File %s not found", "words.ini"), testing::ExitedWithCode(255),
                "^File words.ini not found\nAborting\n$");
}

TEST(UtilDeathTest, CroakCutsMessagesAt2047Characters)
{
    std::string longText(5000, 'x');
    EXPECT_EXIT(croak("%s", longText.c_str()), testing::ExitedWithCode(255),
                "^x{2047}\nAborting\n$");
}

TEST(Util, CarpPrintsOnStandardOutputAndAbandonsTheOperation)
{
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

}  // namespace
