// Framed windows over the screen. A window saves what it covers (with the
// WIN_SAVE style) and puts it back when closed.
#pragma once

#include <string_view>

#include "kit/screen.h"

// Window styles, to be combined.
constexpr int WIN_SINGLE = 0x01;  // single frame
constexpr int WIN_DOUBLE = 0x02;  // double frame
constexpr int WIN_SHADOW = 0x10;  // drop shadow to the right and below
constexpr int WIN_SAVE = 0x40;    // keep the screen under it for CloseWin

struct Window;

// A window with the given pixel corners (included) and title (null or "" for
// none); the title is shown in the top frame line.
Window* OpenWin(int style, int x1, int y1, int x2, int y2, const char* title);
// Text (display bytes) at a pixel position inside the frame, clipped to it.
void WinText(Window* window, int x, int y, const char* text);
// Closes the window: the screen under it comes back. Null is ignored.
void CloseWin(Window* window);

namespace kit {

Window* OpenWindow(int style, const Rect& outer, const char* title);
// Shows a short notice (UTF-8) on the window's bottom frame line, in place
// of the one shown before; the empty text only takes the old one away.
void ShowNotice(const Window* window, std::string_view utf8);
// The cells inside the frame.
Rect InsideOf(const Window* window);

}  // namespace kit
