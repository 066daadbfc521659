// Text utilities, ASCII character tests and the two error routines that every
// layer of the program reports through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using strings = std::vector<std::string>;

// Fatal error: closes the screen if it is open, prints the message and
// "Aborting" on standard error and ends the program with status 255.
[[noreturn]] void croak(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Recoverable error: shows the message (an "Error!" box while the screen is
// open, standard output otherwise) and abandons the current operation.
[[noreturn]] void carp(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Abandons the current operation: throws the integer exception that the
// operation's caller catches.
[[noreturn]] void abend();

// Cuts text at each occurrence of the one-character separator, dropping
// leading white space from every field; max > 0 limits the number of fields.
strings split(const std::string& text, const std::string& separator, int max);
std::string join(const strings& list, const std::string& separator);
// The same into joined, which is emptied first: a caller joining many lists
// keeps its room from one to the next.
void joinInto(const strings& list, const std::string& separator, std::string& joined);
std::string nstr(int32_t value);

// A null-terminated array of pointers to the list's own texts; the caller
// releases the array with delete[] and keeps the list alive meanwhile.
const char** csalloc(const strings& list);

// Locale-independent tests on plain ASCII; bytes 128-255 are never letters.
bool isalpha2(char c);
bool isspace2(char c);
char toupper2(char c);

// The "-H" option: accepted for compatibility, changes nothing.
void LoadHebrew();
