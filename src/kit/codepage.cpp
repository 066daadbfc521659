/*
 * Keeps the display code page in one function-local static, opened as CP850 when first used and
 * replaced by Latin-1 if that fails. The two conversions go through whichever page is current and
 * stand in for characters a display must not show.
 */
#include "kit/codepage.h"

#include <optional>

namespace codepage {
namespace {

constexpr wchar_t kControlGlyph = 0x25AF;  // white vertical rectangle

// Control characters (below 0x20, DEL and 0x80 to 0x9F) and U+FFFD are not shown.
bool Shown(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFFFD; }

std::optional<CodePage>& Page() {
  static std::optional<CodePage> page = CodePage::Open("CP850");
  return page;
}

}  // namespace

const CodePage& Current() {
  // A C library without its conversion modules still knows Latin-1.
  if (!Page()) Page() = CodePage::Open("ISO-8859-1");
  return *Page();
}

void Select(const CodePage& page) { Page() = page; }

bool Select(const char* name) {
  auto page = CodePage::Open(name);
  if (!page) return false;
  Page() = std::move(page);
  return true;
}

wchar_t ToUnicode(unsigned char byte) {
  const char32_t c = Current().toUnicode(byte);
  return Shown(c) ? static_cast<wchar_t>(c) : kControlGlyph;
}

unsigned char FromUnicode(wchar_t character) {
  // A typed control character gives 0 before the page is asked, even when the page has a byte for
  // it.
  if (!Shown(static_cast<char32_t>(character))) return 0;
  return Current().fromUnicode(static_cast<char32_t>(character)).value_or(0);
}

}  // namespace codepage
