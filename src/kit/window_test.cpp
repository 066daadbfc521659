// Windows, message boxes, the message window and the meter on the screen.
#include "kit/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/pal.h"
#include "kit/testing.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace kt = kit::testing;

class OnScreen : public ::testing::Test {
 protected:
  // The dotted rows give the screen a background, so any cell a window fails to give back shows up
  // as a difference.
  void SetUp() override {
    kt::StartScreen();
    WriteText(0, 40, std::string(80, '.').c_str());
    WriteText(0, 80, std::string(80, '.').c_str());
    WriteText(0, 160, std::string(80, '.').c_str());
    background_ = kt::ScreenLines();
  }
  void TearDown() override { kt::StopScreen(); }
  std::vector<std::string> background_;
};

TEST_F(OnScreen, WindowsShowTitleAndTextAndGiveTheScreenBack) {
  // The window overlaps dotted rows, so closing it has to restore real content, not blanks.
  Window* window = OpenWin(WIN_DOUBLE | WIN_SHADOW | WIN_SAVE, 80, 40, 400, 120, "Title");
  WinText(window, 0, 0, "inside");
  WinText(window, 0, 0 + 1000, "far below");  // outside the window: dropped
  const std::string shown = kt::ScreenText();
  EXPECT_THAT(shown, HasSubstr("Title"));
  // "║inside" shows that pixel 0,0 of WinText is the first cell right of the frame.
  EXPECT_THAT(shown, HasSubstr("║inside"));
  EXPECT_THAT(shown, Not(HasSubstr("far below")));
  CloseWin(window);
  EXPECT_EQ(kt::ScreenLines(), background_);
}

TEST_F(OnScreen, AWindowFromAnEarlierScreenDoesNotPaintOverANewOne) {
  Window* window = OpenWin(WIN_SINGLE | WIN_SAVE, 80, 40, 400, 120, "Old");
  PalDeInit(1);
  // Reopening starts a new screen, so the old window's CloseWin must leave the fresh contents
  // untouched.
  ASSERT_TRUE(PalInit(1));
  WriteText(80, 60, "new screen");
  const auto fresh = kt::ScreenLines();
  CloseWin(window);
  EXPECT_EQ(kt::ScreenLines(), fresh);
}

TEST_F(OnScreen, MessageBoxWaitsForItsButton) {
  const char* const dismiss[] = {"Dismiss", nullptr};
  kt::AddKeys("x<Enter>");  // other keys do not dismiss it
  // The 'x' is read and ignored; Enter picks the only button, index 0.
  EXPECT_EQ(MsgBox("Error!", "Invalid record number 7 in reading database.", 0, dismiss), 0);
  const std::string& shown = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(shown, HasSubstr("Error!"));
  EXPECT_THAT(shown, HasSubstr("Invalid record number 7"));
  EXPECT_THAT(shown, HasSubstr("[ Dismiss ]"));
  // After MsgBox returns, the screen matches the background again, so the box has given back
  // everything it covered.
  EXPECT_EQ(kt::ScreenLines(), background_);

  const char* const three[] = {"Yes", "No", "Maybe", nullptr};
  // The keys serve two boxes in turn: Right then Enter returns 1 for "No", and Esc on the second
  // box is expected to return 2.
  kt::AddKeys("<Right><Enter><Esc>");
  EXPECT_EQ(MsgBox("Q", "?", 0, three), 1);
  EXPECT_EQ(MsgBox("Q", "?", 0, three), 2);
}

TEST_F(OnScreen, MessageBoxWrapsALongText) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
  kt::AddKeys("<Enter>");
  // Even with no button list, the box waits for a key; both the first and the last word must
  // appear, so the text was wrapped rather than cut.
  MsgBox("Long", text.c_str(), 0, nullptr);
  const std::string& shown = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(shown, HasSubstr("word0"));
  EXPECT_THAT(shown, HasSubstr("word29"));
}

TEST_F(OnScreen, MessageWindowAndMeterShowProgressAndGoAway) {
  MsgWin("Checking integrity", "source charset");
  OpenMeter(2, 50, 150, 4, 0, 1000, "Checking");
  UpdateMeter(500);
  std::string shown = kt::ScreenText();
  EXPECT_THAT(shown, HasSubstr("Checking integrity"));
  EXPECT_THAT(shown, HasSubstr("source charset"));
  EXPECT_THAT(shown, HasSubstr("50%"));
  // A value past the maximum shows as 100%, not more.
  UpdateMeter(2000);  // past the end: full
  EXPECT_THAT(kt::ScreenText(), HasSubstr("100%"));
  CloseMeter();
  MsgWin(nullptr, nullptr);
  EXPECT_EQ(kt::ScreenLines(), background_);
}

TEST_F(OnScreen, EmptyRangeGivesNoMeter) {
  // An empty range from 0 to 0 is expected to draw nothing, both before and after CloseMeter.
  OpenMeter(2, 50, 150, 4, 0, 0, "Checking");
  UpdateMeter(0);
  EXPECT_EQ(kt::ScreenLines(), background_);
  CloseMeter();
  EXPECT_EQ(kt::ScreenLines(), background_);
}

}  // namespace
