// The 8-bit charsets a dictionary of a language pair is written and shown in,
// and the charset sections of its configuration, collated as each language
// orders its words.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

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

// The charsets of one dictionary: the data files' charset, the code page the
// screen shows, and the characters its records can hold.
class PairCharsets {
public:
    // For two ISO 639 codes (639-1 "de" or 639-3 "deu"): the file charset
    // among ISO-8859-1, -2, -5, -7, -9, -13, KOI8-R and KOI8-U, with its
    // display code page, that can write most letters of both languages.
    // A forced file charset (any iconv name) is taken as given. Throws
    // CharsetError for a code that is not two or three letters, or a charset
    // iconv does not know.
    static PairCharsets choose(const std::string& from, const std::string& to,
                               const std::string& forcedFileCharset = "");

    const std::string& fileCharset() const { return fileCharset_; }
    const std::string& displayCodePage() const { return displayCodePage_; }

    // The character a file byte stands for, or 0 when records cannot hold the
    // byte: a control, white space other than the blank, byte 255 (white
    // space to the record reader), or a character the display lacks.
    char32_t character(unsigned char byte) const { return characters_[byte]; }
    // The file byte of a character, or 0 when records cannot hold it.
    unsigned char byteOf(char32_t character) const;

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
    PairCharsets(std::string fileCharset, std::string displayCodePage);

    std::string fileCharset_;
    std::string displayCodePage_;
    std::array<char32_t, 256> characters_{};
    std::array<unsigned char, 256> displayBytes_{};
};
