// UTF-8 text written in a dictionary's 8-bit file charset.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictwrite/language_charsets.h"
#include "foundation/codepage.h"

// A character the file charset lacks, and what was written in its place.
struct Substitution {
    char32_t character;
    std::string spelling;  // UTF-8: "oe" for "œ", empty for an invisible one
    bool transliterated;   // false: nothing spells it, "?" was written

    bool operator==(const Substitution&) const = default;
};

struct EncodedText {
    std::string bytes;  // in the file charset
    std::vector<Substitution> substitutions;
    bool validUtf8 = true;  // false: broken sequences were written as "?"
};

// Writes text in the characters records can hold. A character outside them
// is spelt in them when it can be: white space as a blank, invisible
// formatting and stray accents as nothing, Latin letters and punctuation as
// the shared transliteration spells them in the code page (œ → oe,
// „ “ ” → ", dashes → -), then a letter without its accents (ÿ → y where
// byte 255 is refused), then a letter in its other case (Ъ → ъ in KOI8-R).
// A spelling never holds a comma, which separates translations, nor any byte
// the record reader takes for white space at a field's end. A character with
// no spelling (a letter of another script, a symbol) is written as "?"
// (which compares as nothing), or left out when "?" cannot be written
// either: the loss shows where it happened, and it is reported. One encoder
// serves one thread.
class TextEncoder {
public:
    // page: the code page the characters come from, for transliteration.
    TextEncoder(const FileCharacters& characters, const CodePage& page);
    explicit TextEncoder(const PairCharsets& charsets)
        : TextEncoder(charsets.characters(), charsets.filePage()) {}

    // NFC-composed first, so a letter and its accent typed apart count as one.
    EncodedText encode(std::string_view utf8) const;

private:
    // What is written for a character records cannot hold.
    struct Spelt {
        Substitution substitution;
        std::string bytes;
    };

    void write(char32_t c, EncodedText& text) const;
    Spelt spellingOf(char32_t c) const;
    // The file bytes of a UTF-8 spelling; nothing when records cannot hold
    // all of it or it has a comma.
    std::optional<std::string> fileBytes(const std::string& spelling) const;

    FileCharacters characters_;
    CodePage page_;
    // The spellings found so far: a text lacks few characters, many times
    // over, and finding a spelling takes the transliterator.
    mutable std::unordered_map<char32_t, Spelt> spellings_;
};
