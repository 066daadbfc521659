#include "foundation/transliterate.h"

#include <unicode/utf16.h>
#include <unicode/utrans.h>

#include <iterator>
#include <string>
#include <string_view>

#include "foundation/icu_library.h"
#include "foundation/latin_folding.h"
#include "foundation/utf8.h"

namespace {

// ICU's folding of Latin letters and punctuation onto ASCII, which leaves
// letters of other scripts alone. It spells the low quotation marks as
// commas; they are quotation marks first. It leaves the digits set above or
// below the line alone, which formulas need: "CH₃COOH" is "CH3COOH".
constexpr char16_t kRules[] =
    u"\u201E > '\"' ; \u201A > \\' ; "
    u"\u2070 > 0 ; \u2074 > 4 ; \u2075 > 5 ; \u2076 > 6 ; \u2077 > 7 ; \u2078 > 8 ; \u2079 > 9 ; "
    u"\u2080 > 0 ; \u2081 > 1 ; \u2082 > 2 ; \u2083 > 3 ; \u2084 > 4 ; "
    u"\u2085 > 5 ; \u2086 > 6 ; \u2087 > 7 ; \u2088 > 8 ; \u2089 > 9 ; :: Latin-ASCII ;";
constexpr char16_t kName[] = u"Latin-ASCII-in-records";

// ICU is loaded when the first character outside the blocks built in
// (latin_folding.h) needs folding, not at the start (icu_library.h): its
// transliterator takes longer to start than a whole look-up, and most runs
// never need it.
struct Folding {
  UTransliterator* transliterator = nullptr;
  decltype(&utrans_transUChars) transliterate = nullptr;
};

const Folding& LatinToAscii() {
  static const Folding folding = [] {
    Folding loaded;
    void* i18n = icuLibrary("i18n");
    const auto open = LEXARO_ICU_FUNCTION(i18n, utrans_openU);
    loaded.transliterate = LEXARO_ICU_FUNCTION(i18n, utrans_transUChars);
    if (open == nullptr || loaded.transliterate == nullptr) return loaded;
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    UTransliterator* made = open(kName, std::size(kName) - 1, UTRANS_FORWARD, kRules, std::size(kRules) - 1,
                                 &error, &status);
    if (U_SUCCESS(status)) loaded.transliterator = made;
    return loaded;
  }();
  return folding;
}

}  // namespace

std::u32string foldingThroughIcu(char32_t c) {
  const Folding& folding = LatinToAscii();
  if (folding.transliterator == nullptr) return {};
  // A character folds into a few at most; a longer result is refused.
  char16_t text[32];
  int32_t length = 0;
  U16_APPEND_UNSAFE(text, length, static_cast<UChar32>(c));
  const std::u16string original(text, length);
  int32_t limit = length;
  UErrorCode status = U_ZERO_ERROR;
  folding.transliterate(folding.transliterator, text, &length, std::size(text), 0, &limit, &status);
  if (U_FAILURE(status) || std::u16string_view(text, length) == original) return {};
  std::u32string spelling;
  for (int32_t i = 0; i < length;) {
    UChar32 part;
    U16_NEXT(text, i, length, part);
    spelling += static_cast<char32_t>(part);
  }
  return spelling;
}

std::optional<std::string> transliterate(char32_t c, const CodePage& page) {
  if (page.fromUnicode(c)) return utf8(c);
  return respelling(c, page);
}

std::optional<std::string> respelling(char32_t c, const CodePage& page) {
  std::u32string spelling;
  if (const std::optional<std::u32string_view> builtIn = builtInFolding(c)) spelling = *builtIn;
  else spelling = foldingThroughIcu(c);
  if (spelling.empty()) return std::nullopt;
  std::string text;
  for (const char32_t part : spelling) {
    if (part == U',' || !page.fromUnicode(part)) return std::nullopt;
    appendUtf8(text, part);
  }
  return text;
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
