// The one way bad input ends an import: a message naming the file and, where
// there is one, the line, in the "FILE:LINE: text" form editors jump to.
// The message quotes bytes of the input (an index field, a name): its control
// characters are shown escaped, never sent to the terminal.
#pragma once

#include <stdexcept>
#include <string>

#include "foundation/visible_text.h"

class ImportError : public std::runtime_error {
public:
    ImportError(const std::string& file, long line, const std::string& text)
        : std::runtime_error(visibleText(file + ":" + std::to_string(line) + ": " + text)) {}
    ImportError(const std::string& file, const std::string& text)
        : std::runtime_error(visibleText(file + ": " + text)) {}
};
