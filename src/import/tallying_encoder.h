// Text written in the data files' charset, with a tally of every character
// that had to be spelt otherwise, for the summary.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "dictwrite/language_charsets.h"
#include "dictwrite/text_encoder.h"

class TallyingEncoder {
public:
    explicit TallyingEncoder(const PairCharsets& charsets);

    // Text with single blanks and none at its ends, as the parser leaves it,
    // stays so: what the encoder writes as blanks (a stray U+0085, a
    // no-break space) is tidied the same way.
    std::string encode(std::string_view utf8);
    // The same written into bytes, whose room is kept: for callers that
    // encode text after text. utf8 must not be in bytes.
    void encode(std::string_view utf8, std::string& bytes);

    struct Tally {
        std::string spelling;  // UTF-8, "" for an invisible character
        bool transliterated;   // false: nothing spells it, "?" was written
        long count = 0;
    };
    const std::map<char32_t, Tally>& tally() const { return tally_; }

private:
    // Most text of a dictionary is letters the charset holds as they are:
    // such text is written byte by byte, and only the rest goes through
    // the encoder's normalisation and spelling.
    static constexpr char32_t kDirectLimit = 0x800;  // Latin, Greek, Cyrillic
    bool encodeDirectly(std::string_view utf8, std::string& bytes) const;

    TextEncoder encoder_;
    // The byte of each character below the limit that is written as itself
    // and that normalisation leaves alone wherever it stands; 0 for the rest.
    std::array<unsigned char, kDirectLimit> direct_{};
    bool printableAsIs_;  // whether every printable ASCII byte is written as itself
    std::map<char32_t, Tally> tally_;
};
