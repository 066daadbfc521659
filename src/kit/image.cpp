/*
 * Converts between the screen overlay's pixels and the 1-bit image format of image.h. GetImg
 * writes the four header words and packs the dark pixels into rows of bits, most significant bit
 * first. PutImg reads the width and height back from the header and applies one of three rules to
 * each pixel.
 */
#include "kit/image.h"

#include "kit/display.h"
#include "kit/screen.h"

namespace {

// Reads the little-endian 16-bit word at the given word index, e.g. index 2 is bytes 4 and 5.
int Word(const uint8_t* image, int index) { return image[2 * index] | image[2 * index + 1] << 8; }

void SetWord(uint8_t* image, int index, int value) {
  image[2 * index] = static_cast<uint8_t>(value & 0xFF);
  image[2 * index + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
}

}  // namespace

void GetImg(int x1, int y1, int x2, int y2, void* buffer) {
  auto* image = static_cast<uint8_t*>(buffer);
  // A width of 9 gives a stride of 2 bytes; the 7 bits past the width stay zero.
  const int width = x2 - x1 + 1, height = y2 - y1 + 1, stride = (width + 7) / 8;
  SetWord(image, 0, 1);
  SetWord(image, 1, 1);
  SetWord(image, 2, width);
  SetWord(image, 3, height);
  const kit::Screen& screen = kit::TheScreen();
  uint8_t* rows = image + 8;
  for (int y = 0; y < height; ++y)
    for (int byte = 0; byte < stride; ++byte) {
      uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = byte * 8 + bit;
        // 0x80 >> bit places x 0 in the byte's top bit and x 7 in its lowest bit.
        if (x < width && screen.Ink(x1 + x, y1 + y)) bits |= 0x80 >> bit;
      }
      rows[y * stride + byte] = bits;
    }
}

void PutImg(int x0, int y0, int rule, const void* buffer) {
  // An unknown rule returns before anything is drawn.
  if (rule != PUT_REPLACE && rule != PUT_XOR && rule != PUT_MASK) return;
  const auto* image = static_cast<const uint8_t*>(buffer);
  const int width = Word(image, 2), height = Word(image, 3), stride = (width + 7) / 8;
  kit::Screen& screen = kit::TheScreen();
  const uint8_t* rows = image + 8;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Under XOR and MASK, clear bits leave the screen as it was; only REPLACE writes every
      // pixel.
      const bool set = rows[y * stride + x / 8] & (0x80 >> (x % 8));
      const int px = x0 + x, py = y0 + y;
      switch (rule) {
        case PUT_REPLACE: screen.SetPixel(px, py, set, set); break;
        case PUT_XOR:
          // Flips dark and light, and makes the pixel opaque in either case.
          if (set) screen.SetPixel(px, py, true, !screen.Ink(px, py));
          break;
        case PUT_MASK:
          if (set) screen.SetPixel(px, py, true, false);
          break;
      }
    }
}
