/*
 * Tests the main look-up dialog through the kit's scripted screen. It covers the items and labels
 * shown, how each key or hot key becomes a command text, and what is hidden without lines or when
 * Swap and Add are disallowed. It also checks focus moves, the restored screen underneath and the
 * word's length limit. A script that runs out of keys throws KeysExhausted, and the tests use that
 * to inspect a dialog that is still open. TearDown stops the screen the last Run started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/display.h"
#include "kit/pal.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace kt = kit::testing;

// Four lines, matching the "4 found" status. "/cross N" counts them from 1, so greffier is "/cross
// 4".
const char* kLines[] = {"chat", "matou", "minet", "greffier", nullptr};

class MainDialog : public ::testing::Test {
 protected:
  void TearDown() override { kt::StopScreen(); }
  // Run leaves the screen running so the test can inspect it afterwards.
  std::string Run(const char* keys, const char** lines = kLines, bool canAdd = true, bool canSwap = true) {
    kt::StartScreen(keys);
    return dialog("English to French dictionary", lines, "4 found", canAdd, canSwap);
  }
};

TEST_F(MainDialog, ShowsItsItems) {
  Run("<Enter>");
  const std::string& screen = kt::ScreenAtKeys().at(0);
  for (const char* text : {"English to French dictionary", "Word:", "Last", "OK", "Cancel", "More", "Swap", "Add",
                           "Cross", "4 found", "matou", "greffier", "Swap", "Open"})
    EXPECT_THAT(screen, HasSubstr(text)) << screen;
}

// A key script and the command text it should produce.
struct Case {
  const char* keys;
  const char* result;
};

TEST_F(MainDialog, TurnsKeysIntoCommands) {
  const Case cases[] = {
      {"<F10>", "/quit"},                // empty word
      {"cat<F10>", "cat"},               //
      {"<Enter>", ""},                   // OK with empty field
      {"cat<Enter>", "cat"},             //
      {"<F9>", "/quit"},                 //
      {"cat<Esc><Esc>", "/quit"},        // first Esc takes back the typing
      {"cat<Esc>dog<Enter>", "dog"},     //
      {"<Down><Down><Down><F3>", "/cross 3"},  // Down from the field focuses the list
      {"<Tab><End><F3>", "/cross 4"},    //
      {"<A-m><Enter>", "/more"},         //
      {"<F2>", "/more"},                 //
      {"mat<Enter>", "mat"},             // m typed in the field is typed
      {"<Tab><Tab>m<Enter>", "/more"},   // m on a button moves to More
      {"<F1>", "/swap"},                 //
      {"<F8>", "/load"},                 //
      {"<F4>", "/add"},                  //
      {"<A-a><Space>", "/quit"},         // Cancel
      {"<A-r><Enter>", "/cross 1"},      //
      {"<Tab><Enter>", "(waiting)"},     // Enter on the list does nothing
  };
  // Catching KeysExhausted turns "the dialog is still waiting" into the result "(waiting)", so one
  // case can show that a key does nothing.
  for (const Case& c : cases) {
    kt::StartScreen(c.keys);
    std::string result;
    try {
      result = dialog("T", kLines, "s", true, true);
    } catch (const kt::KeysExhausted&) {
      result = "(waiting)";
    }
    EXPECT_EQ(result, c.result) << c.keys;
    kt::StopScreen();
  }
}

TEST_F(MainDialog, HotKeyMovesTheFocusWithoutPressing) {
  EXPECT_THROW(Run("<A-m>"), kt::KeysExhausted);
  // Item 4 is More. Alt-m only moves the focus there and returns nothing, while a plain "m" is
  // typed into the word field (item 0).
  EXPECT_EQ(kt::FocusedItem(), 4);  // More
  EXPECT_THROW(Run("m"), kt::KeysExhausted);
  EXPECT_EQ(kt::FocusedItem(), 0);  // typed into the word field
  EXPECT_THAT(kt::ScreenText(), HasSubstr("Word: [m "));
}

TEST_F(MainDialog, WithoutResultLinesHasNoCrossNorStatus) {
  // With null lines there is nothing to cross, so both F3 presses are ignored and the script runs
  // dry.
  EXPECT_THROW(Run("<F3><F3>", nullptr), kt::KeysExhausted);  // F3 does nothing
  const std::string screen = kt::ScreenText();
  EXPECT_THAT(screen, Not(HasSubstr("Cross")));
  EXPECT_THAT(screen, Not(HasSubstr("4 found")));
  EXPECT_THAT(screen, HasSubstr("Last"));
  EXPECT_EQ(Run("<Tab><Enter>", nullptr), "");  // the empty list is skipped: Tab reaches OK
}

TEST_F(MainDialog, DisallowedSwapAndAddAreHiddenAndTheirKeysIgnored) {
  EXPECT_THROW(Run("<F1><F4><A-s><A-d>", kLines, false, false), kt::KeysExhausted);
  const std::string screen = kt::ScreenText();
  EXPECT_THAT(screen, Not(HasSubstr("Swap")));
  EXPECT_THAT(screen, Not(HasSubstr("Add")));
  // Alt-s and Alt-d have no visible button to move to, so the focus stays on the word field.
  EXPECT_EQ(kt::FocusedItem(), 0);
  kt::StopScreen();
  // The next call decides afresh.
  EXPECT_EQ(Run("<F1>"), "/swap");
  EXPECT_THAT(kt::ScreenAtKeys().at(0), HasSubstr("Swap"));
}

TEST_F(MainDialog, ClosingRestoresTheScreenButKeepsTheKeyBar) {
  kt::StartScreen("<F10>");
  WriteText(80, 100, "underneath");
  const auto before = kt::ScreenLines();
  dialog("T", kLines, "s", true, true);
  const auto after = kt::ScreenLines();
  // Rows 0 to 22 must match what was drawn before the dialog. Row 23 is the function-key bar,
  // which keeps the main dialog's keys.
  for (int row = 0; row < 23; ++row) EXPECT_EQ(after[row], before[row]) << row;
  EXPECT_THAT(after[23], HasSubstr("Swap"));
}

TEST_F(MainDialog, WordFieldKeepsWithinItsLengthAndTheResultBuffer) {
  const std::string longWord(100, 'x');
  const std::string typed = Run((longWord + "<Enter>").c_str());
  // A 100-character word is cut somewhere between 41 and 69 characters, and each refused key
  // beeps.
  EXPECT_LT(typed.size(), 70u);
  EXPECT_GT(typed.size(), 40u);
  EXPECT_GT(kt::Beeps(), 0);
}

TEST(FunctionKeyBar, ShowsTheLabelsOfEachBar) {
  kt::StartScreen();
  // With hasList false and canAdd false, Cross and Add are left out while Swap, More and Open
  // stay. showFN1 then replaces the bar with OK and Cancel.
  showFN(false, false, true);
  std::string bar = kt::ScreenLines()[23];
  EXPECT_THAT(bar, HasSubstr("Swap"));
  EXPECT_THAT(bar, HasSubstr("More"));
  EXPECT_THAT(bar, Not(HasSubstr("Cross")));
  EXPECT_THAT(bar, Not(HasSubstr("Add")));
  EXPECT_THAT(bar, HasSubstr("Open"));
  showFN1();
  bar = kt::ScreenLines()[23];
  EXPECT_THAT(bar, Not(HasSubstr("More")));
  EXPECT_THAT(bar, HasSubstr("Cancel"));
  EXPECT_THAT(bar, HasSubstr("OK"));
  kt::StopScreen();
}

// The letter that Alt moves to is underlined in each button's text.
TEST_F(MainDialog, UnderlinesTheHotLetterOfEachButton) {
  // An empty script makes the dialog throw while still drawn, so its cells can be inspected.
  EXPECT_THROW(Run(""), kt::KeysExhausted);  // the dialog stays on the screen
  const kit::Screen& screen = kit::TheScreen();
  // Finds the first screen position where the label's characters appear. It then requires
  // underline on the hot letter's index and nowhere else in the label. It returns false if the
  // label is absent or its first occurrence fails, and never checks later occurrences.
  const auto underlined = [&](const std::string& label, size_t letter) {
    for (int row = 0; row < kit::kRows; ++row)
      for (int col = 0; col + static_cast<int>(label.size()) <= kit::kColumns; ++col) {
        bool match = true;
        for (size_t i = 0; i < label.size() && match; ++i)
          match = screen.At(col + static_cast<int>(i), row).ch == static_cast<wchar_t>(label[i]);
        if (!match) continue;
        for (size_t i = 0; i < label.size(); ++i)
          if (((screen.At(col + static_cast<int>(i), row).attr & kit::kUnderline) != 0) != (i == letter)) return false;
        return true;
      }
    return false;
  };
  const struct {
    const char* label;
    size_t letter;
  } buttons[] = {{"OK", 0}, {"Cancel", 1}, {"More", 0}, {"Swap", 0}, {"Add", 1}, {"Cross", 1}};
  for (const auto& button : buttons) EXPECT_TRUE(underlined(button.label, button.letter)) << button.label;
}

}  // namespace
