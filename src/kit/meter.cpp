// The progress meter: a framed bar on the screen, a percentage on the status
// line off it.
#include <algorithm>
#include <string>

#include "kit/console_line.h"
#include "kit/display.h"
#include "kit/pal.h"
#include "kit/window.h"

namespace {

constexpr int kPercentStyle = 2;  // double frame and a percentage
constexpr int kPixelsPerSize = 100;

struct Meter {
  bool open = false;
  bool percent = false;
  uint16_t from = 0, to = 0;
  std::string label;
  Window* window = nullptr;
  int shown = -1;  // the percentage drawn last
};

Meter& TheMeter() {
  static Meter meter;
  return meter;
}

int PercentOf(const Meter& m, uint16_t position) {
  const int clamped = std::clamp<int>(position, m.from, m.to);
  return (clamped - m.from) * 100 / (m.to - m.from);
}

void Draw(Meter& m, int percent) {
  m.shown = percent;
  if (!m.window) {
    kit::console::SetProgress(m.label + " " + std::to_string(percent) + "%");
    return;
  }
  const kit::Rect inside = kit::InsideOf(m.window);
  const int bar = inside.cols - 2 - (m.percent ? 5 : 0);
  const int filled = bar * percent / 100;
  kit::Screen& screen = kit::TheScreen();
  for (int i = 0; i < bar; ++i) screen.Put(inside.col + 1 + i, inside.row, i < filled ? L'█' : L'░');
  if (m.percent) {
    const std::string text = std::to_string(percent) + "%";
    screen.PutText(inside.right() - static_cast<int>(text.size()), inside.row, text);
  }
  kit::Present();
}

}  // namespace

void OpenMeter(int style, int x, int y, int size, uint16_t from, uint16_t to, const char* label) {
  CloseMeter();
  if (to <= from) return;
  Meter& m = TheMeter();
  m = Meter{true, style == kPercentStyle, from, to, label ? label : "", nullptr};
  if (kit::ScreenOpen()) {
    const int cols = kit::ColumnOf(size * kPixelsPerSize) + 2 + (m.percent ? 5 : 0) + 2;
    const kit::Rect outer{kit::ColumnOf(x), kit::RowOf(y), std::min(cols, kit::kColumns - kit::ColumnOf(x) - 1), 3};
    m.window = kit::OpenWindow((m.percent ? WIN_DOUBLE : WIN_SINGLE) | WIN_SHADOW | WIN_SAVE, outer, m.label.c_str());
  }
  Draw(m, 0);
}

// A pass over a large file moves the meter thousands of times; only a new
// percentage is drawn, so that the terminal is written a hundred times at most.
void UpdateMeter(uint16_t position) {
  Meter& m = TheMeter();
  if (!m.open) return;
  const int percent = PercentOf(m, position);
  if (percent != m.shown) Draw(m, percent);
}

void CloseMeter() {
  Meter& m = TheMeter();
  if (!m.open) return;
  if (m.window) {
    CloseWin(m.window);
  } else {
    kit::console::SetProgress("");
  }
  m = Meter{};
}
