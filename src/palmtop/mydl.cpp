// The function-key bars and the main look-up dialog.
#include <cstdio>
#include <string>

#include "kit/dialog.h"
#include "kit/fkeys.h"
#include "kit/keys.h"
#include "palmtop/mydl3.h"

namespace {

// Item numbers of the main dialog.
enum : int { kWord, kList, kOk, kCancel, kMore, kSwap, kAdd, kCross, kStatus };

const DlgItem kSwapButton = {83, 5, 60, 25, 0, "&Swap", nullptr, ItemKind::Button, nullptr};
const DlgItem kAddButton = {230, 5, 60, 25, 0, "A&dd", nullptr, ItemKind::Button, nullptr};
// What stands in for a button the call does not allow: it can neither be
// seen, focused nor pressed.
const DlgItem kBlank = {1, 1, 1, 1, 0, "", nullptr, ItemKind::Static, nullptr};

DlgItem MyDlgItems[] = {
    {10, 45, 478, 14, 0, "&Word:", nullptr, ItemKind::Edit, nullptr},
    {10, 60, 478, 72, 0, "&Last", nullptr, ItemKind::List, nullptr},
    {360, 5, 40, 25, ITEM_DEFAULT, "&OK", nullptr, ItemKind::Button, nullptr},
    {418, 5, 70, 25, ITEM_DEFAULT, "C&ancel", nullptr, ItemKind::Button, nullptr},
    {10, 5, 60, 25, ITEM_DEFAULT, "&More", nullptr, ItemKind::Button, nullptr},
    kSwapButton,
    kAddButton,
    {150, 5, 70, 25, ITEM_DEFAULT, "C&ross", nullptr, ItemKind::Button, nullptr},
    {127, 138, 140, 14, 0, ".", nullptr, ItemKind::Static, nullptr},
};

const Dialog BaseDlg = {500, 164, kWord, 9, MyDlgItems, StdDialogHandler, nullptr};

// The typed word or the "/cross" or "/entry" command, until the next call:
// the word field's text, with room for "/entry " before it.
constexpr int kWordBytes = 70;
char result[kWordBytes + 10];

// What the user did, as the session's command text; null to go on.
const char* Outcome(int outcome, int key, bool hasList, bool canAdd, bool canSwap,
                    bool canShowEntry, int line) {
  if (outcome == DLG_CANCEL || outcome == kCancel) return "/quit";
  if (outcome == DLG_ACCEPT) return *result ? result : "/quit";
  if (outcome == kOk) return result;
  if (canSwap && (outcome == kSwap || key == key::F1)) return "/swap";
  if (outcome == kCross || (key == key::F3 && hasList)) {
    std::snprintf(result, sizeof result, "/cross %d", line + 1);
    return result;
  }
  if (outcome == kMore || key == key::F2) return "/more";
  if (key == key::F8) return "/load";
  if (canShowEntry && key == key::F5) {
    const std::string typed = result;
    std::snprintf(result, sizeof result, "/entry %s", typed.c_str());
    return result;
  }
  if (canAdd && (key == key::F4 || outcome == kAdd)) return "/add";
  return nullptr;
}

}  // namespace

void showFN(bool hasList, bool canAdd, bool canSwap, bool canShowEntry) {
  const char* const labels[10] = {canSwap ? "Swap" : "", "More", hasList ? "Cross" : "", canAdd ? "Add" : "",
                                  canShowEntry ? "Entry" : "", "",
                                  "",                    "Open", "Cancel",               "OK"};
  ShowFKeys(labels);
}

void showFN1() {
  const char* const labels[10] = {"", "", "", "", "", "", "", "", "Cancel", "OK"};
  ShowFKeys(labels);
}

void FillListBox(Dialog* dialog, const char** lines) {
  for (; lines && *lines; ++lines) LbAddString(dialog, kList, -1, *lines);
}

const char* dialog(const char* title, const char** lines, const char* status, bool canAdd, bool canSwap,
                   const char* word, bool canShowEntry) {
  // An empty array of lines is no result list either: there is no line to
  // cross-look-up.
  const bool hasList = lines && *lines;
  showFN(hasList, canAdd, canSwap, canShowEntry);
  Dialog dlg = BaseDlg;
  dlg.count = hasList ? 9 : 7;
  if (hasList) MyDlgItems[kStatus].label = status ? status : "";
  MyDlgItems[kSwap] = canSwap ? kSwapButton : kBlank;
  MyDlgItems[kAdd] = canAdd ? kAddButton : kBlank;
  const EditSettings startingWord = {word ? word : "", 0};
  MyDlgItems[kWord].settings = &startingWord;
  InitDialog(&dlg);
  MyDlgItems[kWord].settings = nullptr;  // the field has taken its text
  FillListBox(&dlg, lines);
  ShowDialog(&dlg, 50, 10, title);
  const char* answer = nullptr;
  while (!answer) {
    int key = 0;
    const int outcome = HandleDialog(&dlg, &key);
    if (key & 0xFF) key &= 0xFF;
    GetDlgItem(&dlg, kWord, 0, result, kWordBytes);
    answer = Outcome(outcome, key, hasList, canAdd, canSwap, canShowEntry, LbGetPos(&dlg, kList));
  }
  CloseDialog(&dlg);
  return answer;
}
