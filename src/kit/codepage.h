// Display bytes are shown through a code page (a DOS one by default) on a
// Unicode terminal.
#pragma once

#include "foundation/codepage.h"

namespace codepage {

// The display code page: CP850 until changed.
const CodePage& Current();
void Select(const CodePage& page);
// Selects the code page by its iconv name. False, with the previous page
// kept, when the system does not know the name.
bool Select(const char* name);

// The character a display byte shows as; control bytes and bytes the page
// leaves undefined show as U+25AF.
wchar_t ToUnicode(unsigned char byte);
// The display byte of a typed character, or 0 when the page has none.
unsigned char FromUnicode(wchar_t character);

}  // namespace codepage
