// UTF-8 encoding and decoding of single characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Appends the UTF-8 form of c.
void appendUtf8(std::string& text, char32_t c);
std::string utf8(char32_t c);

// Decodes the character at the front of text and removes it; nullopt (with
// text unchanged) for an empty text or a broken sequence.
std::optional<char32_t> takeUtf8(std::string_view& text);
