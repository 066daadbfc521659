// The new-definition dialog.
#include <cstdio>

#include "kit/dialog.h"
#include "palmtop/mydl3.h"

namespace {

// Indices into NewDefinitionItems. kWord to kThird are consecutive, and the read loop relies on
// that. kOk is also the Ok button's outcome. kLanguages is both the last item's index and the item
// count without it.
enum : int { kHeading, kWord, kFirst, kSecond, kThird, kOk, kCancel, kLanguages };

// The 60 matches the word limit the tests check: 70 typed characters keep 60.
const EditSettings EDEDTHEWORD = {"", 60};

// Item kLanguages lies past the count in NewDefinition, so it is drawn only when dialog4 raises
// the count.
DlgItem NewDefinitionItems[] = {
    {185, 3, 230, 10, 0, "Please enter definition", nullptr, ItemKind::Static, nullptr},
    {15, 16, 536, 12, 0, "Word:", &EDEDTHEWORD, ItemKind::Edit, nullptr},
    {15, 36, 536, 14, 0, "Definition (1)", nullptr, ItemKind::Edit, nullptr},
    {15, 56, 536, 14, 0, "Definition (2)", nullptr, ItemKind::Edit, nullptr},
    {15, 76, 536, 14, 0, "Definition (3)", nullptr, ItemKind::Edit, nullptr},
    {515, 100, 40, 25, 0, "Ok", nullptr, ItemKind::Button, nullptr},
    {425, 100, 80, 25, 0, "Cancel", nullptr, ItemKind::Button, nullptr},
    // Which language goes where; shown when the caller names them.
    {15, 110, 400, 10, 0, "", nullptr, ItemKind::Static, nullptr},
};

// A count of 7 leaves the languages line out, and the focus starts on the word field.
const Dialog NewDefinition = {586, 146, kWord, kLanguages, NewDefinitionItems, StdDialogHandler, nullptr};

// The texts entered, until the next call.
char texts[4][256];
// "Word in ..., definitions in ...", cut to fit.
char languages[80];

}  // namespace

// On acceptance the four results point into texts and stay valid only until the next call. The
// languages line appears only when both languages are non-null.
void dialog4(const char*& word, const char*& first, const char*& second, const char*& third,
             const char* wordLanguage, const char* definitionLanguage) {
  showFN1();
  Dialog dlg = NewDefinition;  // the kit keeps the focus in it
  if (wordLanguage && definitionLanguage) {
    // snprintf cuts the sentence at 79 characters, so long language names lose their end.
    std::snprintf(languages, sizeof languages, "Word in %s, definitions in %s", wordLanguage, definitionLanguage);
    // The label stays in the shared table after this call, but later calls without languages keep
    // the count at 7 and so do not show it.
    NewDefinitionItems[kLanguages].label = languages;
    dlg.count = kLanguages + 1;
  }
  InitDialog(&dlg);
  ShowDialog(&dlg, 27, 27, "New Definition");
  const int outcome = HandleDialog(&dlg, nullptr);
  // Enter in any field (DLG_ACCEPT) or the Ok button accepts. Everything else gives four empty
  // texts, including the Cancel button, Esc and F9.
  if (outcome == kOk || outcome == DLG_ACCEPT) {
    // Fields 0 to 3 map to kWord to kThird. They are read before CloseDialog, each capped by its
    // 256-byte buffer.
    for (int field = 0; field < 4; ++field) GetDlgItem(&dlg, kWord + field, 0, texts[field], sizeof texts[field]);
    CloseDialog(&dlg);
    word = texts[0], first = texts[1], second = texts[2], third = texts[3];
    return;
  }
  // String literals have static storage, so the caller may keep these.
  word = first = second = third = "";
  CloseDialog(&dlg);
}
