#include "foundation/transliterate.h"

#include <dlfcn.h>
#include <unicode/utf16.h>
#include <unicode/utrans.h>
#include <unicode/uvernum.h>

#include <iterator>
#include <string>
#include <string_view>

#include "foundation/latin_folding.h"
#include "foundation/utf8.h"

// ICU's renamed entry points ("utrans_openU_72") as strings, for dlsym.
#define LEXARO_SYMBOL_NAME(symbol) LEXARO_SYMBOL_NAME_EXPANDED(symbol)
#define LEXARO_SYMBOL_NAME_EXPANDED(symbol) #symbol

namespace {

// ICU's folding of Latin letters and punctuation onto ASCII, which leaves
// letters of other scripts alone. It spells the low quotation marks as
// commas; they are quotation marks first.
constexpr char16_t kRules[] = u"\u201E > '\"' ; \u201A > \\' ; :: Latin-ASCII ;";
constexpr char16_t kName[] = u"Latin-ASCII-in-records";

// ICU is loaded when the first character outside the blocks built in
// (latin_folding.h) needs folding, not at the start: loading and relocating
// its libraries and starting its transliterator take longer than a whole
// look-up, and most runs never need it. The library is the one the build was
// compiled against.
struct Folding {
  UTransliterator* transliterator = nullptr;
  decltype(&utrans_transUChars) transliterate = nullptr;
};

const Folding& LatinToAscii() {
  static const Folding folding = [] {
    Folding loaded;
    void* icu = dlopen("libicui18n.so." U_ICU_VERSION_SHORT, RTLD_NOW | RTLD_LOCAL);
    if (icu == nullptr) return loaded;
    const auto open = reinterpret_cast<decltype(&utrans_openU)>(dlsym(icu, LEXARO_SYMBOL_NAME(utrans_openU)));
    loaded.transliterate =
        reinterpret_cast<decltype(&utrans_transUChars)>(dlsym(icu, LEXARO_SYMBOL_NAME(utrans_transUChars)));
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
