// A centred text window, closed by any key.
#include <algorithm>
#include <cstring>

#include "kit/display.h"
#include "kit/keys.h"
#include "kit/pal.h"
#include "kit/window.h"
#include "palmtop/mydl3.h"

namespace {

constexpr int kMaxLines = 10;
constexpr int kCharWidth = 10;  // of the standard font, in pixels
constexpr int kLineHeight = 15;

}  // namespace

void popup(const char* title, const char** lines) {
  int n = 0;
  while (n < kMaxLines && lines && lines[n]) ++n;
  if (!title) title = "";
  int w = static_cast<int>(std::strlen(title)) + 2;
  for (int j = 0; j < n; ++j) w = std::max(w, static_cast<int>(std::strlen(lines[j])));
  GraphMode();
  const int W = w * kCharWidth + 12, H = n * kLineHeight + 12;
  Window* window = OpenWin(WIN_DOUBLE | WIN_SHADOW | WIN_SAVE, 320 - W / 2, 100 - H / 2, 320 + W / 2, 100 + H / 2, title);
  for (int j = 0; j < n; ++j)
    WinText(window, (W - kCharWidth * static_cast<int>(std::strlen(lines[j]))) / 2, kLineHeight * j + 2, lines[j]);
  // Typing on after a message such as "No match!" closes it and starts the
  // next word: a character key goes on to what comes next. Blanks, Enter
  // and the other keys only close it.
  const int pressed = GetKey();
  if (key::IsCharacter(pressed) && pressed > key::Space && pressed != 127) kit::PushBackKey(pressed);
  CloseWin(window);
}
