// What a typed line becomes before it is looked up, the same for every
// program that looks words up.
#pragma once

#include <string>

#include "foundation/str.h"

// The blank-separated words of a typed line; none for an empty line or a line
// of blanks only.
strings typedWords(const std::string& line);

// The text looked up for a typed line: its words separated by single blanks,
// cut to the word field as a stored word is; empty when the line holds no
// word.
std::string typedText(const std::string& line);
