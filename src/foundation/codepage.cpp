/*
 * Builds, for one single-byte page, a 256-entry table from byte to character, plus a copy of it as
 * (character, byte) pairs sorted for binary search on the way back. Bytes 0-127 and the built-in
 * upper halves need no iconv. Any other page is asked of iconv one byte at a time, as UTF-32LE.
 */
#include "foundation/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>

#include "foundation/codepage_tables.h"
#include "foundation/utf8.h"

namespace {

constexpr char32_t kUndefined = 0xFFFD;

// The character of one byte, or kUndefined when iconv refuses it.
char32_t Decode(iconv_t converter, unsigned char byte) {
  char in = static_cast<char>(byte);
  unsigned char out[8] = {};
  char* inPtr = &in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = sizeof out;
  // Resets the converter's shift state, so no earlier byte bears on this one.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  // One byte must give exactly one character: anything else is not a
  // single-byte page (or a byte that starts a longer sequence).
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outLeft != 4)
    return kUndefined;
  // The four bytes are UTF-32LE, least significant first.
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

}  // namespace

std::optional<CodePage> CodePage::Open(const std::string& iconvName) {
  const char32_t* upperHalf = builtInUpperHalf(iconvName);
  if (upperHalf == nullptr) return OpenThroughIconv(iconvName);
  CodePage page(iconvName);
  for (int byte = 0; byte < 256; ++byte) {
    page.unicode_[byte] = byte < 128 ? static_cast<char32_t>(byte) : upperHalf[byte - 128];
    page.bytes_[byte] = {page.unicode_[byte], static_cast<unsigned char>(byte)};
  }
  // Pairs sort by character, then by byte, so a character that two bytes share has its lower byte
  // first, which is where fromUnicode's lower_bound with byte 0 lands.
  std::sort(page.bytes_.begin(), page.bytes_.end());
  return page;
}

std::optional<CodePage> CodePage::OpenThroughIconv(const std::string& iconvName) {
  iconv_t converter = iconv_open("UTF-32LE", iconvName.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  CodePage page(iconvName);
  int undefined = 0;
  for (int byte = 0; byte < 256; ++byte) {
    page.unicode_[byte] = Decode(converter, static_cast<unsigned char>(byte));
    page.bytes_[byte] = {page.unicode_[byte], static_cast<unsigned char>(byte)};
    if (page.unicode_[byte] == kUndefined) ++undefined;
  }
  iconv_close(converter);
  // Multi-byte encodings (UTF-8, Shift_JIS ...) leave the upper half undefined.
  if (undefined >= 128) return std::nullopt;
  std::sort(page.bytes_.begin(), page.bytes_.end());
  return page;
}

std::optional<unsigned char> CodePage::fromUnicode(char32_t c) const {
  // Every undefined byte holds U+FFFD in bytes_, so the search must not return one of them.
  if (c == kUndefined) return std::nullopt;
  const auto found = std::lower_bound(bytes_.begin(), bytes_.end(), std::pair<char32_t, unsigned char>{c, 0});
  if (found == bytes_.end() || found->first != c) return std::nullopt;
  return found->second;
}

std::string CodePage::toUtf8(std::string_view bytes) const {
  std::string text;
  text.reserve(bytes.size());
  // Each byte is one character, so the text holds at least as many UTF-8 bytes as there are input
  // bytes.
  for (const char byte : bytes) appendUtf8(text, unicode_[static_cast<unsigned char>(byte)]);
  return text;
}
