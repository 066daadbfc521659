// Display bytes are shown through a DOS code page on a Unicode terminal.
#pragma once

namespace codepage {

// Selects the code page by its iconv name ("CP850" until changed). False,
// with the previous page kept, when the system does not know the name.
bool Select(const char* name);

// The character a display byte stands for; control bytes show as U+25AF.
wchar_t ToUnicode(unsigned char byte);
// The display byte of a typed character, or 0 when the page has none.
unsigned char FromUnicode(wchar_t character);

}  // namespace codepage
