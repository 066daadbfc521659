/*
 * Turns UTF-8 text into the bytes of a dictionary's file charset and reports what it had to
 * replace. encode composes non-ASCII text to NFC and walks it one code point at a time; write
 * takes each character's byte from FileCharacters or, when there is none, a spelling it caches per
 * character. spellingOf tries white space or nothing, a respelling for the code page, the letter
 * without its accents, then the letter in the other case, and keeps the first whose every
 * character has a byte; failing all of these it writes "?", or nothing when even "?" has no byte.
 */
#include "dictwrite/text_encoder.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <functional>

#include "foundation/transliterate.h"
#include "foundation/utf8.h"

namespace {

// Stands for each broken byte sequence; it goes through write like any character, so it is spelt
// by spellingOf.
constexpr char32_t kBroken = 0xFFFD;
const std::string kUnwritten = "?";

bool isWellFormed(std::string_view text) {
    while (!text.empty())
        if (!takeUtf8(text)) return false;
    return true;
}

// The text NFC-composed, when it needs to be. Broken text is left alone: it
// is reported as such, and composing would hide where it breaks.
std::string_view composed(std::string_view text, std::string& storage) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
    // Text already in NFC is returned without a copy, and a failure in ICU leaves the text as
    // given.
    if (U_FAILURE(status) || nfc->isNormalizedUTF8(piece, status) || !isWellFormed(text))
        return text;
    icu::StringByteSink<std::string> sink(&storage);
    nfc->normalizeUTF8(0, piece, sink, nullptr, status);
    return U_SUCCESS(status) ? std::string_view(storage) : text;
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
    // An empty base means the character was marks only; equal to c means nothing came off. For é,
    // NFD gives e plus U+0301 and the result is "e".
    if (base.empty() || base == utf8(c)) return std::nullopt;
    return base;
}

std::optional<std::string> inOtherCase(char32_t c) {
    const auto letter = static_cast<UChar32>(c);
    // A character without case maps to itself and gives nothing.
    const UChar32 other = u_isupper(letter) ? u_tolower(letter) : u_toupper(letter);
    if (other == letter) return std::nullopt;
    return utf8(static_cast<char32_t>(other));
}

}  // namespace

TextEncoder::TextEncoder(const FileCharacters& characters, const CodePage& page)
    : characters_(characters), page_(page) {}

EncodedText TextEncoder::encode(std::string_view utf8) const {
    EncodedText text;
    text.bytes.reserve(utf8.size());
    // Most text is ASCII the charset has, which goes through as it is.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    std::string storage;
    // Only non-ASCII text can need composing, so pure ASCII skips the normaliser and the copy.
    std::string_view rest = ascii ? utf8 : composed(utf8, storage);
    while (!rest.empty()) {
        if (static_cast<unsigned char>(rest.front()) < 0x80) {
            // ASCII still goes through write, so a byte the charset refuses, a tab or a control,
            // is spelt like any other character.
            write(static_cast<unsigned char>(rest.front()), text);
            rest.remove_prefix(1);
        } else if (const auto c = takeUtf8(rest)) {
            write(*c, text);
        } else {
            // The first byte is dropped and the rest retried, so one bad byte cannot swallow the
            // good text after it.
            rest.remove_prefix(1);
            write(kBroken, text);
            text.validUtf8 = false;
        }
    }
    return text;
}

void TextEncoder::write(char32_t c, EncodedText& text) const {
    if (const unsigned char byte = characters_.byteOf(c)) {
        text.bytes += static_cast<char>(byte);
        return;
    }
    // try_emplace adds an entry only for a character not seen before, so spellingOf runs once per
    // character, while each occurrence still adds its substitution.
    auto [known, added] = spellings_.try_emplace(c);
    if (added) known->second = spellingOf(c);
    text.bytes += known->second.bytes;
    text.substitutions.push_back(known->second.substitution);
}

TextEncoder::Spelt TextEncoder::spellingOf(char32_t c) const {
    const std::function<std::optional<std::string>()> attempts[] = {
        [&] { return whiteSpaceOrInvisible(c); },
        [&] { return respelling(c, page_); },
        [&] { return withoutAccents(c); },
        [&] { return inOtherCase(c); },
    };
    for (const auto& attempt : attempts) {
        const std::optional<std::string> spelling = attempt();
        if (!spelling) continue;
        // A spelling counts only when every one of its characters has a byte; otherwise the next
        // attempt is tried.
        if (auto bytes = fileBytes(*spelling)) return {{c, *spelling, true}, std::move(*bytes)};
    }
    if (auto bytes = fileBytes(kUnwritten)) return {{c, kUnwritten, false}, std::move(*bytes)};
    // When even "?" has no byte, the character is dropped and reported with an empty spelling.
    return {{c, "", false}, ""};
}

std::optional<std::string> TextEncoder::fileBytes(const std::string& spelling) const {
    std::string bytes;
    std::string_view rest = spelling;
    while (const auto c = takeUtf8(rest)) {
        const unsigned char byte = characters_.byteOf(*c);
        // A spelling is refused as a whole if any character lacks a byte or is a comma.
        if (byte == 0 || *c == U',') return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}
