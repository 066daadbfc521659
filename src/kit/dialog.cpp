#include "kit/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <list>
#include <memory>
#include <vector>

#include "kit/dialog_item.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/window.h"

struct DialogState {
  Window* window = nullptr;
  std::vector<std::unique_ptr<ItemState>> items;
};

namespace kit {
namespace {

// Every dialog's working data stays owned here until CloseDialog, so a dialog
// abandoned by an exception passing through it is not lost memory.
std::list<std::unique_ptr<DialogState>>& LiveDialogs() {
  static std::list<std::unique_ptr<DialogState>> dialogs;
  return dialogs;
}

int FirstDefault(const Dialog& d) {
  for (int i = 0; i < d.count; ++i)
    if (d.items[i].flags & ITEM_DEFAULT) return i;
  return -1;
}

void SetFocus(Dialog& d, int item) {
  d.focus = item;
  GainFocus(d.items[item]);
}

// The next item after (or, with step -1, before) the focused one that can take
// the focus, going round; the focused one when there is none.
int NextFocus(const Dialog& d, int step) {
  if (d.count <= 0) return d.focus;
  for (int i = 1; i <= d.count; ++i) {
    const int item = ((d.focus + step * i) % d.count + d.count) % d.count;
    if (CanFocus(d.items[item])) return item;
  }
  return d.focus;
}

void Draw(Dialog& d) {
  Screen& screen = TheScreen();
  screen.HideCursor();
  for (int i = 0; i < d.count; ++i)
    DrawItem(screen, d.items[i], i == d.focus && CanFocus(d.items[i]), (d.items[i].flags & ITEM_DEFAULT) != 0);
}

int HotKeyItem(const Dialog& d, int code) {
  char letter = key::LetterOfAlt(code);
  if (!letter && key::IsCharacter(code) && code < 128) letter = static_cast<char>(std::tolower(code));
  if (!letter) return -1;
  for (int i = 0; i < d.count; ++i)
    if (d.items[i].state->hotKey == letter && CanFocus(d.items[i])) return i;
  return -1;
}

// Moves the focus for a key the focused item did not use; false when the key
// does not move it.
bool MoveFocus(Dialog& d, int code) {
  switch (code) {
    case key::Tab:
    case key::Right:
    case key::Down: SetFocus(d, NextFocus(d, +1)); return true;
    case key::ShiftTab:
    case key::Left:
    case key::Up: SetFocus(d, NextFocus(d, -1)); return true;
    default: break;
  }
  const int item = HotKeyItem(d, code);
  if (item < 0) return false;
  SetFocus(d, item);
  return true;
}

int OneKey(Dialog& d, int code) {
  if (d.focus >= 0 && d.focus < d.count && CanFocus(d.items[d.focus])) {
    switch (ItemKey(d.items[d.focus], code)) {
      case KeyUse::Fired: return d.focus;
      case KeyUse::Used: return DLG_USED;
      case KeyUse::NotUsed: break;
    }
  }
  if (MoveFocus(d, code)) return DLG_USED;
  return d.handler ? d.handler(d, code) : DLG_UNUSED;
}

}  // namespace
}  // namespace kit

int StdDialogHandler(Dialog& d, int code) {
  switch (code) {
    case key::F10: return DLG_ACCEPT;
    case key::F9: return DLG_CANCEL;
    case key::Esc: {
      // The first Esc takes back what was typed into the focused field.
      if (d.focus >= 0 && d.focus < d.count && d.items[d.focus].kind == ItemKind::Edit) {
        ItemState& s = *d.items[d.focus].state;
        if (s.text != s.textAtFocus) {
          s.text = s.textAtFocus;
          s.cursor = s.text.size();
          return DLG_USED;
        }
      }
      return DLG_CANCEL;
    }
    case key::Enter: {
      const int item = kit::FirstDefault(d);
      return item >= 0 ? item : DLG_ACCEPT;
    }
    default: return DLG_UNUSED;
  }
}

void InitDialog(Dialog* d) {
  d->state = kit::LiveDialogs().emplace_back(std::make_unique<DialogState>()).get();
  for (int i = 0; i < d->count; ++i)
    d->items[i].state = d->state->items.emplace_back(kit::MakeItemState(d->items[i])).get();
}

void ShowDialog(Dialog* d, int x, int y, const char* title) {
  int rows = kit::RowOf(d->h);
  for (int i = 0; i < d->count; ++i) rows = std::max(rows, kit::RowOf(d->items[i].y + d->items[i].h));
  const kit::Rect outer{kit::ColumnOf(x), kit::RowOf(y), kit::ColumnOf(d->w) + 2, rows + 2};
  d->state->window = kit::OpenWindow(WIN_DOUBLE | WIN_SHADOW | WIN_SAVE, outer, title);
  const kit::Rect inside = kit::InsideOf(d->state->window);
  for (int i = 0; i < d->count; ++i) kit::PlaceItem(*d->items[i].state, d->items[i], inside);
  int focus = std::clamp(d->focus, 0, std::max(0, d->count - 1));
  if (d->count > 0 && !kit::CanFocus(d->items[focus])) {
    d->focus = focus;
    focus = kit::NextFocus(*d, +1);
  }
  if (d->count > 0) kit::SetFocus(*d, focus);
  kit::Draw(*d);
  kit::Present();
}

int HandleDialog(Dialog* d, int* keyStore) {
  const kit::FocusWatch watch(&d->focus);
  for (;;) {
    const int code = kit::ReadKey();
    if (keyStore) *keyStore = code;
    // A refused character is told about in the dialog until the next key;
    // the item with the focus never sees it, so a typed word stays as it was.
    if (d->state->window) kit::ShowNotice(d->state->window, code == key::Refused ? kit::RefusalMessage() : "");
    const int result = code == key::Refused ? DLG_USED : kit::OneKey(*d, code);
    kit::Draw(*d);
    if (keyStore || (result != DLG_USED && result != DLG_UNUSED)) return result;
  }
}

void GetDlgItem(Dialog* d, int item, int /*what*/, char* buffer, size_t size) {
  if (!size) return;
  const std::string& text = d->items[item].state->text;
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

void LbAddString(Dialog* d, int item, int at, const char* text) {
  std::vector<std::string>& lines = d->items[item].state->lines;
  const auto where = at < 0 || at >= static_cast<int>(lines.size()) ? lines.end() : lines.begin() + at;
  lines.insert(where, text ? text : "");
  if (d->state->window) kit::Draw(*d);
}

int LbGetPos(Dialog* d, int item) { return d->items[item].state->lines.empty() ? -1 : d->items[item].state->pos; }

void CloseDialog(Dialog* d) {
  if (d->state->window) {
    kit::TheScreen().HideCursor();
    CloseWin(d->state->window);
  }
  for (int i = 0; i < d->count; ++i) d->items[i].state = nullptr;
  kit::LiveDialogs().remove_if([d](const std::unique_ptr<DialogState>& live) { return live.get() == d->state; });
  d->state = nullptr;
}
