// The answers of --prefix and --match: the headwords found, each as a word
// found with its translations.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "database/file.h"
#include "lookup/answer.h"

enum class Listing { Prefix, Pattern };

// The headwords of the database beginning with, or matching, the typed text,
// at most limit. None found gives one answer for the text, not found; text
// that cannot be typed in the dictionary gives one with its error.
std::vector<Answer> listHeadwords(file& database, const std::string& typed, Listing listing,
                                  size_t limit, const Encodings& encodings);
