// Pop-up menus: a framed list of choices.
#pragma once

struct MenuItem {
  const char* text;
  int value;                     // what HandleMenu returns when the item is chosen
  const char* remark = nullptr;  // UTF-8, shown after the text; null: none
};

struct Menu {
  int lines;  // visible lines
  int count;
  MenuItem* items;
  int current;  // the highlighted item; left where the user left it
};

// Shows the menu with its top left corner at (x, y) (moved left or up to stay
// on the screen), single frame and shadow, the first item highlighted. Up
// and Down move by one and go round at the ends, PgUp and PgDn by the visible
// lines less one, Home and End to the first and last item. Enter chooses the
// highlighted item and returns its value; Esc returns -1. The window is
// closed before it returns.
int HandleMenu(Menu* menu, int x, int y);
