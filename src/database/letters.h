// What the probe knows about characters before it has seen any data: which
// letter a byte is a variant of, where a character belongs when the data does
// not place it, and how a file byte is shown. Bytes from 128 up are read as
// ISO-8859-1, the file charset of the dictionaries this program ships with.
#pragma once

#include <array>
#include <cstdint>

namespace letters {

// The letters a byte is a case or accent variant of, as one byte: the
// lower-case ASCII letter ("a" for "A", "a" and "Á"), the lower-case form of
// the Latin-1 letters with no ASCII base (æ, ð, þ), ß itself; 0 for anything
// that is not a letter.
unsigned char family(unsigned char byte);

// The kinds of character, in the usual order.
enum class Kind { kSymbol, kDigit, kLetter, kOther };
Kind kind(unsigned char byte);

// A rank giving the usual order of characters: punctuation and blanks by
// code, then digits, then letters with each letter's variants beside it
// (capital, small, then accented forms), then the remaining bytes by code.
// Different bytes always have different ranks.
uint32_t naturalRank(unsigned char byte);

// The display form of every file byte: with code page 850 set, the code page
// 850 byte of the ISO-8859-1 character (the 32 control codes from 128 take
// the code page's leftover bytes, in order, so that no two bytes share a
// display form); otherwise each byte itself.
std::array<unsigned char, 256> displayForms(bool codePage850);

}  // namespace letters
