// Key codes as GetKey and HandleDialog report them: a character key is its
// display byte (1..255); any other key carries the PC keyboard's scan code in
// the high byte and 0 in the low byte.
#pragma once

namespace key {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Esc = 27;
constexpr int Space = 32;

constexpr int ShiftTab = 0x0F00;
constexpr int F1 = 0x3B00;
constexpr int F2 = 0x3C00;
constexpr int F3 = 0x3D00;
constexpr int F4 = 0x3E00;
constexpr int F5 = 0x3F00;
constexpr int F6 = 0x4000;
constexpr int F7 = 0x4100;
constexpr int F8 = 0x4200;
constexpr int F9 = 0x4300;
constexpr int F10 = 0x4400;
constexpr int Home = 0x4700;
constexpr int Up = 0x4800;
constexpr int PgUp = 0x4900;
constexpr int Left = 0x4B00;
constexpr int Right = 0x4D00;
constexpr int End = 0x4F00;
constexpr int Down = 0x5000;
constexpr int PgDn = 0x5100;
constexpr int Delete = 0x5300;

// Function key n (1..10).
constexpr int Function(int n) { return F1 + ((n - 1) << 8); }

// Alt with a letter: the letter key's scan code, or 0 for a non-letter.
int AltLetter(char letter);
// The letter of an Alt+letter key code (lower case), or 0.
char LetterOfAlt(int code);

// True for a key that carries a character (a display byte).
constexpr bool IsCharacter(int code) { return code > 0 && code < 0x100; }

// What a display reports for a typed character: the character itself, which
// ReadKey turns into its display byte, the display bytes of its spelling
// when the code page lacks it, or Refused.
constexpr int kTypedFlag = 0x1000000;
constexpr int Typed(char32_t c) { return kTypedFlag | static_cast<int>(c); }
constexpr bool IsTyped(int code) { return (code & kTypedFlag) != 0; }
constexpr char32_t TypedCharacter(int code) { return static_cast<char32_t>(code & ~kTypedFlag); }

// A typed character that the code page cannot show in any spelling;
// RefusalMessage says which.
constexpr int Refused = 0xFF00;

}  // namespace key
