/*
 * Wraps UTF-8 lines to a width in cells and shows them in a framed window that scrolls until a
 * closing key. ViewUtf8Text wraps every line to the inside width minus one cell on each side. It
 * then loops: clear the inside, draw the visible slice, put a position notice on the bottom frame,
 * read a key and move the top line. Widths come from Screen::Utf8Width, so a two-byte letter
 * counts as one cell, not two.
 */
#include "kit/text_view.h"

#include <algorithm>

#include "kit/display.h"
#include "kit/keys.h"
#include "kit/window.h"

namespace kit {

namespace {

// The longest start of text at most width cells wide, cut between characters.
std::string_view FittingStart(std::string_view text, int width) {
  size_t end = 0;
  while (end < text.size()) {
    size_t next = end + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    // Growth stops at the first character that would pass width; if even the first one does not
    // fit, the result is empty.
    if (Screen::Utf8Width(text.substr(0, next)) > width) break;
    end = next;
  }
  return text.substr(0, end);
}

}  // namespace

std::vector<std::string> WrapUtf8(std::string_view line, int width) {
  // An all-blank line has no non-blank, and npos is clamped to its size, so the whole line counts
  // as indent.
  const size_t indent = std::min(line.find_first_not_of(' '), line.size());
  // For example, with width 3 the indent+2 of 2 is capped at 3/2 = 1 blank, giving " δε" in the
  // tests.
  const std::string continuation(std::min<size_t>(indent + 2, width / 2), ' ');
  std::vector<std::string> lines;
  std::string current(line.substr(0, indent));
  bool hasWord = false;
  for (size_t at = indent; at < line.size();) {
    // Consecutive blanks yield empty words that are skipped, so a run of blanks inside the line
    // becomes one.
    const size_t end = std::min(line.find(' ', at), line.size());
    std::string_view word = line.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    // Each word is first tried on the current line; if it is too wide and that line already holds
    // a word, the line is flushed and the word is retried on a continuation line; otherwise the
    // word is cut.
    while (!word.empty()) {
      const std::string joined = current + (hasWord ? " " : "") + std::string(word);
      // For example, "  1. water," is 11 cells at width 12; adding " H₂O," would make 16, so the
      // line is flushed and "    H₂O," starts the next.
      if (Screen::Utf8Width(joined) <= width) {
        current = joined;
        hasWord = true;
        break;
      }
      if (hasWord) {
        lines.push_back(std::move(current));
        current = continuation;
        hasWord = false;
        continue;
      }
      // A word wider than a whole line: as much as fits, the rest below.
      const std::string_view part = FittingStart(word, width - Screen::Utf8Width(current));
      if (part.empty()) break;
      lines.push_back(current + std::string(part));
      word.remove_prefix(part.size());
      current = continuation;
    }
  }
  // A continuation holding no word is dropped, but an empty input still returns one empty line.
  if (hasWord || lines.empty()) lines.push_back(std::move(current));
  return lines;
}

void ViewUtf8Text(std::string_view title, const std::vector<std::string>& text) {
  const Rect outer{2, 1, kColumns - 4, kBarRow - 2};
  Window* window = OpenWindow(WIN_DOUBLE | WIN_SHADOW | WIN_SAVE, outer, nullptr);
  const Rect inside = InsideOf(window);
  Screen& screen = TheScreen();
  screen.PutUtf8(inside.col + 1, outer.row, " " + std::string(title) + " ", kBold, inside.cols - 2);
  std::vector<std::string> lines;
  for (const std::string& line : text)
    for (std::string& part : WrapUtf8(line, inside.cols - 2)) lines.push_back(std::move(part));
  const int count = static_cast<int>(lines.size());
  const int last = std::max(0, count - inside.rows);
  for (int top = 0;;) {
    screen.Fill(inside);
    for (int row = 0; row < inside.rows && top + row < count; ++row)
      screen.PutUtf8(inside.col + 1, inside.row + row, lines[top + row], kPlain, inside.cols - 2);
    const int shownTo = std::min(count, top + inside.rows);
    // The line range appears only when there are more lines than rows.
    ShowNotice(window, count > inside.rows ? "lines " + std::to_string(top + 1) + "-" +
                                                 std::to_string(shownTo) + " of " +
                                                 std::to_string(count) + ", Esc closes"
                                           : "Esc closes");
    switch (ReadKey()) {
      case key::Up: top = std::max(0, top - 1); break;
      case key::Down: top = std::min(last, top + 1); break;
      case key::PgUp: top = std::max(0, top - inside.rows); break;
      case key::PgDn:
      case key::Space: top = std::min(last, top + inside.rows); break;
      case key::Home: top = 0; break;
      case key::End: top = last; break;
      case key::Esc:
      case key::Enter:
      case key::F9:
      // Closing the window with CloseWin brings back the cells that WIN_SAVE kept.
      case key::F10: CloseWin(window); return;
      // Any other key beeps and leaves the window open.
      default: Beep(); break;
    }
  }
}

}  // namespace kit
