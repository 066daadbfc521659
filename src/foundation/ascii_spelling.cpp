#include "foundation/ascii_spelling.h"

#include <unicode/ustring.h>
#include <unicode/utrans.h>

#include <iterator>

#include "foundation/icu_library.h"

namespace {

constexpr char16_t kRules[] = u"Any-Latin; Latin-ASCII";

struct Romaniser {
    UTransliterator* transliterator = nullptr;
    decltype(&utrans_transUChars) transliterate = nullptr;
    decltype(&u_strFromUTF8WithSub) fromUtf8 = nullptr;
    decltype(&u_strToUTF8) toUtf8 = nullptr;
};

// Made on first use, with ICU loaded then (icu_library.h): programs under a
// UTF-8 locale never load the rules.
const Romaniser& romaniser() {
    static const Romaniser made = [] {
        Romaniser loaded;
        void* uc = icuLibrary("uc");
        void* i18n = icuLibrary("i18n");
        const auto open = LEXARO_ICU_FUNCTION(i18n, utrans_openU);
        loaded.transliterate = LEXARO_ICU_FUNCTION(i18n, utrans_transUChars);
        loaded.fromUtf8 = LEXARO_ICU_FUNCTION(uc, u_strFromUTF8WithSub);
        loaded.toUtf8 = LEXARO_ICU_FUNCTION(uc, u_strToUTF8);
        if (open == nullptr || loaded.transliterate == nullptr || loaded.fromUtf8 == nullptr ||
            loaded.toUtf8 == nullptr)
            return loaded;
        UErrorCode status = U_ZERO_ERROR;
        UParseError error;
        UTransliterator* opened = open(kRules, std::size(kRules) - 1, UTRANS_FORWARD, nullptr, 0, &error, &status);
        if (U_SUCCESS(status)) loaded.transliterator = opened;
        return loaded;
    }();
    return made;
}

// The text romanised in UTF-8, or as it was when ICU cannot do it.
std::string romanised(const std::string& utf8) {
    const Romaniser& icu = romaniser();
    if (icu.transliterator == nullptr) return utf8;
    // Romanising lengthens a text a few times at most ("щ" → "shch"); ICU says
    // when the room is short, and the text is tried again with what it needs.
    for (size_t room = utf8.size() * 4 + 16;; room *= 2) {
        std::u16string text(room, u'\0');
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        icu.fromUtf8(text.data(), static_cast<int32_t>(text.size()), &length, utf8.data(),
                     static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
        if (U_FAILURE(status)) return utf8;
        int32_t limit = length;
        icu.transliterate(icu.transliterator, text.data(), &length, static_cast<int32_t>(text.size()), 0,
                          &limit, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_FAILURE(status)) return utf8;
        std::string out(static_cast<size_t>(length) * 3, '\0');
        int32_t outLength = 0;
        icu.toUtf8(out.data(), static_cast<int32_t>(out.size()), &outLength, text.data(), length, &status);
        if (U_FAILURE(status)) return utf8;
        out.resize(static_cast<size_t>(outLength));
        return out;
    }
}

}  // namespace

std::string asciiSpelling(const std::string& utf8) {
    const std::string out = romanised(utf8);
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
