/*
 * Tests the new-definition dialog with scripted keys. Enter in any field, or the Ok button,
 * accepts all four fields, and every cancelling route gives four empty texts. The word stops at
 * sixty characters, and each call starts empty with the focus on the word. Enter copies the
 * results into strings because they point into buffers that the next call overwrites.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

namespace kt = kit::testing;

struct Texts {
  std::string word, first, second, third;
};

Texts Enter(const std::string& keys) {
  kt::StartScreen(keys);
  const char *word = nullptr, *first = nullptr, *second = nullptr, *third = nullptr;
  dialog4(word, first, second, third);
  kt::StopScreen();
  return Texts{word, first, second, third};
}

TEST(NewDefinition, EnterInAnyFieldAcceptsAllFourTexts) {
  const Texts t = Enter("cat<Tab>chat<Tab>matou<Enter>");
  EXPECT_EQ(t.word, "cat");
  EXPECT_EQ(t.first, "chat");
  EXPECT_EQ(t.second, "matou");
  EXPECT_EQ(t.third, "");
  // Down moves from field to field: three Downs reach Definition (3), and F10 accepts.
  EXPECT_EQ(Enter("dog<Down><Down><Down>chien<F10>").third, "chien");
  // Four Tabs from Word land on the Ok button.
  EXPECT_EQ(Enter("a<Tab><Tab><Tab><Tab><Enter>").word, "a");  // the Ok button
}

TEST(NewDefinition, CancelGivesFourEmptyTexts) {
  for (const char* keys : {"cat<Tab>chat<Tab><Tab><Tab><Tab><Enter>", "<F9>", "<Esc>", "cat<Esc><Esc>"}) {
    const Texts t = Enter(keys);
    EXPECT_EQ(t.word + t.first + t.second + t.third, "") << keys;
  }
}

TEST(NewDefinition, WordTakesAtMostSixtyCharacters) {
  EXPECT_EQ(Enter(std::string(70, 'w') + "<Enter>").word, std::string(60, 'w'));
}

TEST(NewDefinition, StartsEmptyWithTheFocusOnTheWord) {
  // An accepted "old" shows that the next call's first screen does not carry over earlier texts.
  Enter("old<Enter>");
  kt::StartScreen("<Esc>");
  const char *word, *first, *second, *third;
  dialog4(word, first, second, third);
  EXPECT_EQ(kt::FocusedItem(), 1);
  const std::string& screen = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(screen, ::testing::Not(::testing::HasSubstr("old")));
  for (const char* text : {"New Definition", "Please enter definition", "Word:", "Definition (1)", "Definition (3)", "Ok",
                           "Cancel"})
    EXPECT_THAT(screen, ::testing::HasSubstr(text));
  kt::StopScreen();
}

}  // namespace
