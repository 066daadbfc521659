// Text spelt in ASCII for a terminal whose locale has nothing else (LC_ALL=C):
// accents dropped ("été" → "ete"), other scripts romanised ("собака" →
// "sobaka"), so that a word stays readable instead of becoming "?".
#pragma once

#include <string>

// The UTF-8 text in ASCII; a character with no spelling becomes "?".
std::string asciiSpelling(const std::string& utf8);
