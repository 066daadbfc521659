#include "kit/codepage.h"

#include <iconv.h>

#include <array>
#include <cstdint>

namespace codepage {
namespace {

constexpr wchar_t kControlGlyph = 0x25AF;  // white vertical rectangle

struct Page {
  std::array<wchar_t, 256> unicode{};
};

// Decodes every byte of the page once with iconv; false for an unknown page.
bool Decode(const char* name, Page& page) {
  iconv_t cd = iconv_open("UTF-32LE", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft == 0;
    const uint32_t code = out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
    page.unicode[byte] = (!ok || code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
                             ? kControlGlyph
                             : static_cast<wchar_t>(code);
  }
  iconv_close(cd);
  return true;
}

Page& Current() {
  static Page page = [] {
    Page p;
    if (!Decode("CP850", p))  // C libraries without the page still show ASCII
      for (int byte = 0; byte < 256; ++byte)
        p.unicode[byte] = (byte >= 0x20 && byte < 0x7F) ? byte : kControlGlyph;
    return p;
  }();
  return page;
}

}  // namespace

bool Select(const char* name) {
  Page page;
  if (!Decode(name, page)) return false;
  Current() = page;
  return true;
}

wchar_t ToUnicode(unsigned char byte) { return Current().unicode[byte]; }

unsigned char FromUnicode(wchar_t character) {
  if (character == kControlGlyph) return 0;
  for (int byte = 1; byte < 256; ++byte)
    if (Current().unicode[byte] == character) return static_cast<unsigned char>(byte);
  return 0;
}

}  // namespace codepage
