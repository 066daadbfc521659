// The message box: a titled window with a wrapped text and a row of buttons.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/terminal_text.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/pal.h"
#include "kit/window.h"

namespace {

// Wrap's line width for the text, whatever the button row needs.
constexpr int kTextCols = 60;

// Breaks the text at blanks (and at line breaks) into lines of at most width.
std::vector<std::string> Wrap(std::string_view text, int width) {
  // Example with width 10 and "hello wonderful world": "hello" fits, "wonderful" needs 9 but only
  // 4 remain after "hello ", so the line is flushed; "world" then finds no room after "wonderful",
  // giving three lines.
  std::vector<std::string> lines;
  std::string line;
  auto flush = [&] { lines.push_back(std::move(line)), line.clear(); };
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n') {
      flush();
      ++at;
      continue;
    }
    const size_t end = std::min(text.find_first_of(" \n", at), text.size());
    std::string_view word = text.substr(at, end - at);
    // One blank after the word is skipped, and a run of blanks yields empty words that only
    // advance; a newline is left for the check at the top of the loop.
    at = end < text.size() && text[end] == ' ' ? end + 1 : end;
    while (!word.empty()) {
      const size_t room = line.empty() ? width : width - line.size() - 1;
      // A word that does not fit on a started line moves to a fresh one; on an empty line a word
      // longer than width is cut into width-sized pieces.
      if (word.size() > room && !line.empty()) {
        flush();
        continue;
      }
      if (!line.empty()) line += ' ';
      line += word.substr(0, room);
      word.remove_prefix(std::min(word.size(), room));
      if (!word.empty()) flush();
    }
  }
  // An empty text still gives one empty line, so the box always has a text row.
  if (!line.empty() || lines.empty()) flush();
  return lines;
}

std::string ButtonText(const char* label) { return std::string("[ ") + label + " ]"; }

}  // namespace

int MsgBox(const char* title, const char* text, int /*flags*/, const char* const* buttons) {
  const char* const dismiss[] = {"OK", nullptr};
  // A null or empty button list becomes a single "OK" button.
  if (!buttons || !*buttons) buttons = dismiss;
  int count = 0, buttonCols = 0;
  // Each label is framed as "[ label ]" and followed by one blank: "OK" adds 7 columns.
  for (; buttons[count]; ++count) buttonCols += static_cast<int>(ButtonText(buttons[count]).size()) + 1;

  // Without a screen the message goes to standard error, and 0 is returned as if the first button
  // were pressed.
  if (!kit::ScreenOpen()) {
    terminal_text::print(stderr, "%s: %s\n", title ? title : "", text ? text : "");
    return 0;
  }

  const std::vector<std::string> lines = Wrap(text ? text : "", kTextCols);
  int width = buttonCols;
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
  width = std::max(width, static_cast<int>(std::string_view(title ? title : "").size()) + 4);
  // Four more columns than the widest content for the frame and margins, but never past the
  // screen; rows are capped so the box stays above the function-key bar.
  const int cols = std::min(width + 4, kit::kColumns - 2);
  const int rows = std::min(static_cast<int>(lines.size()) + 5, kit::kBarRow - 1);
  const kit::Rect outer{(kit::kColumns - cols) / 2, (kit::kBarRow - rows) / 2, cols, rows};
  Window* window = kit::OpenWindow(WIN_DOUBLE | WIN_SHADOW | WIN_SAVE, outer, title);
  const kit::Rect inside = kit::InsideOf(window);
  kit::Screen& screen = kit::TheScreen();
  // Text begins one row and one column inside the frame; the last three inside rows are left for a
  // gap and the buttons.
  for (int i = 0; i < static_cast<int>(lines.size()) && i < inside.rows - 3; ++i)
    screen.PutText(inside.col + 1, inside.row + 1 + i, lines[i], kit::kPlain, inside.cols - 2);

  int focus = 0;
  const kit::FocusWatch watch(&focus);
  const int buttonRow = inside.bottom();
  int result = -1;
  while (result < 0) {
    // buttonCols counts a blank after the last button, and the +1 balances it when centring.
    int col = inside.col + (inside.cols - buttonCols + 1) / 2;
    for (int i = 0; i < count; ++i) {
      const std::string label = ButtonText(buttons[i]);
      screen.PutText(col, buttonRow, label, i == focus ? kit::kReverse | kit::kBold : kit::kPlain);
      col += static_cast<int>(label.size()) + 1;
    }
    switch (kit::ReadKey()) {
      case key::Enter:
      case key::Space: result = focus; break;
      case key::Esc:
      // Esc and F9 choose the last button.
      case key::F9: result = count - 1; break;
      case key::Tab:
      // Focus wraps around in both directions.
      case key::Right: focus = (focus + 1) % count; break;
      case key::ShiftTab:
      case key::Left: focus = (focus + count - 1) % count; break;
      default: kit::Beep(); break;
    }
  }
  CloseWin(window);
  return result;
}
