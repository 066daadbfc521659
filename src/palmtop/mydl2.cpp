// The "More" menu.
#include "kit/dialog.h"
#include "palmtop/mydl3.h"

namespace {

// Button order fixes the outcome HandleDialog returns, and dialog2 maps that outcome: 0 About, 1
// integrity, 2 probe, and 3 Close falls to the default.
DlgItem MyDlg2Items[] = {
    {5, 5, 160, 25, 0, "&About", nullptr, ItemKind::Button, nullptr},
    {180, 5, 160, 25, ITEM_DEFAULT, "Check &integrity", nullptr, ItemKind::Button, nullptr},
    {5, 40, 160, 25, ITEM_DEFAULT, "&Probe charset", nullptr, ItemKind::Button, nullptr},
    {180, 40, 160, 25, ITEM_DEFAULT, "&Close", nullptr, ItemKind::Button, nullptr},
};

// The dialog shows all 4 items and starts with item 0 (About) focused, so a bare Enter answers
// "/about".
const Dialog Base2Dlg = {350, 90, 0, 4, MyDlg2Items, StdDialogHandler, nullptr};

}  // namespace

const char* dialog2() {
  showFN1();
  // The kit writes the focus into this copy, so Base2Dlg stays constant and every call starts on
  // About.
  Dialog dlg = Base2Dlg;  // the kit keeps the focus in it
  InitDialog(&dlg);
  ShowDialog(&dlg, 50, 10, "More");
  // Any outcome other than 0 to 2 answers "", whether it comes from Close, Esc or F9.
  const int outcome = HandleDialog(&dlg, nullptr);
  CloseDialog(&dlg);
  switch (outcome) {
    case 0: return "/about";
    case 1: return "/check";
    case 2: return "/probe";
    default: return "";
  }
}
