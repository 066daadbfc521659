#include "kit/console_line.h"

#include <unistd.h>

#include <cstdio>

#include "foundation/terminal_text.h"

namespace kit::console {
namespace {

struct Line {
  std::string message, progress;
  size_t shown = 0;  // width of what is on the terminal now
};

Line& TheLine() {
  static Line line;
  return line;
}

void Redraw() {
  if (!isatty(STDERR_FILENO)) return;
  Line& line = TheLine();
  std::string text = line.message;
  if (!text.empty() && !line.progress.empty()) text += "  ";
  text += line.progress;
  const size_t blank = line.shown > text.size() ? line.shown - text.size() : 0;
  // One display byte is one character on the terminal, so the widths hold.
  terminal_text::print(stderr, "\r%s%*s\r", text.c_str(), static_cast<int>(blank), "");
  std::fflush(stderr);
  line.shown = text.size();
}

}  // namespace

void SetMessage(std::string text) {
  TheLine().message = std::move(text);
  Redraw();
}

void SetProgress(std::string text) {
  TheLine().progress = std::move(text);
  Redraw();
}

}  // namespace kit::console
