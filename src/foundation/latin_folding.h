// The folding of Latin letters and punctuation onto ASCII that
// transliterate() applies, built in for the blocks most text needs it for
// and for the scripts it leaves alone: ICU's transliterator takes longer to
// start than a whole small import or look-up, and is loaded only for a
// character outside these blocks.
#pragma once

#include <optional>
#include <string_view>

// Whether c is in the blocks built in.
bool foldingBuiltIn(char32_t c);

// The spelling the folding gives c; empty when it leaves c alone;
// nullopt when c is not in the blocks built in.
std::optional<std::u32string_view> builtInFolding(char32_t c);
