// Text from one character encoding to another, through iconv: the display
// code page of a dictionary, the encoding of the user's locale, UTF-8.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

class Recoder {
public:
    // Encodings by their iconv names; "//TRANSLIT" after the target lets a
    // character it lacks be written as its nearest form (œ as oe).
    Recoder(const std::string& from, const std::string& to);
    ~Recoder();
    Recoder(const Recoder&) = delete;
    Recoder& operator=(const Recoder&) = delete;

    // False when the system knows one of the two encodings not.
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Appends the text converted to out, as far as it can: false when a
    // character has no form in the target, which text then starts with.
    bool append(std::string_view& text, std::string& out) const;

    // The text converted, each byte that cannot be shown replaced by the
    // replacement given.
    std::string shown(std::string_view text, std::string_view replacement = "?") const;

private:
    // Converts as much as it can; the number of bytes left unconverted.
    size_t convertPart(std::string_view& text, std::string& out) const;

    iconv_t cd_;
};
