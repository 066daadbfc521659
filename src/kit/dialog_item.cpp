/*
 * Gives each dialog item its working state and behaviour. MakeItemState strips the label's '&',
 * records the hot key and sets up an edit field's text and limit. PlaceItem moves the item's cells
 * inside the window once it is open, and ItemKey applies a key to the focused item, saying whether
 * it was used or fired the item. DrawItem paints from the state and also moves an edit field's
 * scroll or a list's top, so a cursor or highlight moved by a key comes into view at the next
 * draw.
 */
#include "kit/dialog_item.h"

#include <algorithm>
#include <cctype>

#include "kit/display.h"
#include "kit/keys.h"

namespace kit {
namespace {

constexpr wchar_t kMoreAbove = L'▲';
constexpr wchar_t kMoreBelow = L'▼';

// Converts pixel bounds to screen cells, never smaller than one column and one row, even for an
// item narrower than a cell.
Rect ItemCells(const DlgItem& item) {
  const int col = ColumnOf(item.x), row = RowOf(item.y);
  return Rect{col, row, std::max(1, ColumnOf(item.x + item.w) - col), std::max(1, RowOf(item.y + item.h) - row)};
}

// The columns of an edit field's text: after the label and a blank, inside
// a pair of brackets.
int EditTextCol(const ItemState& s) { return s.cells.col + static_cast<int>(s.label.size()) + 2; }
// The label, a blank, '[' and ']' take label.size() + 3 columns. With 20 cells and the label
// "Name", the text gets 13 columns starting at col + 6.
int EditTextCols(const ItemState& s) {
  return std::max(1, s.cells.cols - static_cast<int>(s.label.size()) - 3);
}
// The frame takes the top and bottom rows.
int ListLinesShown(const ItemState& s) { return std::max(1, s.cells.rows - 2); }

KeyUse EditKey(ItemState& s, int code) {
  switch (code) {
    // The bool adds or subtracts 1 only when the cursor is not already at that end.
    case key::Left: s.cursor -= s.cursor > 0; return KeyUse::Used;
    case key::Right: s.cursor += s.cursor < s.text.size(); return KeyUse::Used;
    case key::Home: s.cursor = 0; return KeyUse::Used;
    case key::End: s.cursor = s.text.size(); return KeyUse::Used;
    case key::Backspace:
      if (s.cursor > 0) s.text.erase(--s.cursor, 1);
      return KeyUse::Used;
    case key::Delete:
      if (s.cursor < s.text.size()) s.text.erase(s.cursor, 1);
      return KeyUse::Used;
    default: break;
  }
  // Keys that are not characters, controls below Space and DEL go back unused, so that the dialog
  // can act on Tab, Enter or Esc.
  if (!key::IsCharacter(code) || code < key::Space || code == 127) return KeyUse::NotUsed;
  // A full field beeps and still reports the key as used, so the letter is not taken as a hot key
  // instead.
  if (s.text.size() >= s.maxLength) {
    Beep();
    return KeyUse::Used;
  }
  s.text.insert(s.cursor++, 1, static_cast<char>(code));
  return KeyUse::Used;
}

KeyUse ListKey(ItemState& s, int code) {
  // Here last is -1 for an empty list, which CanFocus keeps from getting the focus. A page is one
  // less than the lines shown, so with 5 shown PgDn moves 4 and one line stays in view.
  const int last = static_cast<int>(s.lines.size()) - 1, page = std::max(1, ListLinesShown(s) - 1);
  switch (code) {
    case key::Up: s.pos = std::max(0, s.pos - 1); break;
    case key::Down: s.pos = std::min(last, s.pos + 1); break;
    case key::PgUp: s.pos = std::max(0, s.pos - page); break;
    case key::PgDn: s.pos = std::min(last, s.pos + page); break;
    case key::Home: s.pos = 0; break;
    case key::End: s.pos = last; break;
    case key::Enter: return KeyUse::Fired;
    default: return KeyUse::NotUsed;
  }
  return KeyUse::Used;
}

// Underlines the hot letter of a label drawn at (col, row), so the user can
// tell which letter to type with Alt; labels cut short lose it with the rest.
void MarkHotKey(Screen& screen, const ItemState& s, int col, int row, int shownCols) {
  // hotIndex counts in the shown label, so the mark is dropped when that letter lies beyond the
  // columns drawn.
  if (s.hotIndex >= static_cast<size_t>(std::max(0, shownCols))) return;
  const int at = col + static_cast<int>(s.hotIndex);
  screen.SetAttr(at, row, screen.At(at, row).attr | kUnderline);
}

void DrawStatic(Screen& screen, const ItemState& s) {
  screen.PutText(s.cells.col, s.cells.row, s.label, kPlain, s.cells.cols);
}

void DrawButton(Screen& screen, const ItemState& s, bool focused, bool isDefault) {
  const uint8_t attr = (focused ? kReverse : kPlain) | (isDefault ? kBold : kPlain);
  const int width = std::min(static_cast<int>(s.label.size()), std::max(0, s.cells.cols - 2));
  // With three rows or more the button is framed and its label centred (12 columns with "OK" puts
  // it at col + 5). Otherwise brackets enclose it, « » for a default button.
  if (s.cells.rows >= 3) {
    screen.Frame(s.cells, isDefault ? Line::Double : Line::Single);
    const int middle = s.cells.row + s.cells.rows / 2;
    const int col = s.cells.col + (s.cells.cols - width) / 2;
    screen.PutText(col, middle, s.label, attr, width);
    MarkHotKey(screen, s, col, middle, width);
  } else {
    screen.Put(s.cells.col, s.cells.row, isDefault ? L'«' : L'[');
    screen.PutText(s.cells.col + 1, s.cells.row, s.label, attr, width);
    MarkHotKey(screen, s, s.cells.col + 1, s.cells.row, width);
    screen.Put(s.cells.col + 1 + width, s.cells.row, isDefault ? L'»' : L']');
  }
}

void DrawEdit(Screen& screen, ItemState& s, bool focused) {
  const int cols = EditTextCols(s), first = EditTextCol(s);
  screen.PutText(s.cells.col, s.cells.row, s.label, focused ? kReverse : kPlain);
  MarkHotKey(screen, s, s.cells.col, s.cells.row, static_cast<int>(s.label.size()));
  // Scrolls just enough to keep the cursor visible. With 10 columns, cursor 15 and scroll 0,
  // scroll becomes 6 and the cursor shows in the last column.
  if (s.cursor < s.scroll) s.scroll = s.cursor;
  if (s.cursor >= s.scroll + cols) s.scroll = s.cursor - cols + 1;
  screen.Put(first - 1, s.cells.row, L'[');
  screen.Fill(Rect{first, s.cells.row, cols, 1}, L' ', kUnderline);
  // The min keeps substr in range when the text has become shorter than the scroll, as after Esc
  // restores it.
  screen.PutText(first, s.cells.row, std::string_view(s.text).substr(std::min(s.scroll, s.text.size())), kUnderline,
                 cols);
  screen.Put(first + cols, s.cells.row, L']');
  if (focused) screen.SetCursor(first + static_cast<int>(s.cursor - s.scroll), s.cells.row);
}

void DrawList(Screen& screen, ItemState& s, bool focused) {
  const int shown = ListLinesShown(s);
  // Moves the top line the same way, so that the highlighted line stays among those shown.
  if (s.pos < s.top) s.top = s.pos;
  if (s.pos >= s.top + shown) s.top = s.pos - shown + 1;
  screen.Fill(s.cells);
  screen.Frame(s.cells, Line::Single);
  screen.PutText(s.cells.col + 1, s.cells.row, s.label, focused ? kReverse : kPlain, s.cells.cols - 2);
  MarkHotKey(screen, s, s.cells.col + 1, s.cells.row, std::min(static_cast<int>(s.label.size()), s.cells.cols - 2));
  const Rect lines{s.cells.col + 1, s.cells.row + 1, s.cells.cols - 2, shown};
  for (int i = 0; i < shown && s.top + i < static_cast<int>(s.lines.size()); ++i) {
    const int line = s.top + i;
    // The highlighted line is reversed whether or not the list has the focus; it is bold only when
    // it does.
    const uint8_t attr = line == s.pos ? (focused ? kReverse | kBold : kReverse) : kPlain;
    if (line == s.pos) screen.Fill(Rect{lines.col, lines.row + i, lines.cols, 1}, L' ', attr);
    screen.PutText(lines.col, lines.row + i, s.lines[line], attr, lines.cols);
  }
  // The arrows sit on the right frame column when lines lie above or below those shown.
  if (s.top > 0) screen.Put(s.cells.right(), lines.row, kMoreAbove);
  if (s.top + shown < static_cast<int>(s.lines.size())) screen.Put(s.cells.right(), lines.bottom(), kMoreBelow);
}

}  // namespace

std::unique_ptr<ItemState> MakeItemState(const DlgItem& item) {
  auto s = std::make_unique<ItemState>();
  // Static texts show their label as it is: they have no hot key, and their
  // text may come from outside.
  const bool hotKeys = item.kind != ItemKind::Static;
  // An '&' before a letter or digit is dropped, and that character becomes the hot key,
  // lowercased, at its index in the shown label. "&Name" gives "Name", 'n' and 0. Any other '&' is
  // kept, and if there are several, the last one wins.
  for (const char* c = item.label ? item.label : ""; *c; ++c) {
    if (hotKeys && *c == '&' && std::isalnum(static_cast<unsigned char>(c[1]))) {
      s->hotKey = static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
      s->hotIndex = s->label.size();
      continue;
    }
    s->label += *c;
  }
  s->cells = ItemCells(item);
  if (item.kind == ItemKind::Edit) {
    s->text = item.settings && item.settings->text ? item.settings->text : "";
    // Without a positive maxLength the field takes its visible width less one. Only the cells'
    // size matters here, so the cells need not be placed yet.
    s->maxLength = item.settings && item.settings->maxLength > 0 ? item.settings->maxLength
                                                                 : std::max(1, EditTextCols(*s) - 1);
    // An initial text longer than the limit is cut to it.
    s->text.resize(std::min(s->text.size(), s->maxLength));
    s->cursor = s->text.size();
  }
  return s;
}

void PlaceItem(ItemState& s, const DlgItem& item, const Rect& inside) {
  // The cells are rebuilt from the item before the offset is added, so placing an item again does
  // not add the offset twice.
  s.cells = ItemCells(item);
  s.cells.col += inside.col;
  s.cells.row += inside.row;
}

bool CanFocus(const DlgItem& item) {
  switch (item.kind) {
    case ItemKind::Edit:
    case ItemKind::Button: return true;
    // A list box can take the focus only once it has lines.
    case ItemKind::List: return !item.state->lines.empty();
    case ItemKind::Static: return false;
  }
  return false;
}

void GainFocus(DlgItem& item) {
  ItemState& s = *item.state;
  // Saves the text that StdDialogHandler's Esc puts back.
  s.textAtFocus = s.text;
  s.cursor = s.text.size();
}

KeyUse ItemKey(DlgItem& item, int code) {
  switch (item.kind) {
    case ItemKind::Edit: return EditKey(*item.state, code);
    case ItemKind::List: return ListKey(*item.state, code);
    // A button fires on Enter or Space and leaves every other key to the dialog.
    case ItemKind::Button: return code == key::Enter || code == key::Space ? KeyUse::Fired : KeyUse::NotUsed;
    case ItemKind::Static: return KeyUse::NotUsed;
  }
  return KeyUse::NotUsed;
}

void DrawItem(Screen& screen, const DlgItem& item, bool focused, bool isDefault) {
  switch (item.kind) {
    case ItemKind::Edit: DrawEdit(screen, *item.state, focused); break;
    case ItemKind::List: DrawList(screen, *item.state, focused); break;
    case ItemKind::Button: DrawButton(screen, *item.state, focused, isDefault); break;
    case ItemKind::Static: DrawStatic(screen, *item.state); break;
  }
}

}  // namespace kit
