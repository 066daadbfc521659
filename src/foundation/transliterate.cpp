#include "foundation/transliterate.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

#include "foundation/utf8.h"

namespace {

// ICU's folding of Latin letters and punctuation onto ASCII, which leaves
// letters of other scripts alone. It spells the low quotation marks as
// commas; they are quotation marks first.
constexpr char16_t kRules[] = u"\u201E > '\"' ; \u201A > \\' ; :: Latin-ASCII ;";

const icu::Transliterator* LatinToAscii() {
  static const std::unique_ptr<icu::Transliterator> transliterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createFromRules(
        "Latin-ASCII-in-records", icu::UnicodeString(kRules), UTRANS_FORWARD, error, status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return transliterator.get();
}

}  // namespace

std::optional<std::string> transliterate(char32_t c, const CodePage& page) {
  if (page.fromUnicode(c)) return utf8(c);
  const icu::Transliterator* folding = LatinToAscii();
  if (!folding) return std::nullopt;
  icu::UnicodeString text(static_cast<UChar32>(c));
  folding->transliterate(text);
  if (text.isEmpty() || text == icu::UnicodeString(static_cast<UChar32>(c))) return std::nullopt;
  std::string spelling;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const char32_t part = static_cast<char32_t>(text.char32At(i));
    if (part == U',' || !page.fromUnicode(part)) return std::nullopt;
    appendUtf8(spelling, part);
  }
  return spelling;
}

std::optional<std::string> inPage(std::string_view text, const CodePage& page,
                                  std::string* refused) {
  std::string bytes;
  while (!text.empty()) {
    const std::optional<char32_t> c = takeUtf8(text);
    if (!c) {
      if (refused) *refused = "a byte that is not UTF-8";
      return std::nullopt;
    }
    const std::optional<std::string> spelling = transliterate(*c, page);
    if (!spelling) {
      if (refused) *refused = utf8(*c);
      return std::nullopt;
    }
    for (std::string_view part = *spelling; !part.empty();)
      bytes += static_cast<char>(*page.fromUnicode(*takeUtf8(part)));
  }
  return bytes;
}
