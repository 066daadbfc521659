#include "dictwrite/continuation.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* translation;
    size_t width;
    std::vector<std::string> parts;
    long itemsCut;
};

TEST(ContinueTranslation, SplitsBetweenItemsAndCutsAnItemLongerThanAFieldAtAWord) {
    const Case cases[] = {
        // Fits: kept as it is, odd spacing included.
        {"chat,  chatte", 20, {"chat,  chatte"}, 0},
        {"aaaaaaaaaaaaaaaaaaaa", 20, {"aaaaaaaaaaaaaaaaaaaa"}, 0},
        // Items stay whole and fill each part as far as they fit.
        {"one, two, three, four, five, six", 20, {"one, two, three", "four, five, six"}, 0},
        {"  one ,, two  , , three four five six", 20, {"one, two", "three four five six"}, 0},
        // An item too long for a field on its own loses its last words.
        {"a very long item that goes on, x", 20, {"a very long item, x"}, 1},
        {"aaaa bbbb cccc dddd eeee ffff", 19, {"aaaa bbbb cccc dddd"}, 1},
        // A single word longer than the field is cut where the field ends.
        {"abcdefghijklmnopqrstuvwxyz, b", 20, {"abcdefghijklmnopqrst", "b"}, 1},
        {",,,,,,,,,,,,,,,,,,,,,,,,", 20, {""}, 0},
        // A cut leaves no bracket open: it goes before the bracket...
        {"einantis pareigas (kitoje įstaigoje ir pan.), x", 30, {"einantis pareigas, x"}, 1},
        {"abreagieren [psych.] [einen belastenden Vorgang]", 40, {"abreagieren [psych.]"}, 1},
        // An item whose own brackets do not pair up is only cut after a word.
        {"(zool.)) Limosa familyasından çulluğa", 20, {"(zool.)) Limosa"}, 1},
        // ... or, when labels open the item, keeps its words without them ...
        {"[Tournure; tenue pleine d'aisance] serbestlik", 30, {"serbestlik"}, 1},
        {"[a] [b c d e f] one two three four", 12, {"one two"}, 1},
        {"[1. nazaten van slaven...)] creool", 20, {"creool"}, 1},
        // ... or closes an item all in brackets.
        {"(om person; generellt och i synnerhet)", 20, {"(om person;)"}, 1},
    };
    for (const Case& c : cases) {
        const ContinuedTranslation continued = continueTranslation(c.translation, c.width);
        EXPECT_EQ(continued.parts, c.parts) << c.translation;
        EXPECT_EQ(continued.itemsCut, c.itemsCut) << c.translation;
    }
}

TEST(ContinueTranslation, FillsRecordFieldsWithEveryItemInOrder) {
    const std::string translation =
        "to take, to seize, to grab, to catch, to capture, to get hold of, to grasp, to "
        "clutch, to snatch, to take hold of";
    const ContinuedTranslation continued = continueTranslation(translation);
    std::string joined;
    for (const std::string& part : continued.parts) {
        EXPECT_LE(part.size(), static_cast<size_t>(kTargetWidth)) << part;
        joined += (joined.empty() ? "" : ", ") + part;
    }
    EXPECT_EQ(joined, translation);
    EXPECT_EQ(continued.parts.size(), 3u);
    EXPECT_EQ(continued.itemsCut, 0);
}

}  // namespace
