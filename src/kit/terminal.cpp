// The curses front end: shows the kit's screen centred on the terminal and
// turns terminal keys into the kit's key codes. The terminal is taken to
// speak UTF-8.
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>

#define NCURSES_WIDECHAR 1
#include <ncurses.h>

#include "kit/display.h"
#include "kit/keys.h"
#include "kit/pal.h"

namespace kit {
namespace {

constexpr int kEscDelayMs = 25;

// Signals after which the terminal must not be left in curses mode. The
// handler restores it, then lets the signal take its normal course.
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[std::size(kFatalSignals)];

void RestoreAndReraise(int sig) {
  endwin();
  signal(sig, SIG_DFL);
  raise(sig);
}

void CatchFatalSignals() {
  struct sigaction action {};
  action.sa_handler = RestoreAndReraise;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    sigaction(kFatalSignals[i], nullptr, &previousActions[i]);
    // A signal the program was started to ignore (as under nohup) stays ignored.
    if (previousActions[i].sa_handler != SIG_IGN) sigaction(kFatalSignals[i], &action, nullptr);
  }
}

void ReleaseFatalSignals() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &previousActions[i], nullptr);
}

attr_t CursesAttr(uint8_t attr) {
  return (attr & kBold ? A_BOLD : 0) | (attr & kReverse ? A_REVERSE : 0) | (attr & kUnderline ? A_UNDERLINE : 0);
}

int FunctionKey(wint_t code) {
  if (code >= static_cast<wint_t>(KEY_F(1)) && code <= static_cast<wint_t>(KEY_F(10)))
    return key::Function(static_cast<int>(code - KEY_F0));
  switch (code) {
    case KEY_BTAB: return key::ShiftTab;
    case KEY_UP: return key::Up;
    case KEY_DOWN: return key::Down;
    case KEY_LEFT: return key::Left;
    case KEY_RIGHT: return key::Right;
    case KEY_PPAGE: return key::PgUp;
    case KEY_NPAGE: return key::PgDn;
    case KEY_HOME: return key::Home;
    case KEY_END: return key::End;
    case KEY_DC: return key::Delete;
    case KEY_BACKSPACE: return key::Backspace;
    case KEY_ENTER: return key::Enter;
    default: return 0;
  }
}

class Terminal final : public Display {
 public:
  Terminal(SCREEN* screen, std::string savedLocale) : screen_(screen), savedLocale_(std::move(savedLocale)) {}

  ~Terminal() override {
    endwin();
    delscreen(screen_);
    ReleaseFatalSignals();
    setlocale(LC_CTYPE, savedLocale_.c_str());
  }

  void Show(const Screen& screen) override {
    erase();
    if (TooSmall()) {
      ShowEnlargeRequest();
    } else {
      const int top = (LINES - kRows) / 2, left = (COLS - kColumns) / 2;
      for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
          const bool pixels = screen.CoveredByOverlay(col, row);
          const wchar_t text[2] = {screen.Glyph(col, row), 0};
          cchar_t cell;
          setcchar(&cell, text, pixels ? A_NORMAL : CursesAttr(screen.At(col, row).attr), 0, nullptr);
          mvadd_wch(top + row, left + col, &cell);
        }
      if (screen.CursorRow() >= 0) {
        curs_set(1);
        move(top + screen.CursorRow(), left + screen.CursorCol());
      } else {
        curs_set(0);
      }
    }
    refresh();
  }

  int ReadKey(const Screen& screen) override {
    for (;;) {
      Show(screen);
      wint_t ch = 0;
      const int got = get_wch(&ch);
      if (got == ERR) {
        if (errno == EINTR) continue;
        FatalExit("The terminal stopped sending keys", 255);
      }
      if (TooSmall()) {
        if (!(got == KEY_CODE_YES && ch == KEY_RESIZE)) beep();
        continue;
      }
      if (const int code = got == KEY_CODE_YES ? FunctionKey(ch) : CharacterKey(ch)) return code;
    }
  }

  void Beep() override { beep(); }

 private:
  static bool TooSmall() { return LINES < kRows || COLS < kColumns; }

  static void ShowEnlargeRequest() {
    const std::string lines[] = {"Please enlarge the terminal",
                                 "to at least " + std::to_string(kColumns) + " x " + std::to_string(kRows),
                                 "(now " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")"};
    const int top = (LINES - static_cast<int>(std::size(lines))) / 2;
    for (size_t i = 0; i < std::size(lines); ++i) {
      const int width = static_cast<int>(lines[i].size());
      mvaddnstr(top + static_cast<int>(i), width < COLS ? (COLS - width) / 2 : 0, lines[i].c_str(), COLS);
    }
    curs_set(0);
  }

  // A typed character (ReadKey finds its display byte), or Alt+letter after
  // an Esc that came with a letter.
  static int CharacterKey(wint_t ch) {
    switch (ch) {
      case L'\t': return key::Tab;
      case L'\r':
      case L'\n': return key::Enter;
      case 8:
      case 127: return key::Backspace;
      case 27: return EscapeOrAlt();
      default: break;
    }
    if (ch < 32) return 0;
    return key::Typed(static_cast<char32_t>(ch));
  }

  static int EscapeOrAlt() {
    nodelay(stdscr, TRUE);
    wint_t next = 0;
    const int got = get_wch(&next);
    nodelay(stdscr, FALSE);
    if (got == OK && next < 128)
      if (const int alt = key::AltLetter(static_cast<char>(next))) return alt;
    if (got == OK) unget_wch(static_cast<wchar_t>(next));
    return key::Esc;
  }

  SCREEN* screen_;
  std::string savedLocale_;
};

bool Utf8Locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

}  // namespace

std::unique_ptr<Display> OpenTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  std::string savedLocale = setlocale(LC_CTYPE, nullptr);
  if (!setlocale(LC_CTYPE, "") || !Utf8Locale()) setlocale(LC_CTYPE, "C.UTF-8");
  CatchFatalSignals();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) {
    ReleaseFatalSignals();
    setlocale(LC_CTYPE, savedLocale.c_str());
    return nullptr;
  }
  set_escdelay(kEscDelayMs);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  return std::make_unique<Terminal>(screen, std::move(savedLocale));
}

}  // namespace kit
