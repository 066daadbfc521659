/*
 * Tests that C0 controls, DEL and UTF-8 encoded C1 controls are escaped as \xHH while other bytes
 * pass unchanged.
 */
#include "foundation/visible_text.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleText, ControlCharactersAreShownEscapedAndAllElseKept) {
    // The last two cases stay as they are: only 0xC2 followed by 0x80 to 0x9F is a C1 control, not
    // C2 A0 or a final C2.
    const struct {
        std::string text, shown;
    } cases[] = {
        {"chat", "chat"},
        {"\x1B[2Jcleared\a", "\\x1B[2Jcleared\\x07"},
        {std::string("a\0b\tc\nd\x7F", 8), "a\\x00b\\x09c\\x0Ad\\x7F"},
        {"\xC2\x9B" "31m", "\\xC2\\x9B31m"},                 // CSI as UTF-8
        {"c\xC5\x93ur \xC2\xA0\xC3\xA9t\xC3\xA9", "c\xC5\x93ur \xC2\xA0\xC3\xA9t\xC3\xA9"},
        {"caf\xE9 \xC2", "caf\xE9 \xC2"},                   // Latin-1, a lone lead byte
    };
    for (const auto& c : cases) EXPECT_EQ(visibleText(c.text), c.shown) << c.shown;
}

}  // namespace
