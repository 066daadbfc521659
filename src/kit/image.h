// Pixel images on the screen's overlay.
//
// Image format: an 8-byte header of four 16-bit little-endian words (1, 1,
// width, height), then the rows top first, (width + 7) / 8 bytes each; the
// most significant bit of a row's first byte is its leftmost pixel and a set
// bit is a dark pixel.
//
// Overlay pixels are clear (the text under them shows) or opaque, dark or
// light. Reading an image gives the dark pixels; putting one back with
// PUT_REPLACE clears what is light in it, so what GetImg took from a screen
// comes back exactly.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int PUT_REPLACE = 0;  // set bits dark, clear bits clear
constexpr int PUT_XOR = 3;      // set bits flip between dark and light
constexpr int PUT_MASK = 5;     // set bits become opaque and light

// Bytes an image of the given size takes.
constexpr size_t ImageSize(int width, int height) {
  return 8 + static_cast<size_t>((width + 7) / 8) * static_cast<size_t>(height);
}

// Copies the area with the given corners (included) into the buffer, which
// must hold ImageSize of the area.
void GetImg(int x1, int y1, int x2, int y2, void* buffer);
// Combines the image with the screen at (x, y) under the rule; other rules
// draw nothing. The terminal shows it with the next presentation
// (kit/display.h).
void PutImg(int x, int y, int rule, const void* image);
