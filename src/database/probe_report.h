// The probe's findings as a dictionary maker reads them on standard error.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "database/collation_inference.h"

// The word of a record, as it is to be shown.
using WordOf = std::function<std::string(int32_t record)>;

// One conflict in a few lines naming the records involved.
std::string describeConflict(const Conflict& conflict, const WordOf& wordOf,
                             const std::array<unsigned char, 256>& display);

// One "before after" line per constraint, the format tsort reads: printable
// ASCII characters stand for themselves, every other byte is written \xHH.
std::string constraintLines(const std::vector<Constraint>& constraints);

// A character for a message: itself when printable ASCII, else \xHH.
std::string token(unsigned char byte);
