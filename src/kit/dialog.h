// Dialogs: a window holding a table of items (edit fields, list boxes,
// buttons, static texts) that the kit runs from the keyboard.
//
// Positions and sizes are in pixels; item positions are relative to the
// inside of the dialog window. A "&" in a label marks the next letter as the
// item's hot key and is not shown.
//
// Keys: Tab, Right and Down move the focus to the next item that can take it,
// Shift+Tab, Left and Up to the previous one (inside an edit field Left and
// Right move the cursor; inside a list box Up, Down, PgUp, PgDn, Home and End
// move the highlight). Static texts and empty list boxes never take the focus.
// A hot key letter, alone or with Alt, moves the focus to its item when the
// focused item does not use the key. Enter or Space presses a button; Enter
// on a list box fires it.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ItemKind : uint8_t { Edit, List, Button, Static };

// Item flag: Enter presses the first default item (in table order) when the
// focused item does not use Enter; a default button has a bold frame.
constexpr unsigned ITEM_DEFAULT = 0x01;

// Edit field settings; an edit field without them starts empty and takes as
// many characters as fit in its visible width, less one.
struct EditSettings {
  const char* text;  // initial text
  int maxLength;     // most characters it takes
};

struct ItemState;  // the kit's working data of a shown item

struct DlgItem {
  int x, y, w, h;
  unsigned flags;
  const char* label;
  const EditSettings* settings;  // edit fields only; may be null
  ItemKind kind;
  ItemState* state;  // the kit's, from InitDialog to CloseDialog
};

struct Dialog;
// Decides what a key that no item used means: a HandleDialog result.
using DialogHandler = int (*)(Dialog& dialog, int key);
int StdDialogHandler(Dialog& dialog, int key);

struct DialogState;  // the kit's: window, where it is

struct Dialog {
  int w, h;          // window size in pixels
  int focus;         // item with the focus (initial focus before ShowDialog)
  int count;         // number of items used from the table
  DlgItem* items;
  DialogHandler handler;
  DialogState* state;  // the kit's, from InitDialog to CloseDialog
};

// HandleDialog results other than the number of the item that fired.
constexpr int DLG_ACCEPT = -1;  // F10, or Enter with no default item
constexpr int DLG_CANCEL = -2;  // F9, or Esc on an unchanged field
constexpr int DLG_USED = -3;    // a key was used
constexpr int DLG_UNUSED = -4;  // a key was not used

void InitDialog(Dialog* dialog);
// Opens the window with its top left corner at (x, y) and draws the items.
void ShowDialog(Dialog* dialog, int x, int y, const char* title);
// Reads keys and lets the focused item and the dialog's handler act on them.
// With a key store it returns after every key (which it stores); without one
// only with a final result (an item number, DLG_ACCEPT or DLG_CANCEL).
int HandleDialog(Dialog* dialog, int* key);
// Copies an edit field's text (what = 0) into the buffer of the given size,
// cut to fit and always terminated.
void GetDlgItem(Dialog* dialog, int item, int what, char* buffer, size_t size);
// Adds a line to a list box; at = -1 appends, otherwise inserts before line at.
void LbAddString(Dialog* dialog, int item, int at, const char* text);
// The highlighted line of a list box, from 0; -1 when it is empty.
int LbGetPos(Dialog* dialog, int item);
// Releases the items' working data and closes the window.
void CloseDialog(Dialog* dialog);
