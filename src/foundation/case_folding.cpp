/*
 * Turns UTF-8 text into case-folded UTF-16 with two ICU functions, which are looked up once on
 * first use and kept in a function-local static. Conversion runs first, then folding. When a
 * function is missing or reports failure, the result is whatever the last stage reached: either
 * the bytes widened to one unit each, or the converted text left unfolded.
 */
#include "foundation/case_folding.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "foundation/icu_library.h"

namespace {

struct Folding {
    decltype(&u_strFromUTF8WithSub) fromUtf8;
    decltype(&u_strFoldCase) fold;
};

const Folding& functions() {
    static const Folding loaded = [] {
        void* uc = icuLibrary("uc");
        return Folding{LEXARO_ICU_FUNCTION(uc, u_strFromUTF8WithSub), LEXARO_ICU_FUNCTION(uc, u_strFoldCase)};
    }();
    return loaded;
}

}  // namespace

std::u16string foldedCase(std::string_view utf8) {
    const Folding& icu = functions();
    // The extra unit leaves room for ICU's terminating NUL; for example, "é" is two bytes and one
    // unit, held in a buffer of three.
    std::u16string text(utf8.size() + 1, u'\0');  // UTF-16 never takes more units than UTF-8 bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    if (icu.fromUtf8 == nullptr)
        return std::u16string(utf8.begin(), utf8.end());
    icu.fromUtf8(text.data(), static_cast<int32_t>(text.size()), &length, utf8.data(),
                 static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return std::u16string(utf8.begin(), utf8.end());
    text.resize(length);
    if (icu.fold == nullptr) return text;
    // Folding can lengthen a text (ß → ss): ICU says how long it needs.
    std::u16string folded(text.size() * 3 + 1, u'\0');
    status = U_ZERO_ERROR;
    const int32_t foldedLength = icu.fold(folded.data(), static_cast<int32_t>(folded.size()), text.data(),
                                          static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) return text;
    folded.resize(foldedLength);
    return folded;
}
