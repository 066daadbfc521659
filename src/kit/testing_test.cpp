#include "kit/testing.h"

#include <gtest/gtest.h>

#include "kit/keys.h"
#include "kit/pal.h"

namespace {

namespace kt = kit::testing;

TEST(KeyScript, NamesAndCharactersBecomeKeyCodes) {
  const std::vector<int> expected = {'a',      key::Enter, key::F1,    key::F10,  key::AltLetter('m'), key::ShiftTab,
                                     '<',      0x82 /* é */, key::Esc, key::PgDn, key::Delete,         ' '};
  EXPECT_EQ(kt::ParseKeys("a<Enter><F1><F10><A-m><S-Tab><lt>é<Esc><PgDn><Del> "), expected);
  EXPECT_EQ(key::AltLetter('M'), 0x3200);
  EXPECT_EQ(key::LetterOfAlt(0x3200), 'm');
  EXPECT_EQ(key::LetterOfAlt('m'), 0);
}

TEST(KeyScript, RefusesWhatNoKeyCanType) {
  for (const char* bad : {"<Nope>", "<Enter", "€", "<A-1>"}) EXPECT_THROW(kt::ParseKeys(bad), std::invalid_argument) << bad;
}

TEST(KeyScript, RunningOutOfKeysThrowsInsteadOfWaiting) {
  kt::StartScreen("x");
  EXPECT_EQ(GetKey(), 'x');
  EXPECT_EQ(kt::KeysLeft(), 0u);
  EXPECT_THROW(GetKey(), kt::KeysExhausted);
  kt::AddKeys("<F2>");
  EXPECT_EQ(GetKey(), key::F2);
  EXPECT_EQ(kt::ScreenAtKeys().size(), 3u);  // including the key that was missing
  kt::StopScreen();
}

TEST(KeyScript, ReopeningTheScreenKeepsTheScript) {
  kt::UseScript("ab");
  ASSERT_TRUE(PalInit(1));
  EXPECT_EQ(GetKey(), 'a');
  PalDeInit(1);
  ASSERT_TRUE(PalInit(1));
  EXPECT_EQ(GetKey(), 'b');
  kt::StopScreen();
}

}  // namespace
