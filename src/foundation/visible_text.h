// Text from outside (typed lines, dictionary data) on its way to a terminal:
// a control character in it (ESC, BEL, a line feed) would act on the
// terminal or break the lines of the output, so it is shown as \xHH instead.
#pragma once

#include <string>
#include <string_view>

// The bytes with every C0 control character, DEL and UTF-8 encoded C1
// control character written as \xHH (\x1B for ESC, \xC2\x9B for CSI); all
// other bytes as they are.
std::string visibleText(std::string_view text);
