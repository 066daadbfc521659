// Reading records straight from a data file's descriptor: positioned reads
// that neither move nor depend on the stream's position, and field texts cut
// without copying.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

// A field's text: cut at its first NUL, trailing white space dropped, the
// same cut file::readln makes.
std::string_view fieldText(const char* bytes, int32_t width);

// Reads up to size bytes at offset; fewer only at the end of the file or on
// an error.
size_t readAt(int fd, char* buffer, size_t size, off_t offset);
