// The size of a dictd data file's text, known before reading it, so that an
// index pointing past its end is refused without inflating everything first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The bytes of text the data file holds: a plain file's size, or what a
// dictzip file (gzip with the "RA" field of its chunks) inflates to, told by
// its header and its trailer. Unknown for other gzip files and for a file
// that cannot be read here (reading it will tell).
std::optional<uint64_t> knownTextSize(const std::string& path);
