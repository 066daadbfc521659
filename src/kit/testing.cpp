/*
 * Stands in for the terminal with a display that takes its keys from a queued script and records
 * what the screen showed each time a key was asked for. ParseKeys turns a script string into key
 * codes. UseScript resets the single shared Script, queues the keys and hands MakeScriptDisplay to
 * SetDisplayMaker. StartScreen also closes any open screen before that and opens a new one after
 * it. StopScreen closes the screen and clears the maker. The Script is a function-local static
 * that PalDeInit never touches, so one script can serve several opened screens, and the query
 * functions read either it or TheScreen.
 */
#include "kit/testing.h"

#include <deque>
#include <map>

#include "foundation/utf8.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/pal.h"

namespace kit::testing {
namespace {

// State shared by every ScriptDisplay: keys still to be read, one screen snapshot per ReadKey call
// (including a call that finds no key), the focus at the last read, and the beeps counted since
// the last reset.
struct Script {
  std::deque<int> keys;
  std::vector<std::string> screenAtKeys;
  int focus = -1;
  int beeps = 0;
};

Script& TheScript() {
  // Only UseScript replaces this object, so closing and reopening the screen keeps the queue and
  // the records.
  static Script script;
  return script;
}

// Rows are joined with '\n' and no trailing break; ScreenText returns the same form.
std::string TextOf(const Screen& screen) {
  std::string text;
  for (int row = 0; row < kRows; ++row) {
    if (row) text += '\n';
    text += screen.RowText(row);
  }
  return text;
}

class ScriptDisplay final : public Display {
 public:
  void Show(const Screen&) override {}
  // The snapshot and focus are stored before the queue is checked, so a read that throws
  // KeysExhausted still leaves its snapshot; two keys and one failed read give three entries.
  int ReadKey(const Screen& screen) override {
    Script& script = TheScript();
    script.screenAtKeys.push_back(TextOf(screen));
    script.focus = CurrentFocus();
    if (script.keys.empty()) throw KeysExhausted();
    const int code = script.keys.front();
    script.keys.pop_front();
    return code;
  }
  void Beep() override { ++TheScript().beeps; }
};

std::unique_ptr<Display> MakeScriptDisplay() { return std::make_unique<ScriptDisplay>(); }

// "lt" yields '<' because a bare '<' in a script always opens a name.
int NamedKey(std::string_view name) {
  static const std::map<std::string_view, int> kNames = {
      {"Enter", key::Enter}, {"Esc", key::Esc},    {"Tab", key::Tab},         {"S-Tab", key::ShiftTab},
      {"Space", key::Space}, {"BS", key::Backspace}, {"Del", key::Delete},    {"Up", key::Up},
      {"Down", key::Down},   {"Left", key::Left},  {"Right", key::Right},     {"PgUp", key::PgUp},
      {"PgDn", key::PgDn},   {"Home", key::Home},  {"End", key::End},         {"lt", '<'},
      {"F1", key::F1},       {"F2", key::F2},      {"F3", key::F3},           {"F4", key::F4},
      {"F5", key::F5},       {"F6", key::F6},      {"F7", key::F7},           {"F8", key::F8},
      {"F9", key::F9},       {"F10", key::F10}};
  if (const auto found = kNames.find(name); found != kNames.end()) return found->second;
  // An Alt name is exactly "A-" plus one character, and it is accepted only when AltLetter returns
  // nonzero for it; "<A-1>" is refused this way.
  if (name.size() == 3 && name.substr(0, 2) == "A-")
    if (const int alt = key::AltLetter(name[2])) return alt;
  throw std::invalid_argument("unknown key <" + std::string(name) + "> in key script");
}

}  // namespace

std::vector<int> ParseKeys(std::string_view script) {
  std::vector<int> keys;
  while (!script.empty()) {
    // For example, in "<F1>x" close is 3, the name is "F1", four bytes are dropped, and 'x' is
    // read next.
    if (script[0] == '<') {
      const size_t close = script.find('>');
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
      keys.push_back(NamedKey(script.substr(1, close - 1)));
      script.remove_prefix(close + 1);
      continue;
    }
    // takeUtf8 takes one character off the front of script; an empty result, as for a lone "\xC3",
    // stops parsing with an error.
    const auto ch = takeUtf8(script);
    if (!ch) throw std::invalid_argument("broken UTF-8 in key script");
    // Other characters are typed as on the terminal, through the code page
    // in use when the key is read.
    keys.push_back(*ch < 0x80 ? static_cast<int>(*ch) : key::Typed(*ch));
  }
  return keys;
}

void UseScript(std::string_view keys) {
  // Earlier keys, snapshots, focus and beep count are all dropped here.
  TheScript() = Script{};
  AddKeys(keys);
  SetDisplayMaker(MakeScriptDisplay);
}

void StartScreen(std::string_view keys) {
  // Closing first means a screen left open by an earlier test does not outlive the new script.
  PalDeInit(1);
  UseScript(keys);
  PalInit(1);
}

void StopScreen() {
  PalDeInit(1);
  SetDisplayMaker(nullptr);
}

void AddKeys(std::string_view keys) {
  // The whole script is parsed before anything is queued, so a bad name throws and adds no keys.
  for (int code : ParseKeys(keys)) TheScript().keys.push_back(code);
}

size_t KeysLeft() { return TheScript().keys.size(); }

std::vector<std::string> ScreenLines() {
  std::vector<std::string> lines;
  // This reads the live screen, unlike ScreenAtKeys, which holds copies made when keys were read.
  for (int row = 0; row < kRows; ++row) lines.push_back(TheScreen().RowText(row));
  return lines;
}

std::string ScreenText() { return TextOf(TheScreen()); }

const std::vector<std::string>& ScreenAtKeys() { return TheScript().screenAtKeys; }

int FocusedItem() { return TheScript().focus; }

int Beeps() { return TheScript().beeps; }

}  // namespace kit::testing
