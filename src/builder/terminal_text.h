// Messages on a terminal, in the terminal's own encoding.
#pragma once

#include <string>
#include <string_view>

// UTF-8 text in the character set of the program's locale (LC_CTYPE, which
// the program must have set from the environment); a character the terminal
// lacks is spelt as iconv spells it, or shown as "?".
std::string inTerminalEncoding(std::string_view utf8);
