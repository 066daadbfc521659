// The title a dictionary's configuration gives it, for choosing among files.
#pragma once

#include <optional>
#include <string>

// "<from> to <to> dictionary" in UTF-8, read through the dictionary's own
// display code page; nullopt for a file that is not a readable dictionary
// configuration (no source language, a malformed line, an unknown code page).
std::optional<std::string> dictionaryTitle(const std::string& configName);
