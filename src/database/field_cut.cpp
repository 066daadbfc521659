/*
 * Cuts text the way a stored field keeps it: at most width bytes, with white space dropped at the
 * end; shorter text is taken whole.
 */
#include "database/field_cut.h"

#include "database/file.h"
#include "foundation/str.h"

std::string cutToField(std::string_view text, int32_t width) {
    std::string cut(text.substr(0, static_cast<size_t>(width)));
    while (!cut.empty() && isspace2(cut.back())) cut.pop_back();
    return cut;
}

std::string cutToSourceField(std::string_view word) { return cutToField(word, kSourceWidth); }
