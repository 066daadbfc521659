// How each kind of dialog item is drawn and what keys it uses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/dialog.h"
#include "kit/screen.h"

struct ItemState {
  kit::Rect cells;     // where the item is on the screen
  std::string label;   // the label without its "&"
  char hotKey = 0;     // lower-case letter, or 0
  size_t hotIndex = std::string::npos;  // where the hot letter is in the label
  // Edit fields.
  std::string text;
  std::string textAtFocus;
  size_t maxLength = 0;
  size_t cursor = 0;
  size_t scroll = 0;
  // List boxes.
  std::vector<std::string> lines;
  int pos = 0;
  int top = 0;
};

namespace kit {

enum class KeyUse { Used, NotUsed, Fired };

// Sets up the working data of an item (cells relative to the dialog's inside).
std::unique_ptr<ItemState> MakeItemState(const DlgItem& item);
void PlaceItem(ItemState& state, const DlgItem& item, const Rect& inside);

bool CanFocus(const DlgItem& item);
void GainFocus(DlgItem& item);
KeyUse ItemKey(DlgItem& item, int code);
void DrawItem(Screen& screen, const DlgItem& item, bool focused, bool isDefault);

}  // namespace kit
