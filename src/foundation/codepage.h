// A single-byte code page named as iconv names it ("CP850", "KOI8-R",
// "ISO-8859-5"): the character each byte stands for, and back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class CodePage {
 public:
  // nullopt when the C library does not know the name or the page is not a
  // single-byte one.
  static std::optional<CodePage> Open(const std::string& iconvName);
  // The same page as the C library's iconv gives it, even for a page Open
  // has built in.
  static std::optional<CodePage> OpenThroughIconv(const std::string& iconvName);

  const std::string& name() const { return name_; }

  // The character a byte stands for (control bytes stand for the control
  // characters); U+FFFD for a byte the page leaves undefined.
  char32_t toUnicode(unsigned char byte) const { return unicode_[byte]; }
  // The byte of c; nullopt when the page lacks it. A character that two
  // bytes stand for gets the lower byte.
  std::optional<unsigned char> fromUnicode(char32_t c) const;
  // The whole text in UTF-8, for showing it on a terminal.
  std::string toUtf8(std::string_view bytes) const;

 private:
  explicit CodePage(std::string name) : name_(std::move(name)) {}

  std::string name_;
  std::array<char32_t, 256> unicode_{};
  // (character, byte), sorted by character, for the way back.
  std::array<std::pair<char32_t, unsigned char>, 256> bytes_{};
};
