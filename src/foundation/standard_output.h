// Standard output that is checked: a program whose output did not arrive
// (a full disk, a closed pipe reader, a file-size limit) says so and fails
// instead of ending as if all went well.
#pragma once

#include <cstddef>

// Writes the bytes to standard output; a failed write ends the program
// through croak with "Could not write standard output: <reason>".
void writeStandardOutput(const char* bytes, size_t size);

// Flushes and closes standard output, as the last thing a program does.
// When any write to it failed, now or earlier, reports "Could not write
// standard output: <reason>" on standard error (once) and returns false.
bool closeStandardOutput();
