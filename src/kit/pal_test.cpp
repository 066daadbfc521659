#include "kit/pal.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(PalInit, FailsWithoutATerminal) {
  EXPECT_EXIT(
      {
        std::freopen("/dev/null", "r", stdin);
        std::exit(PalInit(1) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Opens the screen on a pseudo-terminal and closes it again; ends with 0
// when it opened, changed the terminal's modes and gave back the ones it found.
[[noreturn]] void OpenAndCloseOnAPty() {
  int master = -1, slave = -1;
  struct winsize size {};
  size.ws_row = 24;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) std::exit(2);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  fcntl(master, F_SETFL, O_NONBLOCK);
  setenv("TERM", "xterm", 1);
  termios before{}, during{}, after{};
  tcgetattr(slave, &before);
  const bool opened = PalInit(1);
  tcgetattr(slave, &during);
  PalDeInit(1);
  PalDeInit(1);  // twice is harmless
  tcgetattr(slave, &after);
  const bool changed = during.c_lflag != before.c_lflag;
  const bool restored = before.c_lflag == after.c_lflag && before.c_iflag == after.c_iflag;
  std::exit(opened && changed && restored ? 0 : 1);
}

TEST(PalInit, OpensATerminalAndRestoresItsModes) {
  EXPECT_EXIT(OpenAndCloseOnAPty(), ::testing::ExitedWithCode(0), "");
}

TEST(FatalExit, PrintsItsMessageAndEndsWithTheStatus) {
  EXPECT_EXIT(FatalExit("Init failed - CGAGRAPH not loaded ?", 1), ::testing::ExitedWithCode(1),
              "^Fatal error: Init failed - CGAGRAPH not loaded \\?\n$");
}

TEST(PalAllocation, CopiesTexts) {
  char* copy = PalStrdup("dictionary");
  EXPECT_STREQ(copy, "dictionary");
  PalFree(copy);
  PalFree(nullptr);
}

// Off the screen the message window and the meter use one line of standard
// error, and only when it is a terminal.
void OffScreenProgressOn(int fd) {
  const int saved = dup(STDERR_FILENO);
  dup2(fd, STDERR_FILENO);
  MsgWin("Checking integrity", "source charset");
  OpenMeter(2, 50, 150, 4, 0, 200, "Checking");
  UpdateMeter(100);
  CloseMeter();
  MsgWin(nullptr, nullptr);
  OpenMeter(2, 50, 150, 4, 5, 5, "Empty");  // no meter at all
  UpdateMeter(5);
  CloseMeter();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

TEST(OffScreen, RedirectedStandardErrorStaysClean) {
  char name[] = "/tmp/lexaro-stderr-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  OffScreenProgressOn(fd);
  EXPECT_EQ(lseek(fd, 0, SEEK_END), 0);
  close(fd);
  unlink(name);
}

TEST(OffScreen, ATerminalSeesTheProgressLineAndItsClearing) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  OffScreenProgressOn(slave);
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::string shown;
  char buffer[256];
  for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
  EXPECT_THAT(shown, ::testing::HasSubstr("Checking integrity: source charset"));
  EXPECT_THAT(shown, ::testing::HasSubstr("Checking 50%"));
  EXPECT_THAT(shown, ::testing::Not(::testing::HasSubstr("Empty")));
  // What comes last blanks the line and returns to its start.
  const std::string tail = shown.substr(shown.rfind("charset") + std::strlen("charset"));
  EXPECT_EQ(tail.find_first_not_of(" \r"), std::string::npos) << tail;
  EXPECT_GE(tail.size(), std::strlen("Checking integrity: source charset"));
  close(master);
  close(slave);
}

// A pass over a million records moves the meter ten thousand times: each
// percentage reaches the terminal once.
TEST(OffScreen, ATerminalSeesEachPercentageOnce) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  fcntl(master, F_SETFL, O_NONBLOCK);
  const int saved = dup(STDERR_FILENO);
  dup2(slave, STDERR_FILENO);
  std::string shown;
  char buffer[4096];
  OpenMeter(2, 50, 150, 4, 0, 1000, "Checking");
  for (uint16_t position = 0; position <= 1000; ++position) {
    UpdateMeter(position);
    for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
  }
  CloseMeter();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
  const auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = shown.find(text); at != std::string::npos; at = shown.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Checking 0%"), 1u);
  EXPECT_EQ(count("Checking 7%"), 1u);
  EXPECT_EQ(count("Checking 100%"), 1u);
  EXPECT_EQ(count("Checking "), 101u);
  close(master);
  close(slave);
}

}  // namespace
