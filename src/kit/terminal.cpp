// The curses front end: shows the kit's screen centred on the terminal and
// turns terminal keys into the kit's key codes. The terminal is taken to
// speak UTF-8.
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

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

// A mark drawn while the program works (the busy indicator) reaches the
// terminal only when the work outlasts a short delay: a quick look-up then
// sends nothing for it, and nothing to take it away again. Curses is used
// from one thread at a time, under the lock.
class LateRefresh {
 public:
  static constexpr auto kDelay = std::chrono::milliseconds(150);

  LateRefresh() : thread_([this] { Run(); }) {}
  ~LateRefresh() {
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  std::mutex& Lock() { return mutex_; }
  // Call with the lock held, after drawing into curses' screen.
  void Schedule() {
    due_ = std::chrono::steady_clock::now() + kDelay;
    wake_.notify_one();
  }
  // Call with the lock held: a full refresh makes a pending one pointless.
  void Cancel() { due_.reset(); }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    while (!closing_) {
      if (!due_) {
        wake_.wait(lock);
      } else if (wake_.wait_until(lock, *due_) == std::cv_status::timeout && due_ &&
                 std::chrono::steady_clock::now() >= *due_) {
        refresh();
        due_.reset();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::chrono::steady_clock::time_point> due_;
  bool closing_ = false;
  std::thread thread_;
};

class Terminal final : public Display {
 public:
  Terminal(SCREEN* screen, std::string savedLocale) : screen_(screen), savedLocale_(std::move(savedLocale)) {}

  ~Terminal() override {
    late_.reset();
    endwin();
    delscreen(screen_);
    ReleaseFatalSignals();
    setlocale(LC_CTYPE, savedLocale_.c_str());
  }

  // Curses sends only the cells that differ from what the terminal shows.
  void Show(const Screen& screen) override {
    const std::lock_guard lock(late_->Lock());
    late_->Cancel();
    rung_ = false;
    erase();
    if (TooSmall()) {
      ShowEnlargeRequest();
    } else {
      Paint(screen, Rect{0, 0, kColumns, kRows});
      PlaceCursor(screen);
    }
    refresh();
  }

  // The cursor stays where the last full showing left it.
  void ShowArea(const Screen& screen, const Rect& cells) override {
    const std::lock_guard lock(late_->Lock());
    if (TooSmall()) return;
    int cursorRow = 0, cursorCol = 0;
    getyx(stdscr, cursorRow, cursorCol);
    Paint(screen, cells);
    move(cursorRow, cursorCol);
    late_->Schedule();
  }

  int ReadKey(const Screen& screen) override {
    for (;;) {
      // Keys already waiting, as a paste brings thousands, are taken without
      // showing the screen after each: it is shown once they are all taken,
      // so a paste costs the work of its keys, not of as many showings.
      wint_t ch = 0;
      nodelay(stdscr, TRUE);
      int got = get_wch(&ch);
      nodelay(stdscr, FALSE);
      if (got == ERR) {
        Show(screen);
        got = get_wch(&ch);
      }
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

  // One bell for the keys refused since the screen was last shown: a paste
  // into a full field rings once, not once for every character.
  void Beep() override {
    const std::lock_guard lock(late_->Lock());
    if (std::exchange(rung_, true)) return;
    beep();
  }

 private:
  static bool TooSmall() { return LINES < kRows || COLS < kColumns; }

  static void Paint(const Screen& screen, const Rect& cells) {
    const int top = (LINES - kRows) / 2, left = (COLS - kColumns) / 2;
    for (int row = std::max(0, cells.row); row <= std::min(kRows - 1, cells.bottom()); ++row)
      for (int col = std::max(0, cells.col); col <= std::min(kColumns - 1, cells.right()); ++col) {
        const bool pixels = screen.CoveredByOverlay(col, row);
        const wchar_t text[2] = {screen.Glyph(col, row), 0};
        cchar_t cell;
        setcchar(&cell, text, pixels ? A_NORMAL : CursesAttr(screen.At(col, row).attr), 0, nullptr);
        mvadd_wch(top + row, left + col, &cell);
      }
  }

  static void PlaceCursor(const Screen& screen) {
    if (screen.CursorRow() >= 0) {
      curs_set(1);
      move((LINES - kRows) / 2 + screen.CursorRow(), (COLS - kColumns) / 2 + screen.CursorCol());
    } else {
      curs_set(0);
    }
  }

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
  bool rung_ = false;  // the bell, since the screen was last shown
  std::unique_ptr<LateRefresh> late_ = std::make_unique<LateRefresh>();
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
