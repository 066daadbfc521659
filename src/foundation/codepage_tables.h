// The single-byte pages opened without iconv: the pages the dictionaries are
// shown in and written in. Opening a page through iconv loads one of its
// modules, which takes longer than a whole look-up; choosing a pair's charset
// tries a dozen pages.
#pragma once

#include <string>
#include <vector>

// The characters of bytes 128-255 of the page (any case of its name), or null
// when it is not built in.
const char32_t* builtInUpperHalf(const std::string& iconvName);

// Every name built in.
std::vector<std::string> builtInCodePages();
