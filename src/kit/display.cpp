/*
 * Keeps one process-wide screen state: the Screen that is drawn on, the Display that shows it, a
 * count of openings, an optional test display maker, a stack of focus pointers and the bytes still
 * pending from a spelled character. ReadKey turns each typed character into display bytes of the
 * current code page. It hands out a multi-byte spelling one byte per call before it asks the
 * display again.
 */
#include "kit/display.h"

#include <deque>
#include <vector>

#include "foundation/transliterate.h"
#include "foundation/utf8.h"
#include "kit/codepage.h"
#include "kit/keys.h"

namespace kit {
namespace {

struct State {
  Screen screen;
  std::unique_ptr<Display> display;
  unsigned generation = 0;
  DisplayMaker maker = nullptr;
  std::vector<const int*> focus;
  std::deque<int> spelled;  // display bytes of a spelling not yet read
  std::string refusal;
};

// Built on first use and shared by every function here.
State& Current() {
  static State state;
  return state;
}

// The display bytes a typed character is typed as: its own, or those of its
// spelling; none when the page has neither.
std::vector<int> BytesOfTyped(char32_t c) {
  // A zero from FromUnicode means the page has no byte for the character, so its transliteration
  // is tried instead. If any part of the spelling has no byte, the whole spelling is dropped.
  if (const unsigned char byte = codepage::FromUnicode(static_cast<wchar_t>(c))) return {byte};
  std::vector<int> bytes;
  if (const auto spelling = transliterate(c, codepage::Current())) {
    std::string_view rest = *spelling;
    while (const auto part = takeUtf8(rest)) {
      const unsigned char byte = codepage::FromUnicode(static_cast<wchar_t>(*part));
      if (!byte) return {};  // a control character: never typed
      bytes.push_back(byte);
    }
  }
  return bytes;
}

}  // namespace

Screen& TheScreen() { return Current().screen; }
bool ScreenOpen() { return Current().display != nullptr; }

void OpenScreen(std::unique_ptr<Display> display) {
  Current().screen.Clear();
  Current().spelled.clear();
  Current().display = std::move(display);
  // Lets a caller holding an old generation tell that the screen has been reopened since.
  ++Current().generation;
}

unsigned ScreenGeneration() { return Current().generation; }

void CloseScreen() { Current().display.reset(); }

void Present() {
  if (ScreenOpen()) Current().display->Show(Current().screen);
}

int ReadKey() {
  State& state = Current();
  // Pending spelling bytes are served before the display is asked again, so a spelling reaches the
  // caller without interruption.
  if (!state.spelled.empty()) {
    const int byte = state.spelled.front();
    state.spelled.pop_front();
    return byte;
  }
  const int code = state.display->ReadKey(state.screen);
  if (!key::IsTyped(code)) return code;
  const char32_t typed = key::TypedCharacter(code);
  const std::vector<int> bytes = BytesOfTyped(typed);
  if (bytes.empty()) {
    // Kept until the next refusal, for RefusalMessage to report.
    state.refusal = utf8(typed) + " cannot be typed in this dictionary's code page (" + codepage::Current().name() + ")";
    return key::Refused;
  }
  // For a spelling of bytes {a, b, c}, this call returns a, and the next two calls return b and c.
  state.spelled.assign(bytes.begin() + 1, bytes.end());
  return bytes.front();
}

const std::string& RefusalMessage() { return Current().refusal; }

void Beep() {
  if (ScreenOpen()) Current().display->Beep();
}

void SetDisplayMaker(DisplayMaker maker) { Current().maker = maker; }

// Without a maker set, the terminal is opened.
std::unique_ptr<Display> MakeDisplay() { return Current().maker ? Current().maker() : OpenTerminal(); }

// Watches nest: each one pushes its pointer and pops it on destruction. CurrentFocus reads the
// innermost pointer, or gives -1 when there is none.
FocusWatch::FocusWatch(const int* focus) { Current().focus.push_back(focus); }

FocusWatch::~FocusWatch() { Current().focus.pop_back(); }

int CurrentFocus() { return Current().focus.empty() ? -1 : *Current().focus.back(); }

}  // namespace kit
