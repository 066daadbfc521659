/*
 * Draws framed windows over the shared Screen and can give back what they covered. OpenWindow
 * clamps the requested rectangle to the screen, may save the cells under it, then fills, frames,
 * shades and titles it. The Window stays owned by a static list until CloseWin removes it. Each
 * window notes ScreenGeneration when opened, and CloseWin restores its saved cells only if that
 * generation is unchanged. OpenWin, WinText and CloseWin take pixel coordinates, convert them
 * through CellsOf, ColumnOf and RowOf, and call Present after each change.
 */
#include "kit/window.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string_view>

#include "kit/display.h"

// under is valid only when saved is true; screenGeneration ties under to the screen it was taken
// from.
struct Window {
  kit::Rect outer;
  kit::Screen::Saved under;
  bool saved = false;
  unsigned screenGeneration = 0;
  int style = 0;
};

namespace kit {
namespace {

constexpr wchar_t kShade = L'░';

// Every window stays owned here until it is closed, so one left open by an
// operation that was abandoned (an exception passing) is not lost memory.
std::list<std::unique_ptr<Window>>& OpenWindows() {
  // A raw Window pointer handed out stays valid until CloseWin removes its entry from this list.
  static std::list<std::unique_ptr<Window>> windows;
  return windows;
}

void DrawShadow(Screen& screen, const Rect& r) {
  // The shadow runs one column to the right from the second row down, plus one row below, and
  // never reaches kBarRow.
  for (int row = r.row + 1; row <= r.bottom() + 1 && row < kBarRow; ++row) screen.Put(r.right() + 1, row, kShade);
  if (r.bottom() + 1 < kBarRow)
    for (int col = r.col + 1; col <= r.right() + 1; ++col) screen.Put(col, r.bottom() + 1, kShade);
}

void DrawTitle(Screen& screen, const Rect& r, const char* title) {
  if (!title || !*title) return;
  const std::string_view text(title);
  const int room = r.cols - 4;
  if (room <= 0) return;
  // The title is measured in bytes and limited to cols-4, leaving room for two corners and two
  // padding blanks.
  const int width = std::min(static_cast<int>(text.size()), room);
  // For example, with 20 columns and a 5-byte title, col is r.col+6, and the padded title fills
  // the seven cells r.col+6 to r.col+12.
  const int col = r.col + (r.cols - width - 2) / 2;
  screen.Put(col, r.row, L' ', kReverse);
  screen.PutText(col + 1, r.row, text, kReverse | kBold, width);
  screen.Put(col + 1 + width, r.row, L' ', kReverse);
}

// A window too large or too far out is cut to the screen, so that its frame
// stays visible.
Rect OnScreen(Rect r) {
  // The start is kept at least three cells from the far edge, and the size is at least 3, enough
  // for two frame cells and one cell inside.
  r.col = std::clamp(r.col, 0, kColumns - 3);
  r.row = std::clamp(r.row, 0, kRows - 3);
  r.cols = std::clamp(r.cols, 3, kColumns - r.col);
  r.rows = std::clamp(r.rows, 3, kRows - r.row);
  return r;
}

}  // namespace

Window* OpenWindow(int style, const Rect& requested, const char* title) {
  const Rect outer = OnScreen(requested);
  Screen& screen = TheScreen();
  Window* window =
      OpenWindows().emplace_back(new Window{outer, {}, (style & WIN_SAVE) != 0, ScreenGeneration(), style}).get();
  // One extra column and row are saved because the shadow draws past the frame.
  if (window->saved) window->under = screen.Save(Rect{outer.col, outer.row, outer.cols + 1, outer.rows + 1});
  screen.Fill(outer);
  // If both frame bits are set, the double frame is drawn.
  if (style & (WIN_SINGLE | WIN_DOUBLE)) screen.Frame(outer, style & WIN_DOUBLE ? Line::Double : Line::Single);
  if (style & WIN_SHADOW) DrawShadow(screen, outer);
  DrawTitle(screen, outer, title);
  return window;
}

void ShowNotice(const Window* window, std::string_view utf8) {
  Screen& screen = TheScreen();
  const Rect& r = window->outer;
  if (window->style & (WIN_SINGLE | WIN_DOUBLE)) {
    const wchar_t line = window->style & WIN_DOUBLE ? L'═' : L'─';
    // The whole bottom line between the corners is redrawn, so no trace of a longer earlier notice
    // is left.
    screen.Fill(Rect{r.col + 1, r.bottom(), r.cols - 2, 1}, line);
  }
  const int room = r.cols - 4;
  if (utf8.empty() || room <= 0) return;
  // The width is counted in cells, unlike DrawTitle, which counts bytes.
  const int width = std::min(Screen::Utf8Width(utf8), room);
  const int col = r.col + (r.cols - width - 2) / 2;
  screen.Put(col, r.bottom(), L' ', kReverse);
  screen.PutUtf8(col + 1, r.bottom(), utf8, kReverse, width);
  screen.Put(col + 1 + width, r.bottom(), L' ', kReverse);
}

Rect InsideOf(const Window* window) {
  const Rect& r = window->outer;
  return Rect{r.col + 1, r.row + 1, r.cols - 2, r.rows - 2};
}

}  // namespace kit

Window* OpenWin(int style, int x1, int y1, int x2, int y2, const char* title) {
  Window* window = kit::OpenWindow(style, kit::CellsOf(x1, y1, x2, y2), title);
  kit::Present();
  return window;
}

void WinText(Window* window, int x, int y, const char* text) {
  const kit::Rect inside = kit::InsideOf(window);
  const int col = inside.col + kit::ColumnOf(x), row = inside.row + kit::RowOf(y);
  // Text that starts above or below the inside, or right of it, is dropped; anything else is
  // clipped at the right edge.
  if (row < inside.row || row > inside.bottom() || col > inside.right()) return;
  kit::TheScreen().PutText(col, row, text, kit::kPlain, inside.right() - col + 1);
  kit::Present();
}

void CloseWin(Window* window) {
  if (!window) return;
  // A window left open on an earlier screen must not paint its old
  // background over the new one.
  if (window->saved && window->screenGeneration == kit::ScreenGeneration()) kit::TheScreen().Restore(window->under);
  // Removing the entry destroys the Window, so the caller's pointer must not be used after this.
  kit::OpenWindows().remove_if([window](const std::unique_ptr<Window>& open) { return open.get() == window; });
  kit::Present();
}
