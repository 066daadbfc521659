// Unicode case folding, for comparing texts regardless of case, with ICU
// loaded only when a text is first folded (foundation/icu_library.h).
#pragma once

#include <string>
#include <string_view>

// The UTF-8 text folded, in UTF-16; an invalid sequence stands for U+FFFD.
// Without ICU the text comes back unfolded.
std::u16string foldedCase(std::string_view utf8);
