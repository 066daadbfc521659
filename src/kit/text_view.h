// A scrollable window of UTF-8 text, for texts in any script that no code
// page holds whole: Up, Down, PgUp, PgDn, Home and End move through it; Esc
// (or Enter, F9, F10) closes it and the screen under it comes back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The line broken at blanks into lines at most width cells wide, the
// continuation lines set in two cells further than the line itself; a word
// wider than a line is cut.
std::vector<std::string> WrapUtf8(std::string_view line, int width);

// Shows the lines in a framed window with the title (UTF-8) until it is closed.
void ViewUtf8Text(std::string_view title, const std::vector<std::string>& lines);

}  // namespace kit
