// Developer demonstration: shows every palmtop screen in turn on the
// terminal and prints what each one answered. Each screen waits for keys as
// in the program; the file picker lists the ".ini" files of the current
// directory.
#include <cstdio>

#include "kit/pal.h"
#include "palmtop/mydl3.h"

int main() {
  const char* results[] = {"chat", "matou", "minet", "greffier", nullptr};
  const char* alternatives[] = {"house", "horse", "hose", "whose", nullptr};
  const char* about[] = {"Lexaro 1.0", "A bilingual word dictionary", "for the terminal", nullptr};

  startPDA();
  char looked[80], more[16], chosen[80];
  std::snprintf(looked, sizeof looked, "%s", dialog("English to French dictionary", results, "4 found", true, true));
  std::snprintf(more, sizeof more, "%s", dialog2());
  std::snprintf(chosen, sizeof chosen, "%s", dialog3("hoose", alternatives));
  const char *word, *first, *second, *third;
  dialog4(word, first, second, third);
  char definition[4 * 256 + 8];
  std::snprintf(definition, sizeof definition, "%s|%s|%s|%s", word, first, second, third);
  popup("About", about);

  GraphMode();
  WriteText(50, 34, "Choose dictionary");
  char* picked = FilePickList2(".\\*.ini", 8, 50, 50);

  MsgWin("Checking integrity", "source charset");
  OpenMeter(2, 50, 150, 4, 0, 1000, "Checking");
  UpdateMeter(400);
  HourGlassOn();
  GetKey();
  HourGlassOff();
  CloseMeter();
  MsgWin(nullptr, nullptr);
  endPDA();

  std::printf("dialog: %s\ndialog2: %s\ndialog3: %s\ndialog4: %s\npicked: %s\n", looked, more, chosen, definition,
              picked ? picked : "(none)");
  PalFree(picked);
  return 0;
}
