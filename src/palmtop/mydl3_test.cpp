/*
 * Runs the correction chooser on three alternatives with scripted keys. It checks which
 * alternative comes back, that the answer is the caller's own pointer, that an empty list answers
 * nothing, and what the first screen shows. Choose gives each run its own screen and copies the
 * answer into a string before the screen stops.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

using ::testing::HasSubstr;
namespace kt = kit::testing;

// The null pointer ends the list for FillListBox3.
const char* kAlternatives[] = {"house", "horse", "hose", nullptr};

std::string Choose(const char* keys, const char** alternatives = kAlternatives, const char* word = "hoose") {
  kt::StartScreen(keys);
  std::string chosen = dialog3(word, alternatives);
  kt::StopScreen();
  return chosen;
}

TEST(CorrectionChooser, AnswersTheHighlightedAlternativeOrNothing) {
  const struct {
    const char* keys;
    const char* result;
  } cases[] = {
      {"<Enter>", "house"},     {"<Down><Enter>", "horse"}, {"<End><F10>", "hose"}, {"<Down><Tab><Tab><Tab><Enter>", "horse"},
      {"<Esc>", ""},            {"<F9>", ""},               {"<A-a><Enter>", ""},   {"<Down><A-o><Space>", "horse"},
  };
  // Alt-o moves to OK and Space presses it, keeping "horse" highlighted. Alt-a followed by Enter
  // presses Cancel.
  for (const auto& c : cases) EXPECT_EQ(Choose(c.keys), c.result) << c.keys;
}

TEST(CorrectionChooser, ReturnsTheCallersOwnText) {
  kt::StartScreen("<Down><Enter>");
  // Both sides are const char*, so this compares pointers, not text.
  EXPECT_EQ(dialog3("hoose", kAlternatives), kAlternatives[1]);
  kt::StopScreen();
}

TEST(CorrectionChooser, WithoutAlternativesAnswersNothing) {
  const char* none[] = {nullptr};
  EXPECT_EQ(Choose("<Enter>", none), "");
}

TEST(CorrectionChooser, LabelsTheListWithTheWord) {
  Choose("<Esc>");
  const std::string& screen = kt::ScreenAtKeys().at(0);
  for (const char* text : {"Choose correction", "No 'hoose'", "Choose alternative:", "house", "OK", "Cancel"})
    EXPECT_THAT(screen, HasSubstr(text));
  // The longest word the label holds still shows its beginning.
  const std::string longWord(74, 'w');
  // 74 w's fill the 80-byte label exactly: "No '" plus 74 plus "'" is 79 characters and the
  // terminator.
  EXPECT_EQ(Choose("<Enter>", kAlternatives, longWord.c_str()), "house");
  EXPECT_THAT(kt::ScreenAtKeys().at(0), HasSubstr("No 'wwwwwwwwww"));
}

}  // namespace
