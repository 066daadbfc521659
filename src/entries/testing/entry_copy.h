// For tests: an entry read in place and copied out field by field, to be
// compared whole with the Entry it was encoded from.
#pragma once

#include <optional>
#include <string_view>

#include "entries/entry.h"

// Nothing when readEntry refuses the bytes.
std::optional<Entry> copyOfEntry(std::string_view bytes);
