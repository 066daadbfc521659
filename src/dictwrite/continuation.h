// A translation too long for its record's field continues in further records
// of the same word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "database/file.h"

struct ContinuedTranslation {
    std::vector<std::string> parts;  // the texts of the records, in order
    long itemsCut = 0;               // items longer than a whole field, cut
};

// A translation that fits width bytes is its own single part, unchanged.
// A longer one is split between its items (the texts a comma separates,
// shown as separate translations), as many items to a part as fit, joined by
// ", "; an item longer than width on its own is cut after its last word that
// fits (or at width, when its first word alone is longer) and counted. A cut
// never leaves a bracket open: it goes before the bracket, or drops the
// bracketed labels that open the item, or closes an item all in brackets.
ContinuedTranslation continueTranslation(std::string_view translation,
                                         size_t width = kTargetWidth);
