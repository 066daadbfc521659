#include "foundation/codepage.h"

#include <iconv.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>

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
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  // One byte must give exactly one character: anything else is not a
  // single-byte page (or a byte that starts a longer sequence).
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || outLeft != 4)
    return kUndefined;
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

// The pages most dictionaries are shown in, built in: their bytes 0-127 are
// ASCII, the upper half is listed (none: the byte's own code point). Opening
// them needs no iconv, whose modules take longer to load than a whole look-up.
constexpr char32_t kCodePage850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

struct BuiltInPage {
  const char* name;
  const char32_t* upperHalf;
};

constexpr BuiltInPage kBuiltIn[] = {
    {"CP850", kCodePage850}, {"IBM850", kCodePage850},      {"850", kCodePage850},
    {"ISO-8859-1", nullptr}, {"ISO_8859-1", nullptr},       {"ISO8859-1", nullptr},
    {"LATIN1", nullptr},     {"L1", nullptr},
};

}  // namespace

std::optional<CodePage> CodePage::Open(const std::string& iconvName) {
  for (const BuiltInPage& builtIn : kBuiltIn) {
    if (strcasecmp(builtIn.name, iconvName.c_str()) != 0) continue;
    CodePage page(iconvName);
    for (int byte = 0; byte < 256; ++byte) {
      page.unicode_[byte] = byte < 128 || builtIn.upperHalf == nullptr ? static_cast<char32_t>(byte)
                                                                       : builtIn.upperHalf[byte - 128];
      page.bytes_[byte] = {page.unicode_[byte], static_cast<unsigned char>(byte)};
    }
    std::sort(page.bytes_.begin(), page.bytes_.end());
    return page;
  }
  return OpenThroughIconv(iconvName);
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
  if (c == kUndefined) return std::nullopt;
  const auto found = std::lower_bound(bytes_.begin(), bytes_.end(), std::pair<char32_t, unsigned char>{c, 0});
  if (found == bytes_.end() || found->first != c) return std::nullopt;
  return found->second;
}

std::string CodePage::toUtf8(std::string_view bytes) const {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) appendUtf8(text, unicode_[static_cast<unsigned char>(byte)]);
  return text;
}
