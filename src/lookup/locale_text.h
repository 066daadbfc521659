// Text between the user's locale and UTF-8: words are typed in the locale's
// encoding and text answers are written in it.
#pragma once

#include <optional>
#include <string>

#include "foundation/recoder.h"

class LocaleText {
public:
    // The locale's character set, as nl_langinfo(CODESET) names it.
    explicit LocaleText(const std::string& codeset);

    // Whether the locale's text is UTF-8 already, or taken as UTF-8: a
    // locale of plain ASCII (LC_ALL=C) is read as UTF-8, which it is part of,
    // since the terminal under it most likely sends UTF-8.
    bool readsUtf8() const { return readsUtf8_; }

    // Typed text in UTF-8; false when a byte belongs to no character of the
    // locale.
    bool toUtf8(const std::string& typed, std::string& unicode) const;
    // The same, every such byte shown as U+FFFD, for text that must be UTF-8.
    std::string shownInUtf8(const std::string& typed) const;

    // UTF-8 text in the locale's encoding, a character it lacks spelt in
    // characters it has (œ as oe; under plain ASCII, é as e and ж as zh).
    std::string fromUtf8(const std::string& text) const;
    // Whether fromUtf8 gives every text as it is: the locale is UTF-8.
    bool writesUtf8() const { return utf8_; }

private:
    bool utf8_;
    bool ascii_;
    bool readsUtf8_;
    // Opened only for a locale that is neither UTF-8 nor ASCII: iconv's
    // modules take longer to load than a whole look-up.
    std::optional<Recoder> toUtf8_;
    std::optional<Recoder> fromUtf8_;
};
