#include "kit/fkeys.h"

#include <string>

#include "kit/display.h"
#include "kit/screen.h"

void ShowFKeys(const char* const labels[10]) {
  // Each key gets a tenth of the line: its number, then its label in reverse.
  constexpr int kSlot = kit::kColumns / 10;
  kit::Screen& screen = kit::TheScreen();
  screen.Fill(kit::Rect{0, kit::kBarRow, kit::kColumns, 1});
  for (int i = 0; i < 10; ++i) {
    const int col = i * kSlot;
    const std::string number = std::to_string(i + 1);
    screen.PutText(col + 2 - static_cast<int>(number.size()), kit::kBarRow, number);
    if (!labels[i] || !*labels[i]) continue;
    screen.Fill(kit::Rect{col + 2, kit::kBarRow, kSlot - 2, 1}, L' ', kit::kReverse);
    screen.PutText(col + 2, kit::kBarRow, labels[i], kit::kReverse, kSlot - 2);
  }
}
