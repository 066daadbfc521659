// Texts as the fields of a record keep them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text cut to width bytes, without the white space a record's field
// drops at the end when it is read.
std::string cutToField(std::string_view text, int32_t width);

// A word as a record's word field keeps it, so that a word longer than the
// field is found as its stored, cut form.
std::string cutToSourceField(std::string_view word);
