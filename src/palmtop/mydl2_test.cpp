/*
 * Drives the More menu with scripted keys and checks the command text it returns, that the menu
 * used every key, and which labels its first screen shows. Each case starts and stops its own
 * screen, so neither keys nor focus carry over from one case to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

namespace kt = kit::testing;

TEST(MoreMenu, AnswersTheChosenCommand) {
  const struct {
    const char* keys;
    const char* result;
  } cases[] = {
      {"<Enter>", "/about"},      {"<Tab><Enter>", "/check"}, {"<A-p><Space>", "/probe"},
      {"i<Enter>", "/check"},     {"<A-c><Enter>", ""},       {"<Esc>", ""},
      {"<F9>", ""},               {"<F10>", ""},              {"<Down><Down><Down><Down><Enter>", "/about"},
  };
  // Four Downs from About pass Close and wrap back to About, and "i" jumps to Check integrity,
  // whose hot letter it is.
  for (const auto& c : cases) {
    kt::StartScreen(c.keys);
    EXPECT_EQ(std::string(dialog2()), c.result) << c.keys;
    // No keys left shows that the menu closed on the last key and not earlier.
    EXPECT_EQ(kt::KeysLeft(), 0u) << c.keys;
    kt::StopScreen();
  }
}

TEST(MoreMenu, ShowsItsButtonsUnderItsTitle) {
  kt::StartScreen("<Esc>");
  dialog2();
  const std::string& screen = kt::ScreenAtKeys().at(0);
  for (const char* text : {"More", "About", "Check integrity", "Probe charset", "Close"})
    EXPECT_THAT(screen, ::testing::HasSubstr(text));
  kt::StopScreen();
}

}  // namespace
