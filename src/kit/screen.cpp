/*
 * Keeps the screen as two layers: 80 x 24 character cells and one byte per pixel of the 640 x 200
 * overlay. Every drawing call ends in Put, which clips to the screen and clears the pixels under
 * the cell it writes. Glyph decides, cell by cell, whether the character or a braille pattern of
 * the overlay is shown. Save and Restore copy a rectangle of both layers so a window can be put
 * back. RowText renders a row exactly as the terminal would.
 */
#include "kit/screen.h"

#include <algorithm>

#include "foundation/utf8.h"
#include "kit/codepage.h"

namespace kit {
namespace {

// Bits of a pixel byte; ink is only ever stored together with opaque.
constexpr uint8_t kOpaque = 1;
constexpr uint8_t kInk = 2;

struct Box {
  wchar_t h, v, tl, tr, bl, br;
};
constexpr Box kSingle{L'─', L'│', L'┌', L'┐', L'└', L'┘'};
constexpr Box kDouble{L'═', L'║', L'╔', L'╗', L'╚', L'╝'};

bool PixelInside(int x, int y) { return x >= 0 && x < kWidthPx && y >= 0 && y < kHeightPx; }

}  // namespace

// Cells start as blank plain characters and every pixel starts clear.
Screen::Screen() : cells_(kColumns * kRows), pixels_(kWidthPx * kHeightPx, 0) {}

void Screen::Put(int col, int row, wchar_t ch, uint8_t attr) {
  if (!Inside(col, row)) return;
  cells_[row * kColumns + col] = Cell{ch, attr};
  // On the palmtop text is painted into the same pixels as images, so what is
  // drawn later wins: a window opened over the hourglass hides it, and the
  // window's saved background brings it back when it closes.
  for (int y = FirstPixelLine(row); y < FirstPixelLine(row + 1); ++y)
    std::fill_n(pixels_.begin() + y * kWidthPx + col * 8, 8, uint8_t{0});
}

void Screen::PutText(int col, int row, std::string_view bytes, uint8_t attr, int maxCols) {
  // Each byte takes one cell, so maxCols limits bytes; a negative value means no limit.
  const size_t limit = maxCols < 0 ? bytes.size() : std::min(bytes.size(), static_cast<size_t>(maxCols));
  for (size_t i = 0; i < limit; ++i)
    Put(col + static_cast<int>(i), row, codepage::ToUnicode(static_cast<unsigned char>(bytes[i])), attr);
}

void Screen::PutUtf8(int col, int row, std::string_view utf8, uint8_t attr, int maxCols) {
  // A sequence that cannot be decoded costs one byte and shows as U+FFFD, so the loop always
  // advances.
  for (int i = 0; !utf8.empty() && (maxCols < 0 || i < maxCols); ++i) {
    const auto c = takeUtf8(utf8);
    if (!c) utf8.remove_prefix(1);
    Put(col + i, row, c ? static_cast<wchar_t>(*c) : L'\uFFFD', attr);
  }
}

// Counts cells exactly as PutUtf8 fills them: one per code point or per undecodable byte.
int Screen::Utf8Width(std::string_view utf8) {
  int width = 0;
  for (; !utf8.empty(); ++width)
    if (!takeUtf8(utf8)) utf8.remove_prefix(1);
  return width;
}

// right() and bottom() are inclusive, so a rect of 2 x 2 fills four cells.
void Screen::Fill(const Rect& r, wchar_t ch, uint8_t attr) {
  for (int row = r.row; row <= r.bottom(); ++row)
    for (int col = r.col; col <= r.right(); ++col) Put(col, row, ch, attr);
}

// Edges skip the corner cells, which are drawn last; parts off the screen are clipped by Put.
void Screen::Frame(const Rect& r, Line line, uint8_t attr) {
  const Box& b = line == Line::Double ? kDouble : kSingle;
  for (int col = r.col + 1; col < r.right(); ++col) {
    Put(col, r.row, b.h, attr);
    Put(col, r.bottom(), b.h, attr);
  }
  for (int row = r.row + 1; row < r.bottom(); ++row) {
    Put(r.col, row, b.v, attr);
    Put(r.right(), row, b.v, attr);
  }
  Put(r.col, r.row, b.tl, attr);
  Put(r.right(), r.row, b.tr, attr);
  Put(r.col, r.bottom(), b.bl, attr);
  Put(r.right(), r.bottom(), b.br, attr);
}

// Changes only the attribute; the character and the pixels stay.
void Screen::SetAttr(int col, int row, uint8_t attr) {
  if (Inside(col, row)) cells_[row * kColumns + col].attr = attr;
}

// Replacing the whole object also hides the cursor.
void Screen::Clear() { *this = Screen(); }

const Cell& Screen::At(int col, int row) const {
  // Reads outside the screen get a shared blank plain cell.
  static const Cell outside;
  return Inside(col, row) ? cells_[row * kColumns + col] : outside;
}

bool Screen::Opaque(int x, int y) const { return PixelInside(x, y) && (pixels_[y * kWidthPx + x] & kOpaque); }
bool Screen::Ink(int x, int y) const { return PixelInside(x, y) && (pixels_[y * kWidthPx + x] & kInk); }

void Screen::SetPixel(int x, int y, bool opaque, bool ink) {
  // Clearing a pixel drops its ink too, so SetPixel(x, y, false, true) stores 0.
  if (PixelInside(x, y)) pixels_[y * kWidthPx + x] = (opaque ? kOpaque : 0) | (opaque && ink ? kInk : 0);
}

Screen::Overlay Screen::TakeOverlay() {
  // The screen keeps an all-clear overlay of the same size; PutOverlay ignores a vector of any
  // other size.
  Overlay taken(pixels_.size(), 0);
  taken.swap(pixels_);
  return taken;
}

void Screen::PutOverlay(Overlay overlay) {
  if (overlay.size() == pixels_.size()) pixels_ = std::move(overlay);
}

// Any opaque pixel, light or dark, in the cell's 8-pixel column and its pixel lines makes the cell
// show braille.
bool Screen::CoveredByOverlay(int col, int row) const {
  for (int y = FirstPixelLine(row); y < FirstPixelLine(row + 1); ++y)
    for (int x = col * 8; x < col * 8 + 8; ++x)
      if (Opaque(x, y)) return true;
  return false;
}

wchar_t Screen::Glyph(int col, int row) const {
  if (!CoveredByOverlay(col, row)) return At(col, row).ch;
  // Braille dots: two columns of four, each dot standing for a 4-pixel-wide
  // band of the cell's pixel lines.
  static constexpr uint8_t kDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const int top = FirstPixelLine(row), height = FirstPixelLine(row + 1) - top;
  unsigned dots = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = col * 8; x < col * 8 + 8; ++x)
      if (Ink(x, y)) dots |= kDot[(y - top) * 4 / height][(x - col * 8) / 4];
  return static_cast<wchar_t>(0x2800 + dots);
}

// Cells and pixels are stored row by row; positions off the screen are stored as blank cells and
// clear pixels, so the vectors always cover the whole rect.
Screen::Saved Screen::Save(const Rect& r) const {
  Saved saved{r, {}, {}};
  for (int row = r.row; row <= r.bottom(); ++row)
    for (int col = r.col; col <= r.right(); ++col) saved.cells.push_back(At(col, row));
  for (int y = FirstPixelLine(r.row); y < FirstPixelLine(r.bottom() + 1); ++y)
    for (int x = r.col * 8; x < (r.right() + 1) * 8; ++x)
      saved.pixels.push_back(PixelInside(x, y) ? pixels_[y * kWidthPx + x] : 0);
  return saved;
}

// Restore walks the rect in Save's order and advances the index even for clipped positions, so it
// expects a Saved made by Save.
void Screen::Restore(const Saved& saved) {
  const Rect& r = saved.rect;
  size_t i = 0;
  for (int row = r.row; row <= r.bottom(); ++row)
    for (int col = r.col; col <= r.right(); ++col, ++i)
      if (Inside(col, row)) cells_[row * kColumns + col] = saved.cells[i];
  i = 0;
  for (int y = FirstPixelLine(r.row); y < FirstPixelLine(r.bottom() + 1); ++y)
    for (int x = r.col * 8; x < (r.right() + 1) * 8; ++x, ++i)
      if (PixelInside(x, y)) pixels_[y * kWidthPx + x] = saved.pixels[i];
}

std::string Screen::RowText(int row) const {
  std::string text;
  for (int col = 0; col < kColumns; ++col) appendUtf8(text, static_cast<char32_t>(Glyph(col, row)));
  return text;
}

// Example: CellsOf(0, 0, 15, 9) starts at column 0, row 0 and covers 2 columns (ColumnOf(15) is 1)
// and 2 rows (RowOf(9) is 1).
Rect CellsOf(int x1, int y1, int x2, int y2) {
  const int col = ColumnOf(x1), row = RowOf(y1);
  return Rect{col, row, ColumnOf(x2) - col + 1, RowOf(y2) - row + 1};
}

}  // namespace kit
