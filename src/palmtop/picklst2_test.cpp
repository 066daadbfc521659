/*
 * Tests PickList2 on three fixed names. It covers how movement keys and Enter choose, wrapping at
 * both ends and paging by the visible lines. It also checks that Esc gives null and restores the
 * screen, that the menu is only as tall as its names and stays on the screen, and that an empty
 * list shows nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/pal.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

namespace kt = kit::testing;

// PickList2 takes char**, hence the casts; it only reads these names and copies the chosen one.
char* kNames[] = {const_cast<char*>("En-fr.ini"), const_cast<char*>("De-en.ini"), const_cast<char*>("Words.ini")};

// The picked name (released), or "(none)".
std::string Pick(const char* keys, int lines = 8, int count = 3) {
  kt::StartScreen(keys);
  char* picked = PickList2(kNames, count, lines, 50, 50);
  const std::string name = picked ? picked : "(none)";
  PalFree(picked);
  kt::StopScreen();
  return name;
}

TEST(PickList, KeysMoveTheHighlightAndEnterChooses) {
  const struct {
    const char* keys;
    const char* result;
  } cases[] = {
      {"<Enter>", "En-fr.ini"},         {"<Down><Enter>", "De-en.ini"}, {"<Up><Enter>", "Words.ini"},  // wraps
      {"<End><Down><Enter>", "En-fr.ini"},                                                       // wraps
      {"<End><Home><Enter>", "En-fr.ini"}, {"<PgDn><Enter>", "Words.ini"}, {"<End><PgUp><Enter>", "En-fr.ini"},
      {"<Esc>", "(none)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Pick(c.keys), c.result) << c.keys;
  // Two visible lines: a page moves by one.
  EXPECT_EQ(Pick("<PgDn><Enter>", 2), "De-en.ini");
}

TEST(PickList, EscRestoresTheScreen) {
  kt::StartScreen("<Esc>");
  WriteText(50, 60, "under the menu");
  const auto before = kt::ScreenLines();
  EXPECT_EQ(PickList2(kNames, 3, 8, 50, 50), nullptr);
  EXPECT_EQ(kt::ScreenLines(), before);
  kt::StopScreen();
}

TEST(PickList, MenuIsAsHighAsItsNamesAndStaysOnTheScreen) {
  Pick("<Esc>");
  const std::string& screen = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(screen, ::testing::HasSubstr("En-fr.ini"));
  int framedLines = 0;
  // Counts screen rows that contain a vertical frame bar: three names with 8 lines allowed give
  // exactly 3.
  for (size_t start = 0; start < screen.size(); start = screen.find('\n', start) + 1) {
    framedLines += screen.substr(start, screen.find('\n', start) - start).find("│") != std::string::npos;
    if (screen.find('\n', start) == std::string::npos) break;
  }
  EXPECT_EQ(framedLines, 3);

  kt::StartScreen("<Esc>");
  // Near the bottom right, the menu must move so that both right-hand corners stay visible.
  PickList2(kNames, 3, 8, 630, 195);  // would leave the screen at the bottom right
  const std::string moved = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(moved, ::testing::HasSubstr("Words.ini"));
  EXPECT_THAT(moved, ::testing::HasSubstr("┐"));
  EXPECT_THAT(moved, ::testing::HasSubstr("┘"));
  kt::StopScreen();
}

TEST(PickList, NoNamesGivesNothingWithoutShowingAMenu) {
  kt::StartScreen();
  // With a count of 0, null comes back without HandleMenu, so no screen is captured.
  EXPECT_EQ(PickList2(kNames, 0, 8, 50, 50), nullptr);
  EXPECT_TRUE(kt::ScreenAtKeys().empty());
  kt::StopScreen();
}

}  // namespace
