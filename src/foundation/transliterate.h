// Spelling a character in the characters a code page has, for text that must
// be stored or typed in a page that lacks it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/codepage.h"

// The spelling of c in characters that page has, as UTF-8 (œ → "oe", „ “ ” →
// "\"", en and em dash → "-", ß → "ss" where the page lacks ß ...), or
// nullopt when there is none. A character the page has is its own spelling.
// Only Latin letters and punctuation have one otherwise: a letter of another
// script (ж in a Latin page) has none, so romanisation never turns a word
// into a different one. The spelling of a missing character is never empty
// and never holds a comma, which separates translations in records.
std::optional<std::string> transliterate(char32_t c, const CodePage& page);

// The spelling transliterate() gives a character the page lacks, for any
// character: what is written for one the page has but a use of it refuses
// (’ at byte 255 of ISO-8859-13, which records do not hold, is "'").
std::optional<std::string> respelling(char32_t c, const CodePage& page);

// UTF-8 text in the page's bytes, each character as itself or else its
// spelling there, as typing takes it; nullopt when a character has neither,
// with what could not be written ("a byte that is not UTF-8", or the
// character) in refused when given.
std::optional<std::string> inPage(std::string_view utf8, const CodePage& page,
                                  std::string* refused = nullptr);

// The folding of c onto ASCII as ICU's transliterator gives it, ignoring the
// characters built in (latin_folding.h): empty when it leaves c alone or ICU
// cannot be loaded. transliterate() asks it only outside the blocks built in.
std::u32string foldingThroughIcu(char32_t c);
