/*
 * Maps Alt+letter key codes to and from PC scan codes through the three letter rows of the
 * keyboard. Scan codes rise by one along each row.
 */
#include "kit/keys.h"

#include <cctype>
#include <cstring>

namespace key {
namespace {

// Letters in scan-code order of the three letter rows of a PC keyboard.
struct Row {
  int firstScan;
  const char* letters;
};
constexpr Row kRows[] = {{0x10, "qwertyuiop"}, {0x1E, "asdfghjkl"}, {0x2C, "zxcvbnm"}};

}  // namespace

int AltLetter(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (const Row& row : kRows) {
    // The zero check matters because strchr would match the terminator. For example, 'S' is found
    // at index 1 of the second row, giving (0x1E + 1) << 8 = 0x1F00.
    if (const char* at = lower ? std::strchr(row.letters, lower) : nullptr)
      return (row.firstScan + static_cast<int>(at - row.letters)) << 8;
  }
  return 0;
}

char LetterOfAlt(int code) {
  // A nonzero low byte marks a character key, not an Alt code.
  if (code & 0xFF) return 0;
  const int scan = code >> 8;
  for (const Row& row : kRows) {
    const int index = scan - row.firstScan;
    if (index >= 0 && index < static_cast<int>(std::strlen(row.letters))) return row.letters[index];
  }
  return 0;
}

}  // namespace key
