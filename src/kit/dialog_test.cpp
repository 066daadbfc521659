/*
 * Drives a five-item dialog through HandleDialog with key scripts from kit::testing's screen. The
 * items are an edit field, a static note, a list and two buttons. The tests check the returned
 * codes, the stored keys, the focus order, the edit limit, the list contents and that closing
 * restores the screen. Each test starts the screen with its script through Show. TearDown closes a
 * dialog that is still open before stopping the screen.
 */
#include "kit/dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/keys.h"
#include "kit/testing.h"

namespace {

namespace kt = kit::testing;

// With five as the limit, typing "def" after "abc" keeps "abcde" and beeps once for "f".
const EditSettings kName = {"abc", 5};

// Item numbers in the same order as items_, passed to the dialog calls and compared with
// dialog_.focus.
enum : int { kEdit, kNote, kList, kGo, kStop };

class Dialogs : public ::testing::Test {
 protected:
  void TearDown() override {
    if (dialog_.state) CloseDialog(&dialog_);
    kt::StopScreen();
  }
  // The button's flags are written before InitDialog and ShowDialog run, so the dialog is built
  // with the flags the test chose.
  void Show(const char* keys, unsigned goFlags = ITEM_DEFAULT) {
    kt::StartScreen(keys);
    items_[kGo].flags = goFlags;
    InitDialog(&dialog_);
    ShowDialog(&dialog_, 16, 16, "Test");
  }
  std::string Text(int item = kEdit) {
    char buffer[64];
    GetDlgItem(&dialog_, item, 0, buffer, sizeof buffer);
    return buffer;
  }

  DlgItem items_[5] = {
      {8, 8, 200, 14, 0, "&Name:", &kName, ItemKind::Edit, nullptr},
      {8, 24, 200, 10, 0, "a note & more", nullptr, ItemKind::Static, nullptr},
      {8, 40, 200, 60, 0, "&List", nullptr, ItemKind::List, nullptr},
      {220, 8, 60, 25, ITEM_DEFAULT, "&Go", nullptr, ItemKind::Button, nullptr},
      {220, 40, 60, 25, 0, "&Stop", nullptr, ItemKind::Button, nullptr},
  };
  Dialog dialog_ = {300, 110, kEdit, 5, items_, StdDialogHandler, nullptr};
};

// Each case opens a fresh dialog, reads one key and checks both the result and the stored key.
// Enter gives kGo because Go carries ITEM_DEFAULT, F10 accepts, and F9 and Esc cancel.
TEST_F(Dialogs, WithAKeyStoreEveryKeyReturns) {
  const struct {
    const char* keys;
    int result;
    int stored;
  } cases[] = {
      {"x", DLG_USED, 'x'},          {"<F5>", DLG_UNUSED, key::F5},  {"<F10>", DLG_ACCEPT, key::F10},
      {"<F9>", DLG_CANCEL, key::F9}, {"<Esc>", DLG_CANCEL, key::Esc}, {"<Enter>", kGo, key::Enter},
      {"<Tab>", DLG_USED, key::Tab}, {"<A-s>", DLG_USED, key::AltLetter('s')},
  };
  for (const auto& c : cases) {
    Show(c.keys);
    int stored = 0;
    EXPECT_EQ(HandleDialog(&dialog_, &stored), c.result) << c.keys;
    EXPECT_EQ(stored, c.stored) << c.keys;
    // Closing and stopping inside the loop lets the next case start a new script, and leaves
    // TearDown a null state to skip.
    CloseDialog(&dialog_);
    kt::StopScreen();
  }
}

// Tab from the edit field passes the note and the still-empty list to reach Go, then Stop, then
// goes round to the edit field. Shift-Tab and Up walk back through the same order.
TEST_F(Dialogs, FocusSkipsStaticTextsAndEmptyLists) {
  Show("<Tab><Tab><Tab><S-Tab><S-Tab><Up>");
  for (int expected : {kGo, kStop, kEdit, kStop, kGo, kEdit}) {
    int stored = 0;
    EXPECT_EQ(HandleDialog(&dialog_, &stored), DLG_USED);
    EXPECT_EQ(dialog_.focus, expected);
  }
}

// "f" beeps at the limit, and Home then Del remove "a", leaving "bcde". A 3-byte buffer takes two
// characters and the terminator.
TEST_F(Dialogs, EditFieldStartsWithItsTextAndKeepsItsLimit) {
  Show("def<Home><Del><F10>");
  EXPECT_EQ(HandleDialog(&dialog_, nullptr), DLG_ACCEPT);
  EXPECT_EQ(Text(), "bcde");
  EXPECT_EQ(kt::Beeps(), 1);  // "f" did not fit
  char small[3];
  GetDlgItem(&dialog_, kEdit, 0, small, sizeof small);
  EXPECT_STREQ(small, "bc");
}

TEST_F(Dialogs, FirstEscTakesBackTheTypingThenCancels) {
  Show("zz<Esc><Esc>");
  EXPECT_EQ(HandleDialog(&dialog_, nullptr), DLG_CANCEL);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(kt::KeysLeft(), 0u);
}

TEST_F(Dialogs, EnterWithoutDefaultItemAccepts) {
  Show("<Enter>", 0);
  EXPECT_EQ(HandleDialog(&dialog_, nullptr), DLG_ACCEPT);
}

// The keys are read only inside HandleDialog, after the three lines exist: "first" is inserted at
// 0 and the others are appended. Two Downs from position 0 reach 2, and Enter returns the list's
// item number.
TEST_F(Dialogs, ListBoxTakesLinesAndTheFocusOnceItHasSome) {
  Show("<A-l><Down><Down><Enter>");
  EXPECT_EQ(LbGetPos(&dialog_, kList), -1);
  LbAddString(&dialog_, kList, -1, "second");
  LbAddString(&dialog_, kList, 0, "first");
  LbAddString(&dialog_, kList, -1, "third");
  EXPECT_EQ(LbGetPos(&dialog_, kList), 0);
  EXPECT_EQ(HandleDialog(&dialog_, nullptr), kList);
  EXPECT_EQ(LbGetPos(&dialog_, kList), 2);
  EXPECT_THAT(kt::ScreenText(), ::testing::HasSubstr("third"));
  EXPECT_THAT(kt::ScreenText(), ::testing::HasSubstr("a note & more"));
}

// With no lines in the list, Alt-L leaves the focus on Go, so the final Enter presses Go.
TEST_F(Dialogs, HotKeysOfItemsThatCannotTakeTheFocusDoNothing) {
  Show("<Tab><A-l>l<Enter>");  // the list is empty
  EXPECT_EQ(HandleDialog(&dialog_, nullptr), kGo);
}

// Compares the screen lines before opening and after closing, and checks that closing resets each
// item's state pointer.
TEST_F(Dialogs, ClosingGivesTheScreenBack) {
  kt::StartScreen();
  const auto before = kt::ScreenLines();
  InitDialog(&dialog_);
  ShowDialog(&dialog_, 16, 16, "Test");
  EXPECT_NE(kt::ScreenLines(), before);
  CloseDialog(&dialog_);
  EXPECT_EQ(kt::ScreenLines(), before);
  EXPECT_EQ(items_[kEdit].state, nullptr);
}

}  // namespace
