// Writes a probed collation as the three charset strings of a configuration
// section.
#pragma once

#include <array>
#include <string>

#include "database/charset.h"
#include "database/collation_inference.h"

// input: the skipped bytes first, then every group in order; output: the
// display form of each input byte; sort: "?" for a skipped byte, else a key
// shared by the whole group (its plain small letter where it has one).
CharsetStrings probedCharset(const Collation& collation, const std::array<unsigned char, 256>& display);

// The body of a charset section: the "input=", "output=" and "sort=" lines.
std::string sectionBody(const CharsetStrings& charset);
