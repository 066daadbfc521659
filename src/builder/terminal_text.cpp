/*
 * Converts UTF-8 for display with iconv, asking for transliteration into the locale's codeset.
 * Whatever iconv still cannot convert becomes "?".
 */
#include "builder/terminal_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

#include "foundation/utf8.h"

std::string inTerminalEncoding(std::string_view utf8) {
    const char* codeset = nl_langinfo(CODESET);
    // A UTF-8 locale takes the text as it is, and so does a codeset iconv cannot open, checked
    // next.
    if (std::strcmp(codeset, "UTF-8") == 0) return std::string(utf8);
    iconv_t converter = iconv_open((std::string(codeset) + "//TRANSLIT").c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
    std::string shown;
    std::string in(utf8);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // Output goes through a 256-byte buffer. E2BIG only means the buffer filled, so its
        // contents are kept and the loop carries on.
        const size_t converted = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
        shown.append(buffer, outPtr);
        if (converted != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // A character the terminal cannot show at all, or a broken sequence.
        std::string_view rest(inPtr, inLeft);
        // Skips one whole UTF-8 character, or one byte if the sequence is broken, and resumes
        // after it.
        if (!takeUtf8(rest)) rest.remove_prefix(1);
        inPtr += inLeft - rest.size();
        inLeft = rest.size();
        shown += '?';
    }
    iconv_close(converter);
    return shown;
}
