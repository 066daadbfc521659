// Where the screen is shown and keys come from: the terminal, or a test's
// key script. The kit draws on its Screen and hands it over to show.
#pragma once

#include <memory>
#include <string>

#include "kit/screen.h"

namespace kit {

class Display {
 public:
  virtual ~Display() = default;
  virtual void Show(const Screen& screen) = 0;
  // Waits for one key (a code of kit/keys.h).
  virtual int ReadKey(const Screen& screen) = 0;
  virtual void Beep() = 0;
};

// The screen of the running program, and whether it is open.
Screen& TheScreen();
bool ScreenOpen();
void OpenScreen(std::unique_ptr<Display> display);
void CloseScreen();
// Counts the openings of the screen.
unsigned ScreenGeneration();

// Shows what has been drawn; cheap when nothing changed.
void Present();
// Shows the screen and waits for a key. A typed character comes back as its
// display byte, or as the display bytes of its spelling one key after the
// other, or as key::Refused.
int ReadKey();
// Why the last key::Refused was given, e.g. "ж cannot be typed in this
// dictionary's code page (CP850)", in UTF-8.
const std::string& RefusalMessage();
void Beep();

// What PalInit opens: the terminal, unless a test has put its own display
// maker in place (null restores the terminal).
using DisplayMaker = std::unique_ptr<Display> (*)();
void SetDisplayMaker(DisplayMaker maker);
std::unique_ptr<Display> MakeDisplay();

// The focus shown to tests: while a dialog, menu or message box reads keys it
// tells where it keeps its focus.
class FocusWatch {
 public:
  explicit FocusWatch(const int* focus);
  ~FocusWatch();
  FocusWatch(const FocusWatch&) = delete;
  FocusWatch& operator=(const FocusWatch&) = delete;
};
int CurrentFocus();

// The terminal front end; null when standard input and output are not a
// terminal that curses can drive.
std::unique_ptr<Display> OpenTerminal();

}  // namespace kit
