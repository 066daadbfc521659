// The message window: a titled window with one line of text, left on the
// screen while the program works. Off the screen it is the status line.
#include <algorithm>
#include <cstring>
#include <string>

#include "kit/console_line.h"
#include "kit/display.h"
#include "kit/pal.h"
#include "kit/window.h"

namespace {

Window*& OpenMessageWindow() {
  static Window* window = nullptr;
  return window;
}

void CloseMessageWindow() {
  CloseWin(OpenMessageWindow());
  OpenMessageWindow() = nullptr;
}

}  // namespace

void MsgWin(const char* title, const char* text) {
  CloseMessageWindow();
  kit::console::SetMessage("");
  if (!title && !text) return;
  const std::string titleText = title ? title : "", bodyText = text ? text : "";
  if (!kit::ScreenOpen()) {
    kit::console::SetMessage(titleText.empty() ? bodyText : titleText + ": " + bodyText);
    return;
  }
  const int cols = std::min<int>(kit::kColumns - 4, std::max(titleText.size() + 6, bodyText.size() + 4));
  // High on the screen, clear of the busy indicator in the middle and the
  // meter near the bottom.
  const kit::Rect outer{(kit::kColumns - cols) / 2, 3, cols, 3};
  Window* window = kit::OpenWindow(WIN_DOUBLE | WIN_SHADOW | WIN_SAVE, outer, titleText.c_str());
  const kit::Rect inside = kit::InsideOf(window);
  const int width = std::min<int>(bodyText.size(), inside.cols);
  kit::TheScreen().PutText(inside.col + (inside.cols - width) / 2, inside.row, bodyText, kit::kPlain, width);
  OpenMessageWindow() = window;
  kit::Present();
}
