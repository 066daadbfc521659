// The correction chooser.
#include <cstdio>

#include "kit/dialog.h"
#include "palmtop/mydl3.h"

namespace {

// These are indices into MyDlg3Items. kCancel is also the outcome of the Cancel button, which
// dialog3 compares against.
enum : int { kList, kOk, kCancel };

// The list is item 0 and gets its label from label on each call.
DlgItem MyDlg3Items[] = {
    {5, 65, 369, 62, 0, "&Choose", nullptr, ItemKind::List, nullptr},
    {335, 29, 40, 25, ITEM_DEFAULT, "&OK", nullptr, ItemKind::Button, nullptr},
    {252, 29, 70, 25, ITEM_DEFAULT, "C&ancel", nullptr, ItemKind::Button, nullptr},
    {5, 5, 369, 12, 0, "", nullptr, ItemKind::Static, nullptr},
    {5, 17, 369, 12, 0, "Choose alternative:", nullptr, ItemKind::Static, nullptr},
};

const Dialog Base3Dlg = {387, 142, kList, 5, MyDlg3Items, StdDialogHandler, nullptr};

// The list box label: "No '%s'" with the word, cut to fit.
char label[80];

}  // namespace

// Each line is appended at position -1, the end, until the null terminator. A null array adds
// nothing.
void FillListBox3(Dialog* dialog, const char** lines) {
  for (; lines && *lines; ++lines) LbAddString(dialog, kList, -1, *lines);
}

const char* dialog3(const char* word, const char** alternatives) {
  showFN1();
  Dialog dlg = Base3Dlg;
  // A null word shows as "No ''". snprintf cuts at 79 characters: a 74-character word gives 4 + 74
  // + 1 = 79, the longest that still fits whole.
  std::snprintf(label, sizeof label, "No '%s'", word ? word : "");
  // The item table is shared, so this call's label must be set before InitDialog reads it.
  MyDlg3Items[kList].label = label;
  InitDialog(&dlg);
  FillListBox3(&dlg, alternatives);
  ShowDialog(&dlg, 50, 20, "Choose correction");
  const int outcome = HandleDialog(&dlg, nullptr);
  // The highlight is read before CloseDialog, while dlg is still open.
  const int line = LbGetPos(&dlg, kList);
  CloseDialog(&dlg);
  // The Cancel button and DLG_CANCEL answer "" whatever is highlighted, and so does an empty list
  // (line < 0). Every other outcome returns the caller's own pointer to the highlighted
  // alternative.
  if (outcome == DLG_CANCEL || outcome == kCancel || line < 0) return "";
  return alternatives[line];
}
