// The 8-bit charsets a dictionary of a language pair is written and shown in,
// and the charset sections of its configuration, collated as each language
// orders its words.
#pragma once

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "database/charset.h"
#include "foundation/codepage.h"

// A language code or a charset the program cannot use; the message says which.
class CharsetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The "input", "output" and "sort" keys of one charset section.
struct CharsetKeys {
    std::string input;   // file bytes, in the language's alphabetical order
    std::string output;  // the display byte of each input byte
    std::string sort;    // the group key of each input byte; "?" skips it
};

// The character each file byte stands for in a dictionary's records, and back.
class FileCharacters {
public:
    void set(unsigned char byte, char32_t character);
    // 0 when records cannot hold the byte.
    char32_t character(unsigned char byte) const { return characters_[byte]; }
    // 0 when records cannot hold the character.
    unsigned char byteOf(char32_t character) const;

private:
    // Looked up directly below this, where Latin, Greek and Cyrillic letters
    // lie; searched above.
    static constexpr char32_t kDirect = 0x800;

    void forget(char32_t character, unsigned char byte);

    std::array<char32_t, 256> characters_{};
    std::array<unsigned char, kDirect> direct_{};
    std::vector<std::pair<char32_t, unsigned char>> bytes_;  // sorted by character
};

// The characters of a configured charset section: each "input" byte stands
// for the character its "output" byte shows in the display code page; the
// separators the section does not list stand for themselves.
FileCharacters sectionCharacters(const CharsetStrings& charset, const CodePage& display);

// The charsets of one dictionary: the data files' charset, the code page the
// screen shows, and the characters its records can hold.
class PairCharsets {
public:
    // For two ISO 639 codes (639-1 "de" or 639-3 "deu"): the file charset
    // among ISO-8859-1, -2, -5, -7, -9, -13, KOI8-R and KOI8-U, with its
    // display code page, that can write most letters of both languages. A
    // pair none of them writes (Greek with Russian: half the letters of one
    // language or more missing) throws CharsetError.
    // A forced file charset (any iconv name) is taken as given. Throws
    // CharsetError for a code that is not two or three letters, or a charset
    // iconv does not know.
    static PairCharsets choose(const std::string& from, const std::string& to,
                               const std::string& forcedFileCharset = "");

    const std::string& fileCharset() const { return filePage_.name(); }
    const std::string& displayCodePage() const { return displayPage_.name(); }
    const CodePage& filePage() const { return filePage_; }

    // What records can hold: every character of the file charset that the
    // display shows, but controls, white space other than the blank, and
    // byte 255 (white space to the record reader).
    const FileCharacters& characters() const { return characters_; }
    // How many of the letters records can hold.
    long writable(const std::set<char32_t>& letters) const;
    char32_t character(unsigned char byte) const { return characters_.character(byte); }
    unsigned char byteOf(char32_t character) const { return characters_.byteOf(character); }

    // The keys of a charset section for words of the language (an ISO 639
    // code): every byte records can hold, collated at primary strength by the
    // language's collator (case and accents fold, punctuation is skipped; the
    // blank ranks before everything so the words of a phrase stay apart).
    CharsetKeys keys(const std::string& language) const;

    // The configuration text for the pair: "[source charset]" collated for
    // the first language, "[destination charset]" for the second, and
    // "[display]" naming the code page.
    std::string sections(const std::string& from, const std::string& to) const;

private:
    PairCharsets(CodePage filePage, CodePage displayPage);
    static PairCharsets open(const std::string& fileCharset, const std::string& displayCodePage);

    CodePage filePage_;
    CodePage displayPage_;
    FileCharacters characters_;
    // The keys by language, each asked for twice by an import (for sorting
    // and for the configuration) and costly to make: two collators asked
    // about every byte.
    mutable std::map<std::string, CharsetKeys> keys_;
};
