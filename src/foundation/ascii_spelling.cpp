#include "foundation/ascii_spelling.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// Made on first use: programs under a UTF-8 locale never load the rules.
const icu::Transliterator* romaniser() {
    static const std::unique_ptr<icu::Transliterator> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            "Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return made.get();
}

}  // namespace

std::string asciiSpelling(const std::string& utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    if (const icu::Transliterator* t = romaniser()) t->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    std::string ascii;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (byte < 0x80) {
            ascii += out[i];
        } else if ((byte & 0xC0) != 0x80) {
            ascii += '?';  // one mark for each character left over
        }
    }
    return ascii;
}
