#include "kit/display.h"

#include <optional>
#include <utility>
#include <vector>

namespace kit {
namespace {

struct State {
  Screen screen;
  std::unique_ptr<Display> display;
  unsigned generation = 0;
  DisplayMaker maker = nullptr;
  std::vector<const int*> focus;
  std::optional<int> pushedBack;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

Screen& TheScreen() { return Current().screen; }
bool ScreenOpen() { return Current().display != nullptr; }

void OpenScreen(std::unique_ptr<Display> display) {
  Current().screen.Clear();
  Current().display = std::move(display);
  ++Current().generation;
}

unsigned ScreenGeneration() { return Current().generation; }

void CloseScreen() {
  Current().display.reset();
  Current().pushedBack.reset();
}

void Present() {
  if (ScreenOpen()) Current().display->Show(Current().screen);
}

void PresentArea(const Rect& cells) {
  if (ScreenOpen()) Current().display->ShowArea(Current().screen, cells);
}

int ReadKey() {
  if (const std::optional<int> code = std::exchange(Current().pushedBack, std::nullopt)) return *code;
  return Current().display->ReadKey(Current().screen);
}

void PushBackKey(int code) { Current().pushedBack = code; }

void Beep() {
  if (ScreenOpen()) Current().display->Beep();
}

void SetDisplayMaker(DisplayMaker maker) { Current().maker = maker; }

std::unique_ptr<Display> MakeDisplay() { return Current().maker ? Current().maker() : OpenTerminal(); }

FocusWatch::FocusWatch(const int* focus) { Current().focus.push_back(focus); }

FocusWatch::~FocusWatch() { Current().focus.pop_back(); }

int CurrentFocus() { return Current().focus.empty() ? -1 : *Current().focus.back(); }

}  // namespace kit
