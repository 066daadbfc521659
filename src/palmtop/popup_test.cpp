/*
 * Runs popup against the kit's test screen, whose typed keys StartScreen sets, and checks each
 * window as shown while it waits for a key, and that the screen is restored once it closes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace kt = kit::testing;

// Width in columns of the window's top frame line, corners included.
int FrameWidth(const std::string& screen) {
  // Box characters take several UTF-8 bytes, so only lead bytes (top bits not 10) are counted,
  // plus 1 for ╗ itself: ╔══╗ gives 3 + 1 = 4.
  const size_t left = screen.find("╔"), right = screen.find("╗", left);
  int width = 1;
  for (size_t i = left; i < right; ++i) width += (static_cast<unsigned char>(screen[i]) & 0xC0) != 0x80;
  return width;
}

TEST(Popup, ShowsAtMostTenLinesAndWaitsForAKey) {
  const char* lines[] = {"line 1", "line 2", "line 3", "line 4",  "line 5",  "line 6",
                         "line 7", "line 8", "line 9", "line 10", "line 11", "line 12", nullptr};
  kt::StartScreen("x");
  const auto before = kt::ScreenLines();
  popup("Results", lines);
  const std::string shown = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(shown, HasSubstr("Results"));
  EXPECT_THAT(shown, HasSubstr("line 1 "));
  EXPECT_THAT(shown, HasSubstr("line 10"));
  EXPECT_THAT(shown, Not(HasSubstr("line 11")));
  EXPECT_EQ(kt::ScreenLines(), before);  // closed again
  kt::StopScreen();
}

TEST(Popup, IsAsWideAsTheTitleWhenItIsTheLongest) {
  const std::string line26(26, 'x');
  const char* shortLines[] = {"ab", nullptr};
  const char* longLines[] = {line26.c_str(), nullptr};
  kt::StartScreen("<Space><Space><Space>");  // a letter would go on to the next pop-up
  // 26 columns, the same as line26, so both windows are 26 * 10 + 12 pixels wide.
  popup("A rather long title here", shortLines);  // 24 characters, plus 2
  popup("T", longLines);
  popup("T", shortLines);
  const auto& screens = kt::ScreenAtKeys();
  EXPECT_EQ(FrameWidth(screens.at(0)), FrameWidth(screens.at(1)));
  EXPECT_LT(FrameWidth(screens.at(2)), FrameWidth(screens.at(1)));
  kt::StopScreen();
}

}  // namespace
