// The program's screens on top of the kit: screen mode, dialogs, pop-up,
// busy indicator and file picker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DictionaryPlaces;

// Lets library code leave the screen and show its messages and meters on it
// (foundation/screen_hooks.h), and off it on the status line; startPDA does too.
void installPalmtopScreens();

// Screen mode.
void startPDA();   // opens the screen or ends the program with status 1
void endPDA();     // closes the screen; harmless when it is not open
int16_t onGUI();   // 1 while the screen is open

struct Dialog;

// Function-key bars.
// F5 "Entry" only with canShowEntry.
void showFN(bool hasList, bool canAdd, bool canSwap, bool canShowEntry = false);
void showFN1();

// Main look-up dialog: the typed word or a command text ("/quit", "/more",
// "/swap", "/cross N", "/load", "/add", and with canShowEntry "/entry" and
// the text of the word field). Valid until the next call. The word field
// starts with the given text (empty when null).
const char* dialog(const char* title, const char** lines, const char* status, bool canAdd,
                   bool canSwap, const char* word = nullptr, bool canShowEntry = false);
// Append the lines (a null-terminated array, or null for none) to the list
// box of the main dialog (item 1) and of the correction chooser (item 0).
void FillListBox(Dialog* dialog, const char** lines);
void FillListBox3(Dialog* dialog, const char** lines);

// "More" menu: "/about", "/check", "/probe" or "".
const char* dialog2();
// Correction chooser: the chosen alternative or "".
const char* dialog3(const char* word, const char** alternatives);
// New definition: the word and three definitions, or four empty texts. Given
// the two languages, the dialog says which goes in which field.
void dialog4(const char*& word, const char*& first, const char*& second, const char*& third,
             const char* wordLanguage = nullptr, const char* definitionLanguage = nullptr);
// A centred window of at most ten lines, closed by any key; a character key
// (not a blank) that closes it is read again by what comes next.
void popup(const char* title, const char** lines);

// Busy indicator.
void HourGlassOn();
void HourGlassOff();
// The hourglass and its silhouette in the kit's image format (kit/image.h).
extern const uint8_t HOURGLASS[120];
extern const uint8_t HOURGLASSMASK[120];

// Single-choice pickers; the result is allocated with PalStrdup (release with
// PalFree), or null when cancelled or nothing matches. The file and
// dictionary pickers show beside each dictionary configuration its title, in
// its own code page; PickList2 shows a remark (UTF-8, may be null) beside
// each name.
char* FilePickList2(const char* pattern, int lines, int x, int y);
char* PickList2(char** names, int count, int lines, int x, int y, const char* const* remarks = nullptr);
// The configuration files of the current directory as FilePickList2 finds
// them, then those of the user's dictionaries and then those of the installed
// ones, each of the two groups in name order. A name is shown once and opens
// the file that name finds first.
char* DictionaryPickList(const DictionaryPlaces& places, int lines, int x, int y);
