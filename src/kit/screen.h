// The in-memory screen the kit draws on: 80 x 24 character cells standing for
// the palmtop's 640 x 200 pixels, with a one-bit pixel overlay on top.
//
// Mapping: a column is 8 pixels wide (x / 8); a row is 200 / 24 pixels high
// (y * 24 / 200), so the whole 200-pixel height fits a 24-line terminal and
// the bottom row holds the function-key bar. Every position is snapped to the
// cell that contains it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

constexpr int kWidthPx = 640;
constexpr int kHeightPx = 200;
constexpr int kColumns = 80;
constexpr int kRows = 24;
constexpr int kBarRow = kRows - 1;

constexpr int ColumnOf(int x) { return x / 8; }
constexpr int RowOf(int y) { return y * kRows / kHeightPx; }
// The first pixel line that belongs to a row (rows past the end give kHeightPx).
constexpr int FirstPixelLine(int row) { return (row * kHeightPx + kRows - 1) / kRows; }

// Cell attributes; monochrome, so legibility never depends on colour.
enum Attr : uint8_t { kPlain = 0, kBold = 1, kReverse = 2, kUnderline = 4 };

struct Cell {
  wchar_t ch = L' ';
  uint8_t attr = kPlain;
  bool operator==(const Cell&) const = default;
};

// A rectangle of cells.
struct Rect {
  int col = 0, row = 0, cols = 0, rows = 0;
  int right() const { return col + cols - 1; }
  int bottom() const { return row + rows - 1; }
};

enum class Line { Single, Double };

class Screen {
 public:
  Screen();

  // Drawing; anything outside the screen is clipped.
  void Put(int col, int row, wchar_t ch, uint8_t attr = kPlain);
  // Display bytes through the code page; at most maxCols cells (-1: no limit).
  void PutText(int col, int row, std::string_view bytes, uint8_t attr = kPlain, int maxCols = -1);
  // Unicode text in UTF-8, for texts that are not display bytes (broken
  // sequences show as U+FFFD); at most maxCols cells (-1: no limit).
  void PutUtf8(int col, int row, std::string_view utf8, uint8_t attr = kPlain, int maxCols = -1);
  static int Utf8Width(std::string_view utf8);
  void Fill(const Rect& r, wchar_t ch = L' ', uint8_t attr = kPlain);
  void Frame(const Rect& r, Line line, uint8_t attr = kPlain);
  void SetAttr(int col, int row, uint8_t attr);
  void Clear();

  const Cell& At(int col, int row) const;

  // The pixel overlay. A pixel is clear (the text shows through), or opaque
  // and either dark (ink) or light.
  bool Opaque(int x, int y) const;
  bool Ink(int x, int y) const;
  void SetPixel(int x, int y, bool opaque, bool ink);
  // The whole overlay, set aside (and cleared) while a message box is open.
  using Overlay = std::vector<uint8_t>;
  Overlay TakeOverlay();
  void PutOverlay(Overlay overlay);

  // What the cell shows: its character, or when the overlay covers part of it
  // a braille pattern of its dark pixels.
  wchar_t Glyph(int col, int row) const;
  bool CoveredByOverlay(int col, int row) const;

  // The text cursor (shown while an edit field has the focus).
  void SetCursor(int col, int row) { cursorCol_ = col, cursorRow_ = row; }
  void HideCursor() { cursorCol_ = cursorRow_ = -1; }
  int CursorCol() const { return cursorCol_; }
  int CursorRow() const { return cursorRow_; }

  // What lies under a window, cells and overlay pixels, to put back later.
  struct Saved {
    Rect rect;
    std::vector<Cell> cells;
    std::vector<uint8_t> pixels;
  };
  Saved Save(const Rect& r) const;
  void Restore(const Saved& saved);

  // One row as UTF-8 text, as it would appear on the terminal.
  std::string RowText(int row) const;

  bool operator==(const Screen&) const = default;

 private:
  static bool Inside(int col, int row) { return col >= 0 && col < kColumns && row >= 0 && row < kRows; }
  std::vector<Cell> cells_;
  std::vector<uint8_t> pixels_;  // bit 0 opaque, bit 1 ink
  int cursorCol_ = -1, cursorRow_ = -1;
};

// The cells a pixel rectangle (corners included) occupies.
Rect CellsOf(int x1, int y1, int x2, int y2);

}  // namespace kit
