/*
 * Encodes UTF-8 text into a dictionary's 8-bit charset one character at a time. encode first
 * decodes and composes the input; write then looks each character up in the charset. When a
 * character is missing, write tries substitutes in a fixed order: blank or nothing for white space
 * and invisibles, transliteration for the code page, the letter without accents, the letter in the
 * other case, and finally "?". Each substitute is recorded with the character it replaced, so
 * callers can warn about it.
 */
#include "builder/text_encoder.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "foundation/transliterate.h"
#include "foundation/utf8.h"

namespace {

constexpr char32_t kBroken = 0xFFFD;
const std::string kUnwritten = "?";

// Characters decoded from UTF-8, broken sequences as U+FFFD, composed.
icu::UnicodeString composed(std::string_view input, bool& valid) {
    icu::UnicodeString text;
    while (!input.empty()) {
        // A broken sequence costs one byte and one U+FFFD, so decoding resumes at the next byte.
        if (const auto c = takeUtf8(input)) {
            text.append(static_cast<UChar32>(*c));
        } else {
            text.append(static_cast<UChar32>(kBroken));
            input.remove_prefix(1);
            valid = false;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // Composing lets "e" followed by a combining acute be looked up as the single é. If ICU gives
    // no NFC instance, the uncomposed text is used.
    return U_SUCCESS(status) ? nfc->normalize(text, status) : text;
}

// A blank for white space; nothing for what takes up no room on the screen:
// formatting (the byte order mark, the soft hyphen) and accents left without
// a letter to sit on.
std::optional<std::string> whiteSpaceOrInvisible(char32_t c) {
    if (u_isUWhiteSpace(static_cast<UChar32>(c))) return " ";
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_FORMAT_CHAR:
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
        return "";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> withoutAccents(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    const icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    std::string base;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 part = decomposed.char32At(i);
        if (u_charType(part) != U_NON_SPACING_MARK) appendUtf8(base, static_cast<char32_t>(part));
    }
    // For é, decomposition gives e plus a combining acute, so the result is "e". Nothing is
    // returned when only marks remain or when nothing was dropped.
    if (base.empty() || base == utf8(c)) return std::nullopt;
    return base;
}

std::optional<std::string> inOtherCase(char32_t c) {
    const auto letter = static_cast<UChar32>(c);
    const UChar32 other = u_isupper(letter) ? u_tolower(letter) : u_toupper(letter);
    if (other == letter) return std::nullopt;
    return utf8(static_cast<char32_t>(other));
}

}  // namespace

TextEncoder::TextEncoder(const FileCharacters& characters, const CodePage& page)
    : characters_(characters), page_(page) {}

EncodedText TextEncoder::encode(std::string_view utf8) const {
    EncodedText text;
    const icu::UnicodeString characters = composed(utf8, text.validUtf8);
    text.bytes.reserve(characters.length());
    for (int32_t i = 0; i < characters.length(); i = characters.moveIndex32(i, 1))
        write(static_cast<char32_t>(characters.char32At(i)), text);
    return text;
}

void TextEncoder::write(char32_t c, EncodedText& text) const {
    // byteOf answers 0 for a character outside the charset, so byte 0 can never be a direct match.
    if (const unsigned char byte = characters_.byteOf(c)) {
        text.bytes += static_cast<char>(byte);
        return;
    }
    for (const std::optional<std::string>& spelling :
         {whiteSpaceOrInvisible(c), transliterate(c, page_), withoutAccents(c), inOtherCase(c)}) {
        if (spelling && spell(*spelling, text.bytes)) {
            text.substitutions.push_back({c, *spelling, true});
            return;
        }
    }
    // The last resort is "?" if the charset has it, otherwise nothing at all. Either way it is
    // recorded as not transliterated.
    const std::string unwritten = spell(kUnwritten, text.bytes) ? kUnwritten : "";
    text.substitutions.push_back({c, unwritten, false});
}

bool TextEncoder::spell(const std::string& spelling, std::string& bytes) const {
    std::string spelt;
    std::string_view rest = spelling;
    while (const auto c = takeUtf8(rest)) {
        const unsigned char byte = characters_.byteOf(*c);
        // Spelling is all or nothing. A substitute is refused if any of its characters is missing,
        // or is a comma, which separates translation items (backwardEntries splits at commas).
        if (byte == 0 || *c == U',') return false;
        spelt += static_cast<char>(byte);
    }
    bytes += spelt;
    return true;
}
