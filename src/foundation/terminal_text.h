// Text holding dictionary words, on its way to standard output or standard
// error. A person reading a terminal sees the words in the terminal's own
// encoding; a pipe or a file gets every byte as it is, because scripts and
// lexaro-build read those bytes back.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/codepage.h"

namespace terminal_text {

// The code page the words are in: the dictionary's display page (CP850
// until a dictionary names another).
void setCodePage(const CodePage& page);

// The bytes as they should reach stream.
std::string forStream(std::FILE* stream, std::string_view bytes);

// Writes the bytes, or the formatted text, to stream through forStream.
void write(std::FILE* stream, std::string_view bytes);
void print(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace terminal_text
