// Text in the data files' charset: printable ASCII, letters the charset
// holds and what it lacks, wherever they stand in a text, come out as one
// character at a time would write them.
#include "import/tallying_encoder.h"

#include <gtest/gtest.h>

namespace {

TEST(TallyingEncoder, WritesEveryCharacterWhereverItStands) {
    TallyingEncoder encoder(PairCharsets::choose("eng", "fra"));
    const std::string ascii = "the quick brown fox jumps";
    struct Case {
        std::string text, bytes;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"fox", "fox"},
        {ascii, ascii},
        {"caf\u00e9", "caf\xe9"},
        {"abcdefg\u00e9hijklmnop", "abcdefg\xe9hijklmnop"},
        {"abcdefgh\u00e9ijklmnop", "abcdefgh\xe9ijklmnop"},
        {"\u00e9" + ascii, "\xe9" + ascii},
        {ascii + "\u00e9", ascii + "\xe9"},
        // Letters beyond ASCII close together, some astride eight-byte windows.
        {"\u00e9t\u00e9 \u00e0 l'\u00e9cole du pr\u00e9sident \u00e0\u00e9\u00e0\u00e9",
         "\xe9t\xe9 \xe0 l'\xe9" "cole du pr\xe9sident \xe0\xe9\xe0\xe9"},
        // Spelt otherwise: œ is not in the charset.
        {"abcdefg\u0153uvre and more", "abcdefgoeuvre and more"},
        // Blanks the encoder tidies: a tab, a no-break space.
        {"abcdefgh\tijklmnop", "abcdefgh ijklmnop"},
        {"abcdefg\u00a0\u00a0hijklmnop", "abcdefg hijklmnop"},
        {"abcdefghijklmno~", "abcdefghijklmno~"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encoder.encode(c.text), c.bytes) << c.text;
        std::string reused = "left from before, longer than any";
        encoder.encode(c.text, reused);
        EXPECT_EQ(reused, c.bytes) << c.text;
    }
    EXPECT_EQ(encoder.tally().at(U'\u0153').count, 2);
}

}  // namespace
