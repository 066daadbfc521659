// Text written in the data files' charset, with a tally of every character
// that had to be spelt otherwise, for the summary.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "builder/language_charsets.h"
#include "builder/text_encoder.h"

class TallyingEncoder {
public:
    explicit TallyingEncoder(const PairCharsets& charsets) : encoder_(charsets) {}

    std::string encode(std::string_view utf8);

    struct Tally {
        std::string spelling;  // UTF-8; "?" when nothing could spell the character
        long count = 0;
    };
    const std::map<char32_t, Tally>& tally() const { return tally_; }

private:
    TextEncoder encoder_;
    std::map<char32_t, Tally> tally_;
};
