#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace kt = kit::testing;

const char* kLines[] = {"chat", "matou", "minet", "greffier", nullptr};

class MainDialog : public ::testing::Test {
 protected:
  void TearDown() override { kt::StopScreen(); }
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

}  // namespace
