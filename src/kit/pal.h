// The screen layer: a 640 x 200 pixel palmtop screen drawn on a terminal.
// Positions are in pixels; a character cell stands for 8 x 8 pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// Screen set-up and release.
bool PalInit(int mode);     // true when a terminal could be opened
void PalDeInit(int mode);   // restores the terminal; harmless when not open
[[noreturn]] void FatalExit(const char* message, int status);

void GraphMode();
void WriteText(int x, int y, const char* text);
int GetKey();

// A box with buttons (null-terminated array of labels); returns the index of
// the button pressed. Esc and F9 press the last button. The focus starts on
// the first button, or with MB_FOCUS_LAST on the last, so that Enter alone
// cannot confirm something that cannot be taken back.
constexpr int MB_FOCUS_LAST = 0x01;
int MsgBox(const char* title, const char* text, int flags, const char* const* buttons);
// A titled message window; MsgWin(nullptr, nullptr) closes it.
void MsgWin(const char* title, const char* text);

// Progress meter. Off the screen it draws one line on standard error, and
// only when standard error is a terminal. An empty range gives no meter.
void OpenMeter(int style, int x, int y, int size, uint16_t from, uint16_t to, const char* label);
void UpdateMeter(uint16_t position);
void CloseMeter();

// Allocation for the kit's own objects and the texts it hands out.
void* PalMalloc(size_t size);
char* PalStrdup(const char* text);
void PalFree(void* block);
