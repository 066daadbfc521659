/*
 * Glue between the program and the kit's screen: set-up and release, text output, key reading and
 * allocation. While a screen is open, calls go to it; otherwise input falls back to standard input
 * and errors go to standard error. Allocation failure ends the program instead of returning null.
 */
#include "kit/pal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/display.h"
#include "kit/keys.h"

bool PalInit(int /*mode*/) {
  // A second call leaves the open screen as it is.
  if (kit::ScreenOpen()) return true;
  std::unique_ptr<kit::Display> display = kit::MakeDisplay();
  if (!display) return false;
  kit::OpenScreen(std::move(display));
  kit::Present();
  return true;
}

void PalDeInit(int /*mode*/) { kit::CloseScreen(); }

void FatalExit(const char* message, int status) {
  PalDeInit(1);
  std::fprintf(stderr, "Fatal error: %s\n", message);
  std::exit(status);
}

void GraphMode() { kit::Present(); }

void WriteText(int x, int y, const char* text) {
  if (!kit::ScreenOpen()) return;
  kit::TheScreen().PutText(kit::ColumnOf(x), kit::RowOf(y), text);
  kit::Present();
}

int GetKey() {
  if (kit::ScreenOpen()) return kit::ReadKey();
  // Off the screen keys come from standard input, one byte each.
  const int byte = std::getchar();
  // End of input reads as Esc and a newline as Enter, so key loops can end without a terminal.
  return byte == EOF ? key::Esc : byte == '\n' ? key::Enter : byte;
}

void* PalMalloc(size_t size) {
  // A zero-size request still asks for one byte, and running out of memory exits with status 255,
  // so callers never get null.
  void* block = std::malloc(size ? size : 1);
  if (!block) FatalExit("Out of memory", 255);
  return block;
}

char* PalStrdup(const char* text) {
  const size_t size = std::strlen(text) + 1;
  return static_cast<char*>(std::memcpy(PalMalloc(size), text, size));
}

void PalFree(void* block) { std::free(block); }
