// The Hunspell dictionaries installed for an imported dictionary's
// languages (Debian's hunspell-LL packages), named in its configuration so
// that inflected words are looked up by their stems.
#pragma once

#include <string>

// Where Debian's hunspell-LL packages put their dictionaries.
inline const std::string kHunspellDirectory = "/usr/share/hunspell";

// The Hunspell dictionary of the language with this ISO 639 code in
// directory, as a path without ".aff" and ".dic": the one of the language's
// most likely country ("de_DE" for "deu", "en_US" for "eng"), else the
// language's own ("fr"), else the first of another country. Empty when none
// has both files and words that give stems.
std::string hunspellDictionary(const std::string& code,
                               const std::string& directory = kHunspellDirectory);

// Whether the ISO 639 code stands for English.
bool isEnglish(const std::string& code);

// The configuration section naming the two languages' Hunspell
// dictionaries, an English language's followed by englishForms when that is
// not empty (the irregular forms' dictionary beside the configuration);
// empty when neither language has one.
std::string hunspellSection(const std::string& from, const std::string& to,
                            const std::string& englishForms = "",
                            const std::string& directory = kHunspellDirectory);
