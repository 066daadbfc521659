/*
 * Checks that a UTF-8 locale leaves text untouched and that the C locale gets iconv's spellings,
 * with "?" for a letter it cannot spell, then leaves the locale at C.
 */
#include "builder/terminal_text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(InTerminalEncoding, KeepsUtf8AndSpellsForOtherTerminals) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(inTerminalEncoding("Schlüssel дом"), "Schlüssel дом");
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    EXPECT_EQ(inTerminalEncoding("«Schlüssel» дом"), "<<Schl?ssel>> dom");
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
