/*
 * Tests that every UTF-8 length round-trips and that broken sequences are refused without
 * consuming a byte.
 */
#include "foundation/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, EncodesAndDecodesEveryLength) {
  for (const char32_t c : {U'a', U'é', U'ж', U'€', U'\U0001F600'}) {
    const std::string text = utf8(c) + "x";
    std::string_view rest = text;
    EXPECT_EQ(takeUtf8(rest), c);
    EXPECT_EQ(rest, "x");
  }
}

TEST(Utf8, RefusesBrokenSequencesAndLeavesThemInPlace) {
  // Empty text, a lone continuation byte, truncated or interrupted sequences, an overlong form and
  // a lead past 0xF4.
  for (const std::string_view broken : {"", "\x80", "\xC3", "\xC3(", "\xC0\xAF", "\xE2\x82", "\xF8\x88\x80\x80"}) {
    std::string_view rest = broken;
    EXPECT_EQ(takeUtf8(rest), std::nullopt) << broken;
    EXPECT_EQ(rest, broken);
  }
}

}  // namespace
