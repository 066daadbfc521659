// An entry's bytes in an entry file: a run of fields, each a tag byte, the
// length of its text as a variable-length number and the text. Fields a
// sense holds follow the sense's own tag; absent fields take no bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entries/entry.h"

// Appends a variable-length number: seven bits a byte, low bits first, the
// high bit set on every byte but the last.
void appendVarint(std::string& out, size_t value);
// Takes one from the front of bytes; nothing when they end inside it.
std::optional<size_t> takeVarint(std::string_view& bytes);

std::string encodeEntry(const Entry& entry);
// Nothing when the bytes are not an entry (an unknown tag, a field cut short).
std::optional<Entry> decodeEntry(std::string_view bytes);
