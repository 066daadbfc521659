// JSON text for the answers written as JSON Lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends the text as a JSON string, quotes included. The text is UTF-8; a
// byte that does not belong to a valid UTF-8 sequence is written as U+FFFD,
// so the line always parses.
void appendJsonString(std::string& out, std::string_view text);

// Appends the texts as a JSON array of strings.
void appendJsonArray(std::string& out, const std::vector<std::string>& texts);
