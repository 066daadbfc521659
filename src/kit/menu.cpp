/*
 * HandleMenu sizes a framed window from the longest text and remark, then opens it with a shadow
 * and the screen under it saved. It loops, redrawing the visible lines and reading keys, until
 * Enter or Esc, and closes the window before it returns. menu->current is registered with
 * FocusWatch for the length of the loop. DrawLines recomputes the remark column from the items on
 * every redraw.
 */
#include "kit/menu.h"

#include <algorithm>
#include <cstring>

#include "kit/display.h"
#include "kit/keys.h"
#include "kit/window.h"

namespace {

constexpr wchar_t kMoreAbove = L'▲';
constexpr wchar_t kMoreBelow = L'▼';

constexpr int kRemarkGap = 2;

int TextWidth(const MenuItem& item) { return static_cast<int>(std::strlen(item.text)); }

kit::Rect MenuCells(const Menu& menu, int x, int y) {
  // textWidth starts at 1, so a menu of empty texts still gets a column.
  int textWidth = 1, remarkWidth = 0;
  for (int i = 0; i < menu.count; ++i) {
    textWidth = std::max(textWidth, TextWidth(menu.items[i]));
    if (menu.items[i].remark)
      remarkWidth = std::max(remarkWidth, kRemarkGap + kit::Screen::Utf8Width(menu.items[i].remark));
  }
  const int width = textWidth + remarkWidth;
  // The 4 columns cover the two frame sides plus a space on each side. Because the width is capped
  // below kColumns and the rows below kBarRow, the clamps' upper bounds are never negative.
  kit::Rect r{kit::ColumnOf(x), kit::RowOf(y), std::min(width + 4, kit::kColumns - 1),
              std::min(menu.lines, kit::kBarRow - 3) + 2};
  // Keep the window and its shadow on the screen, above the key bar.
  r.col = std::clamp(r.col, 0, kit::kColumns - 1 - r.cols);
  r.row = std::clamp(r.row, 0, kit::kBarRow - 1 - r.rows);
  return r;
}

void DrawLines(const Menu& menu, const kit::Rect& inside, int top) {
  kit::Screen& screen = kit::TheScreen();
  screen.Fill(inside);
  int remarkCol = 0;  // the remarks line up after the longest text
  for (int i = 0; i < menu.count; ++i) remarkCol = std::max(remarkCol, TextWidth(menu.items[i]));
  // Text starts one column in, so remarks begin past the longest text plus the gap: a 10-character
  // text puts them at inner column 13.
  remarkCol += 1 + kRemarkGap;
  for (int i = 0; i < inside.rows && top + i < menu.count; ++i) {
    const MenuItem& item = menu.items[top + i];
    const bool current = top + i == menu.current;
    const uint8_t attr = current ? kit::kReverse : kit::kPlain;
    if (current) screen.Fill(kit::Rect{inside.col, inside.row + i, inside.cols, 1}, L' ', attr);
    screen.PutText(inside.col + 1, inside.row + i, item.text, attr, inside.cols - 2);
    if (item.remark && remarkCol < inside.cols - 1)
      screen.PutUtf8(inside.col + remarkCol, inside.row + i, item.remark, attr, inside.cols - 1 - remarkCol);
  }
  // The frame's right column shows a scroll mark where lines are hidden above or below.
  screen.Put(inside.right() + 1, inside.row, top > 0 ? kMoreAbove : L'│');
  screen.Put(inside.right() + 1, inside.bottom(), top + inside.rows < menu.count ? kMoreBelow : L'│');
}

}  // namespace

int HandleMenu(Menu* menu, int x, int y) {
  if (menu->count <= 0) return -1;
  const kit::Rect outer = MenuCells(*menu, x, y);
  Window* window = kit::OpenWindow(WIN_SINGLE | WIN_SHADOW | WIN_SAVE, outer, nullptr);
  const kit::Rect inside = kit::InsideOf(window);
  // The page is at least 1; five inner rows give a page of 4.
  const int last = menu->count - 1, page = std::max(1, inside.rows - 1);
  // The highlight is reset to the first item on every call.
  menu->current = 0;
  int top = 0, result = -1;
  bool done = false;
  const kit::FocusWatch watch(&menu->current);
  while (!done) {
    // Scrolls only as far as needed to keep the current item visible: with item 7 current and 5
    // rows, top ends up between 3 and 7.
    top = std::clamp(top, menu->current - inside.rows + 1, menu->current);
    DrawLines(*menu, inside, top);
    switch (kit::ReadKey()) {
      case key::Up: menu->current = menu->current == 0 ? last : menu->current - 1; break;
      case key::Down: menu->current = menu->current == last ? 0 : menu->current + 1; break;
      case key::PgUp: menu->current = std::max(0, menu->current - page); break;
      case key::PgDn: menu->current = std::min(last, menu->current + page); break;
      case key::Home: menu->current = 0; break;
      case key::End: menu->current = last; break;
      case key::Enter:
        result = menu->items[menu->current].value;
        done = true;
        break;
      case key::Esc: done = true; break;
      // Any other key, key::Refused included, only beeps.
      default: kit::Beep(); break;
    }
  }
  CloseWin(window);
  return result;
}
