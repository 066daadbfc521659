#include "kit/text_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/pal.h"
#include "kit/testing.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace kt = kit::testing;

TEST(WrapUtf8, BreaksAtBlanksByCellsNotBytes) {
  struct Case {
    std::string line;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"short", 10, {"short"}},
      {"", 10, {""}},
      // Seven characters of two bytes each fit seven cells.
      {"ĄĆĘŁŃÓŚ żźa", 7, {"ĄĆĘŁŃÓŚ", "  żźa"}},
      // Continuation lines are set in two cells past the line's own indent.
      {"  1. water, H₂O, aqua", 12, {"  1. water,", "    H₂O,", "    aqua"}},
      // A word wider than the line is cut between characters.
      // On a narrow line the continuation indent takes at most half of it.
      {"αβγδεζηθ", 3, {"αβγ", " δε", " ζη", " θ"}},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::WrapUtf8(c.line, c.width), c.lines) << c.line;
}

class TextView : public ::testing::Test {
 protected:
  void SetUp() override {
    kt::StartScreen();
    WriteText(0, 80, std::string(80, '.').c_str());
    background_ = kt::ScreenLines();
  }
  void TearDown() override { kt::StopScreen(); }
  std::vector<std::string> background_;
};

TEST_F(TextView, ShowsAnyScriptScrollsAndGivesTheScreenBack) {
  std::vector<std::string> lines{"house /hˈaʊs/ <n>", "  1. woda, H₂O"};
  for (int i = 1; i <= 40; ++i) lines.push_back("  line " + std::to_string(i));
  kt::AddKeys("<Down><End>x<Esc>");
  kit::ViewUtf8Text("house", lines);

  const std::vector<std::string>& screens = kt::ScreenAtKeys();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_THAT(screens[0], HasSubstr("house /hˈaʊs/ <n>"));
  EXPECT_THAT(screens[0], HasSubstr("1. woda, H₂O"));
  EXPECT_THAT(screens[0], HasSubstr("lines 1-19 of 42"));
  EXPECT_THAT(screens[1], Not(HasSubstr("/hˈaʊs/")));  // one line down
  EXPECT_THAT(screens[1], HasSubstr("1. woda, H₂O"));
  EXPECT_THAT(screens[2], HasSubstr("line 40"));
  EXPECT_THAT(screens[2], HasSubstr("lines 24-42 of 42"));
  EXPECT_EQ(kt::Beeps(), 1);  // other keys do not close it
  EXPECT_EQ(kt::ScreenLines(), background_);
}

}  // namespace
