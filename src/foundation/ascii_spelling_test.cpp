/*
 * Checks asciiSpelling against pairs of UTF-8 input and expected ASCII covering accents,
 * ligatures, ß, Cyrillic, Greek, Polish and the empty text.
 */
#include "foundation/ascii_spelling.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiSpelling, EveryScriptIsSpeltInAscii) {
    const std::pair<std::string, std::string> cases[] = {
        {"friend", "friend"}, {"été", "ete"},       {"Häuser", "Hauser"}, {"cœur", "coeur"},
        {"ß", "ss"},          {"собака", "sobaka"}, {"σκύλος", "skylos"}, {"książka", "ksiazka"},
        {"", ""},
    };
    for (const auto& [utf8, ascii] : cases) EXPECT_EQ(asciiSpelling(utf8), ascii) << utf8;
}

}  // namespace
