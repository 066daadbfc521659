/*
 * Tests for the in-memory screen and the code page: the mapping from pixel lines to rows, display
 * bytes shown through the code page, saving and restoring cells with their pixels, braille for
 * cells under the overlay, text hiding the overlay until the saved area returns, and clipping at
 * the edges.
 */
#include "kit/screen.h"

#include <gtest/gtest.h>

#include "kit/codepage.h"

namespace {

using kit::Screen;

TEST(ScreenMapping, EveryPixelLineBelongsToExactlyOneRow) {
  EXPECT_EQ(kit::RowOf(0), 0);
  EXPECT_EQ(kit::RowOf(199), kit::kRows - 1);
  EXPECT_EQ(kit::ColumnOf(639), kit::kColumns - 1);
  // Each pixel line must fall inside the band of lines that its row claims.
  for (int y = 0; y < kit::kHeightPx; ++y) {
    const int row = kit::RowOf(y);
    EXPECT_LE(kit::FirstPixelLine(row), y);
    EXPECT_LT(y, kit::FirstPixelLine(row + 1));
  }
  EXPECT_EQ(kit::FirstPixelLine(kit::kRows), kit::kHeightPx);
}

TEST(Screen, ShowsDisplayBytesThroughTheCodePage) {
  Screen screen;
  screen.PutText(0, 0, "caf\x82 \xC9\xCD\xBB");
  // The 15 bytes are c, a, f, two for é, a blank and three bytes for each box character.
  EXPECT_EQ(screen.RowText(0).substr(0, 15), "café ╔═╗");
}

TEST(CodePage, MapsBothWaysAndCanBeChanged) {
  EXPECT_EQ(codepage::ToUnicode(0x82), L'é');
  EXPECT_EQ(codepage::FromUnicode(L'é'), 0x82);
  // Characters outside the page map to 0.
  EXPECT_EQ(codepage::FromUnicode(L'€'), 0);  // not in code page 850
  EXPECT_EQ(codepage::FromUnicode(L'\t'), 0);
  // Every byte from 0x20 up, except 0x7F, must survive the round trip.
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (byte == 0x7F) continue;
    EXPECT_EQ(codepage::FromUnicode(codepage::ToUnicode(byte)), byte) << byte;
  }
  // A failed Select leaves the current page, so 0x9E still gives ×.
  EXPECT_FALSE(codepage::Select("NO-SUCH-PAGE"));
  EXPECT_EQ(codepage::ToUnicode(0x9E), L'×');
  ASSERT_TRUE(codepage::Select("CP437"));
  EXPECT_EQ(codepage::ToUnicode(0x9E), L'₧');
  // Goes back to CP850 so later tests see the usual page.
  ASSERT_TRUE(codepage::Select("CP850"));
}

TEST(Screen, RestoresCellsAndPixelsItSaved) {
  Screen screen;
  screen.PutText(2, 3, "kept text", kit::kBold);
  screen.SetPixel(20, 30, true, true);
  screen.SetPixel(21, 30, true, false);
  const Screen original = screen;
  const kit::Rect area{1, 2, 20, 4};
  const Screen::Saved saved = screen.Save(area);
  screen.Fill(area, L'x', kit::kReverse);
  for (int x = 8; x < 168; ++x) screen.SetPixel(x, 25, true, x % 2);  // inside the area
  EXPECT_FALSE(screen == original);
  screen.Restore(saved);
  EXPECT_TRUE(screen == original);
}

TEST(Screen, CellsUnderThePixelOverlayShowBraille) {
  Screen screen;
  screen.Put(0, 0, L'A');
  EXPECT_EQ(screen.Glyph(0, 0), L'A');
  screen.SetPixel(0, 0, true, false);  // light: covers the text, no dot
  EXPECT_EQ(screen.Glyph(0, 0), 0x2800);
  screen.SetPixel(7, 7, true, true);  // bottom right of the cell
  EXPECT_EQ(screen.Glyph(0, 0), 0x2800 + 0x80);
  screen.SetPixel(0, 0, false, true);  // clear again: no ink without opacity
  EXPECT_FALSE(screen.Ink(0, 0));
}

TEST(Screen, TextDrawnLaterHidesTheOverlayUntilTheSavedAreaComesBack) {
  Screen screen;
  for (int x = 0; x < 24; ++x) screen.SetPixel(x, 2, true, true);
  const Screen withImage = screen;
  const kit::Rect window{1, 0, 4, 2};
  const Screen::Saved saved = screen.Save(window);
  screen.Fill(window, L'w');
  EXPECT_EQ(screen.Glyph(1, 0), L'w');
  EXPECT_EQ(screen.Glyph(2, 0), L'w');
  EXPECT_NE(screen.Glyph(0, 0), L' ');  // outside the window the image stays
  screen.Restore(saved);
  EXPECT_TRUE(screen == withImage);
}

TEST(Screen, ClipsDrawingAtTheEdges) {
  Screen screen;
  // Only "a" and "b" fit in columns 78 and 79.
  screen.PutText(78, 0, "abcdef");
  // The frame spans cells -2 to 2, so only the bottom-right corner and parts of two edges land on
  // the screen.
  screen.Frame(kit::Rect{-2, -2, 5, 5}, kit::Line::Double);
  EXPECT_EQ(screen.At(79, 0).ch, L'b');
  EXPECT_EQ(screen.At(2, 2).ch, L'╝');
}

}  // namespace
