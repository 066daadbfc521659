// The status line off the screen: the message window and the meter of a
// command-line run share one line on standard error, redrawn in place and
// cleared when both are gone. Nothing is written when standard error is not
// a terminal, so redirected output stays clean.
#pragma once

#include <string>

namespace kit::console {

void SetMessage(std::string text);   // "" removes it
void SetProgress(std::string text);  // "" removes it

}  // namespace kit::console
