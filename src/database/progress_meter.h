// The kit's meter takes 16-bit positions; a longer pass over a data file moves
// it in steps of several records so that it still runs from empty to full.
#pragma once

#include <cstdint>

inline int32_t meterStep(int32_t recordCount) { return recordCount / 65536 + 1; }
