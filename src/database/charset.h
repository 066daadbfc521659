// The charset strings of one database, as its configuration section gives them.
#pragma once

#include <string>

#include "config/config.h"

struct CharsetStrings {
    std::string input;   // file bytes, in alphabetical order
    std::string output;  // display form of each input byte
    std::string sort;    // sort key of each input byte; "?" skips it
};

// The input, output and sort strings for the section, with the defaults
// filled in and their lengths checked; a bad section ends the program.
// Probing ignores the configuration and always takes the default charset.
CharsetStrings readCharset(const CConfig& config, const std::string& section, bool translate,
                           bool probing);
