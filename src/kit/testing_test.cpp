/*
 * Checks key scripts: parsing names and characters into codes and refusing bad ones, how a
 * character outside ASCII reaches GetKey through whichever code page is selected when it is read,
 * the KeysExhausted throw on an empty queue, and that one script serves a screen that is closed
 * and reopened.
 */
#include "kit/testing.h"

#include <gtest/gtest.h>

#include "kit/codepage.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/pal.h"

namespace {

namespace kt = kit::testing;

TEST(KeyScript, NamesAndCharactersBecomeKeyCodes) {
  // One code per script item, in order: "<lt>" gives '<', and the trailing blank is typed as a
  // plain ' '.
  const std::vector<int> expected = {'a',      key::Enter, key::F1,    key::F10,  key::AltLetter('m'), key::ShiftTab,
                                     '<',      key::Typed(U'é'), key::Esc, key::PgDn, key::Delete,         ' '};
  EXPECT_EQ(kt::ParseKeys("a<Enter><F1><F10><A-m><S-Tab><lt>é<Esc><PgDn><Del> "), expected);
  // AltLetter gives 'M' and 'm' the same code, LetterOfAlt maps that code back to the lower-case
  // letter, and a plain letter code gives 0.
  EXPECT_EQ(key::AltLetter('M'), 0x3200);
  EXPECT_EQ(key::LetterOfAlt(0x3200), 'm');
  EXPECT_EQ(key::LetterOfAlt('m'), 0);
}

TEST(KeyScript, RefusesWhatNoKeyCanType) {
  // The four scripts are an unknown name, a name with no '>', a UTF-8 lead byte with nothing after
  // it, and Alt with a digit.
  for (const char* bad : {"<Nope>", "<Enter", "\xC3", "<A-1>"}) EXPECT_THROW(kt::ParseKeys(bad), std::invalid_argument) << bad;
}

// A typed character reaches the program as its display byte, as the bytes of
// its spelling, or as a refusal; never as nothing.
TEST(KeyScript, CharactersAreTypedThroughTheCodePageInUseWhenRead) {
  struct Case {
    const char* page;
    const char* typed;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"CP850", "é", {0x82}},
      {"CP850", "œ", {'o', 'e'}},
      {"CP850", "„", {'"'}},
      {"CP850", "ж", {key::Refused}},
      {"CP866", "ж", {0xA6}},
      {"KOI8-R", "д", {0xC4}},
      {"CP852", "ł", {0x88}},
      {"ISO-8859-2", "ż", {0xBF}},
      {"ISO-8859-5", "œ", {'o', 'e'}},
  };
  // The page is selected after StartScreen has queued the character, so conversion happens inside
  // GetKey; one character can yield several keys, such as 'o','e' for œ, or key::Refused.
  for (const Case& c : cases) {
    kt::StartScreen(c.typed);
    ASSERT_TRUE(codepage::Select(c.page));
    std::vector<int> read;
    for (size_t i = 0; i < c.keys.size(); ++i) read.push_back(GetKey());
    EXPECT_EQ(read, c.keys) << c.page << " " << c.typed;
    EXPECT_EQ(kt::KeysLeft(), 0u);
    kt::StopScreen();
  }
  // The only refusal in the table is ж under CP850, so its message is still the last one after the
  // loop.
  EXPECT_EQ(kit::RefusalMessage(), "ж cannot be typed in this dictionary's code page (CP850)");
  // This selects CP850 again so that later tests do not inherit ISO-8859-5 from the last case.
  codepage::Select("CP850");
}

TEST(KeyScript, RunningOutOfKeysThrowsInsteadOfWaiting) {
  kt::StartScreen("x");
  EXPECT_EQ(GetKey(), 'x');
  EXPECT_EQ(kt::KeysLeft(), 0u);
  EXPECT_THROW(GetKey(), kt::KeysExhausted);
  // Keys added after the throw are read normally, so the script display stays usable after running
  // dry.
  kt::AddKeys("<F2>");
  EXPECT_EQ(GetKey(), key::F2);
  EXPECT_EQ(kt::ScreenAtKeys().size(), 3u);  // including the key that was missing
  kt::StopScreen();
}

TEST(KeyScript, ReopeningTheScreenKeepsTheScript) {
  // UseScript does not open the screen; each PalInit here draws on the same queue.
  kt::UseScript("ab");
  ASSERT_TRUE(PalInit(1));
  EXPECT_EQ(GetKey(), 'a');
  PalDeInit(1);
  ASSERT_TRUE(PalInit(1));
  EXPECT_EQ(GetKey(), 'b');
  kt::StopScreen();
}

}  // namespace
