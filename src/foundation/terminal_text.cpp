#include "foundation/terminal_text.h"

#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstring>
#include <optional>
#include <vector>

namespace terminal_text {
namespace {

std::optional<CodePage>& Page() {
  static std::optional<CodePage> page = CodePage::Open("CP850");
  return page;
}

// The encoding the user's locale gives the terminal. A locale that names
// none (C, POSIX) is taken as UTF-8, as the screen takes it.
const std::string& TerminalEncoding() {
  static const std::string encoding = [] {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    std::string name = std::setlocale(LC_CTYPE, "") ? nl_langinfo(CODESET) : "";
    std::setlocale(LC_CTYPE, saved.c_str());
    return name.empty() || name == "ANSI_X3.4-1968" ? std::string("UTF-8") : name;
  }();
  return encoding;
}

// UTF-8 text in another encoding; characters it lacks are approximated by
// iconv or shown as "?".
std::string FromUtf8(const std::string& text, const std::string& encoding) {
  iconv_t converter = iconv_open((encoding + "//TRANSLIT").c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return text;
  std::string result;
  std::vector<char> out(4 * text.size() + 16);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    result.append(out.data(), outPtr);
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      result += '?';
      // Skip the whole character that could not be converted.
      do {
        ++in;
        --inLeft;
      } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
  }
  iconv_close(converter);
  return result;
}

}  // namespace

void setCodePage(const CodePage& page) { Page() = page; }

std::string forStream(std::FILE* stream, std::string_view bytes) {
  if (!Page() || !isatty(fileno(stream))) return std::string(bytes);
  const std::string text = Page()->toUtf8(bytes);
  return TerminalEncoding() == "UTF-8" ? text : FromUtf8(text, TerminalEncoding());
}

void write(std::FILE* stream, std::string_view bytes) {
  const std::string text = forStream(stream, bytes);
  std::fwrite(text.data(), 1, text.size(), stream);
}

void print(std::FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  write(stream, text);
}

}  // namespace terminal_text
