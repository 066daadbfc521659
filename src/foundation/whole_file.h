// Reading a whole input with the system's own calls, so that a read that
// fails (a device, /proc/self/mem, a disk error) is an error number to report
// rather than an exception from deep inside a stream buffer.
#pragma once

#include <string>

// Appends everything left to read from the descriptor to bytes; 0, or the
// system's error number when a read failed.
int readWhole(int descriptor, std::string& bytes);

// The same for the file at path, opened for reading.
int readWholeFile(const std::string& path, std::string& bytes);
