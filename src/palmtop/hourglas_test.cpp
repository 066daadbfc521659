/*
 * Tests the hourglass on the palmtop screen. Switching it on must change the screen and draw dark
 * pixels, and switching it off must put back every pixel it covered, checked both through the
 * screen's text rendering and through a raw image of the whole 640 by 200 screen. A second test
 * checks the size fields and row padding of the hourglass glyph and its mask, and that the mask
 * covers the glyph.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/image.h"
#include "kit/pal.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

namespace kt = kit::testing;

// Whether the text holds a braille pattern with at least one dot (U+2801 to
// U+28FF, which is how the screen shows dark pixels).
bool HasDarkPixels(const std::string& text) {
  // The bound keeps the three-byte read inside the text and is false at once for texts shorter
  // than three bytes.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]), b1 = static_cast<unsigned char>(text[i + 1]),
               b2 = static_cast<unsigned char>(text[i + 2]);
    // In UTF-8, U+2800 to U+28FF start E2 A0 to E2 A3; E2 A0 80 is U+2800, the pattern with no
    // dots, so it is excluded.
    if (b0 == 0xE2 && b1 >= 0xA0 && b1 <= 0xA3 && !(b1 == 0xA0 && b2 == 0x80)) return true;
  }
  return false;
}

TEST(HourGlass, ShowsAndThenRestoresExactlyWhatItCovered) {
  kt::StartScreen();
  WriteText(240, 72, "text under the hourglass");
  // A patterned image beside the text gives the restore check mixed pixels to compare, not only
  // blank screen.
  uint8_t dots[ImageSize(16, 8)] = {1, 0, 1, 0, 16, 0, 8, 0, 0xF0, 0x0F, 0x81, 0x18, 0xAA, 0x55, 0xFF, 0xFF,
                                    0x0F, 0xF0, 0x18, 0x81, 0x55, 0xAA, 0x00, 0x00};
  PutImg(290, 70, PUT_REPLACE, dots);
  const std::string before = kt::ScreenText();
  uint8_t saved[ImageSize(640, 200)];
  // A raw copy of the whole screen, 0,0 to 639,199 inclusive, compared byte for byte afterwards as
  // a check independent of the text rendering.
  GetImg(0, 0, 639, 199, saved);

  HourGlassOn();
  const std::string during = kt::ScreenText();
  EXPECT_NE(during, before);
  EXPECT_TRUE(HasDarkPixels(during)) << during;
  HourGlassOff();

  EXPECT_EQ(kt::ScreenText(), before);
  uint8_t after[ImageSize(640, 200)];
  GetImg(0, 0, 639, 199, after);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(after), sizeof after),
            std::string(reinterpret_cast<char*>(saved), sizeof saved));
  kt::StopScreen();
}

TEST(HourGlass, ImagesAreTwentyFiveByTwentyEightWithClearPadding) {
  for (const uint8_t* image : {HOURGLASS, HOURGLASSMASK}) {
    // Width and height are read as little-endian 16-bit values from bytes 4 to 7.
    EXPECT_EQ(image[4] | image[5] << 8, 25);
    EXPECT_EQ(image[6] | image[7] << 8, 28);
    // Rows start at byte 8 and take four bytes each, so 28 rows end at byte 120; a row of 25
    // pixels fills 3 bytes and the top bit of the fourth, leaving the low seven bits as padding
    // that must be clear.
    for (int row = 0; row < 28; ++row) EXPECT_EQ(image[8 + row * 4 + 3] & 0x7F, 0) << row;
  }
  // The silhouette covers every dark pixel of the glyph.
  for (int i = 8; i < 120; ++i) EXPECT_EQ(HOURGLASS[i] & ~HOURGLASSMASK[i], 0) << i;
}

}  // namespace
