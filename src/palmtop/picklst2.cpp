// A single-choice pick list in a pop-up menu.
#include <memory>

#include "kit/menu.h"
#include "kit/pal.h"
#include "palmtop/mydl3.h"

namespace {

// Lines shown when the caller passes 0.
constexpr int kDefaultLines = 8;

}  // namespace

// At least one item is allocated, so a count of 0 still gets a buffer.
char* PickList2(char** names, int count, int lines, int x, int y, const char* const* remarks) {
  // Released however the call ends.
  const std::unique_ptr<MenuItem, void (*)(void*)> itemArray(
      static_cast<MenuItem*>(PalMalloc(sizeof(MenuItem) * (count > 0 ? count : 1))), PalFree);
  MenuItem* items = itemArray.get();
  // Each item carries its index and its remark, or null when there are no remarks.
  for (int i = 0; i < count; ++i) items[i] = MenuItem{names[i], i, remarks ? remarks[i] : nullptr};
  const int visible = lines == 0 ? kDefaultLines : lines >= count ? count : lines;
  char* chosen = nullptr;
  if (count > 0) {
    Menu menu{visible, count, items, 0};
    // A negative answer means no choice. Otherwise the highlighted name is copied for the caller
    // to release with PalFree, and a count of 0 never reaches the menu.
    if (HandleMenu(&menu, x, y) >= 0) chosen = PalStrdup(names[menu.current]);
  }
  return chosen;
}
