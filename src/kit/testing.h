// Running the kit without a terminal, for tests.
//
// The kit draws on an in-memory screen of 80 x 24 cells (see kit/screen.h
// for how pixel positions map to cells) and takes its keys from a script.
//
//   kit::testing::StartScreen("hello<Enter>");   // open the in-memory screen
//   const char* word = dialog(...);                // runs on the script's keys
//   EXPECT_THAT(kit::testing::ScreenText(), HasSubstr("Word:"));
//   kit::testing::StopScreen();
//
// Key scripts: every character stands for itself (UTF-8; one outside ASCII
// is typed through the code page in use when it is read, as on the
// terminal, so it may come as a spelling or be refused); names in angle brackets stand for other
// keys: <Enter> <Esc> <Tab> <S-Tab> <Space> <BS> <Del> <Up> <Down> <Left>
// <Right> <PgUp> <PgDn> <Home> <End> <F1> ... <F10>, <A-x> for Alt with the
// letter x, and <lt> for "<" itself.
//
// When the program waits for a key and the script has none left, GetKey
// throws KeysExhausted, so a test never hangs on a missing key.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kit::testing {

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("the key script has no key left") {}
};

// The key codes (kit/keys.h) of a key script; throws std::invalid_argument
// for an unknown key name or broken UTF-8.
std::vector<int> ParseKeys(std::string_view script);

// From now on PalInit opens the in-memory screen instead of the terminal,
// with these keys queued. Does not open it (startPDA will).
void UseScript(std::string_view keys);
// UseScript, then opens the screen as PalInit does.
void StartScreen(std::string_view keys = {});
// Closes the screen (PalDeInit) and goes back to using the terminal. The
// last screen contents stay readable.
void StopScreen();

// Appends keys to the script.
void AddKeys(std::string_view keys);
// Keys not yet read.
size_t KeysLeft();

// The screen as it would appear on the terminal: 24 lines of UTF-8 text
// (joined with line breaks in ScreenText), overlay pixels as braille.
std::vector<std::string> ScreenLines();
std::string ScreenText();
// The screen as it was each time a key was asked for: element i is the
// screen just before key i of the script was taken (and the last one, when
// the script ran out, the screen that waited in vain).
const std::vector<std::string>& ScreenAtKeys();

// When a key was last asked for: the item that had the focus in the dialog
// (its number in the item table), the highlighted line of the menu, or the
// focused button of the message box; -1 when none of them was reading keys.
int FocusedItem();

// Number of beeps since StartScreen or UseScript.
int Beeps();

}  // namespace kit::testing
