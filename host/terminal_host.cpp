#include "host/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/host.h"
#include "host/terminal_cells.h"
#include "host/terminal_keys.h"

// Last: its function-like macros must not meet the headers above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace {

// ---------------------------------------------------------------------------
// Signals. A handler may only set a flag and wake the wait loop, so these few
// values are global; everything else lives in the session and the host.

volatile std::sig_atomic_t gEndingSignal = 0;
volatile std::sig_atomic_t gResized = 0;
int gWakeWrite = -1;  // the write end of the session's self-pipe

extern "C" void NoteSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGWINCH) {
    gResized = 1;
  } else {
    gEndingSignal = signal;
  }
  // The byte wakes a poll() that has not started yet as well as one that is
  // blocked, so no signal is lost between looking at the flags and waiting.
  if (gWakeWrite >= 0) {
    const char byte = 0;
    [[maybe_unused]] const auto written = write(gWakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

struct EndingSignal {
  int signal;
  int status;
};

// Signals that end the program: the terminal is given back and the usual
// 128 + signal status is returned, except a hang-up, which means the
// keyboard has gone.
constexpr EndingSignal kEndingSignals[] = {
    {SIGHUP, exit_status::kKeyboardGone},
    {SIGTERM, 128 + SIGTERM},
    {SIGINT, 128 + SIGINT},
    {SIGQUIT, 128 + SIGQUIT},
};

int StatusForSignal(int signal) {
  for (const EndingSignal& ending : kEndingSignals)
    if (ending.signal == signal) return ending.status;
  return 128 + signal;
}

// A crash (a failed assertion, a fault) cannot run destructors, so its
// handler puts back what matters most with async-signal-safe calls only: the
// saved terminal modes, the keypad and the cursor. It stays on the page's
// screen rather than switching back to the shell's, so that the assertion's
// message remains readable.
termios gCrashModes;
char gCrashExitStrings[256];
std::size_t gCrashExitLength = 0;
constexpr int kCrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

extern "C" void RestoreOnCrash(int signal) {
  [[maybe_unused]] const auto written = write(STDOUT_FILENO, gCrashExitStrings, gCrashExitLength);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &gCrashModes);
  // The handler was reset on entry: the signal now does what it always does.
  raise(signal);
}

void AppendCrashExitString(const char* capability) {
  char* text = tigetstr(capability);
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(text);
  if (gCrashExitLength + length > sizeof gCrashExitStrings) return;
  std::memcpy(gCrashExitStrings + gCrashExitLength, text, length);
  gCrashExitLength += length;
}

// ---------------------------------------------------------------------------
// The session: everything done to the terminal, undone in reverse order by
// one destructor, so every way out (return, exception, ending signal) gives
// the terminal back as it was.

class TerminalSession {
 public:
  // Throws std::runtime_error with a one-line reason, having changed nothing,
  // when standard input and output are not a usable terminal.
  TerminalSession();
  ~TerminalSession() { Restore(); }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  int wakeFd() const { return wake_[0]; }

 private:
  void InstallHandlers();
  void Restore();

  termios savedModes_{};
  int wake_[2] = {-1, -1};
  struct Installed {
    int signal;
    struct sigaction previous;
  };
  Installed installed_[std::size(kEndingSignals) + 1 + std::size(kCrashSignals)]{};
  std::size_t installedCount_ = 0;
  SCREEN* screen_ = nullptr;
  int previousCursor_ = ERR;
};

TerminalSession::TerminalSession() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("standard input and output must be a terminal (or run with --headless)");
  if (tcgetattr(STDIN_FILENO, &savedModes_) != 0)
    throw std::runtime_error(std::string("cannot read the terminal's modes: ") + std::strerror(errno));
  if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("cannot set up the terminal: ") + std::strerror(errno));
  gWakeWrite = wake_[1];
  gEndingSignal = 0;
  gResized = 0;
  gCrashModes = savedModes_;
  gCrashExitLength = 0;

  std::setlocale(LC_ALL, "");
  // Our handlers go in first: ncurses then leaves SIGWINCH, SIGINT and
  // SIGTERM to us instead of installing its own.
  InstallHandlers();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    Restore();
    const char* type = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type '") + (type ? type : "") + "'");
  }
  set_term(screen_);

  // Raw, so that Ctrl+C arrives as a key; keys are read without waiting,
  // the waiting is done by poll() in the host.
  raw();
  noecho();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  // Escape alone must feel immediate; sequences from a local terminal or
  // tmux arrive well within this.
  set_escdelay(25);
  // Home and End as terminals send them whether or not the terminfo entry
  // says so (xterm's normal and application modes, the VT220 and rxvt
  // forms); the keypad's Insert and Delete likewise.
  for (const char* home : {"\033[1~", "\033[7~", "\033[H", "\033OH"}) define_key(home, KEY_HOME);
  for (const char* end : {"\033[4~", "\033[8~", "\033[F", "\033OF"}) define_key(end, KEY_END);
  define_key("\033[2~", KEY_IC);
  define_key("\033[3~", KEY_DC);
  // The cursor mark is drawn into the page (see Present), so the terminal's
  // own cursor stays hidden.
  previousCursor_ = curs_set(0);

  AppendCrashExitString("rmkx");
  AppendCrashExitString("cnorm");
}

void TerminalSession::InstallHandlers() {
  struct sigaction action{};
  sigemptyset(&action.sa_mask);
  action.sa_handler = NoteSignal;
  action.sa_flags = 0;  // no SA_RESTART: a blocked call returns and the loop looks at the flags
  const auto install = [&](int signal, bool unlessIgnored) {
    Installed& slot = installed_[installedCount_];
    if (sigaction(signal, nullptr, &slot.previous) != 0) return;
    // A signal the parent chose to ignore (nohup, a shell's trap '') stays ignored.
    if (unlessIgnored && slot.previous.sa_handler == SIG_IGN) return;
    if (sigaction(signal, &action, nullptr) != 0) return;
    slot.signal = signal;
    ++installedCount_;
  };
  for (const EndingSignal& ending : kEndingSignals) install(ending.signal, true);
  install(SIGWINCH, false);
  action.sa_handler = RestoreOnCrash;
  action.sa_flags = SA_RESETHAND;
  for (const int signal : kCrashSignals) install(signal, true);
}

void TerminalSession::Restore() {
  if (screen_ != nullptr) {
    if (previousCursor_ != ERR) curs_set(previousCursor_);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  // endwin() restores the modes it saw at the start; setting our own copy
  // again makes sure they are exactly those the program found.
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes_);
  while (installedCount_ > 0) {
    const Installed& slot = installed_[--installedCount_];
    sigaction(slot.signal, &slot.previous, nullptr);
  }
  gWakeWrite = -1;
  for (int& end : wake_) {
    if (end >= 0) close(end);
    end = -1;
  }
}

// ---------------------------------------------------------------------------
// The host: shows the console, reads keys, beeps and pauses.

class TerminalHost : public Host {
 public:
  // Takes the terminal; see TerminalSession.
  TerminalHost() : wakeFd_(session_.wakeFd()) {}

  Key ReadKey(const Screen& screen, KeyWait wait) override;
  void Beep() override { beep(); }
  void Show(const Screen& screen) override { Present(screen, CursorMark::Hidden); }
  void Pause(const Screen& screen, std::chrono::milliseconds length) override;
  void DiscardTypeahead() override { flushinp(); }
  // The terminal is given back when the host goes.
  int Ended(const Screen&, int status) override { return status; }

 private:
  enum class CursorMark { Hidden, Shown };
  void Present(const Screen& screen, CursorMark mark);
  void ShowEnlargeRequest(int columns);
  void NoticeSignals();
  bool WaitForInput(bool includeKeyboard, int timeoutMs);

  TerminalSession session_;
  int wakeFd_;
};

bool PageFits(const Screen& screen) { return LINES >= Screen::kRows && COLS >= screen.columns(); }

// The editing keys that come as ncurses key codes; nothing for the others.
std::optional<Key> KeyForKeyCode(wint_t code) {
  switch (code) {
    case KEY_ENTER:
      return Key::Named(KeyKind::Return);
    case KEY_BACKSPACE:
      return Key::Named(KeyKind::Backspace);
    case KEY_DC:
      return Key::Named(KeyKind::Delete);
    case KEY_LEFT:
      return Key::Named(KeyKind::Left);
    case KEY_RIGHT:
      return Key::Named(KeyKind::Right);
    // Some terminfo entries call the VT220 Home and End keys Find and Select;
    // A1 and C1 are the keypad's corners.
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
      return Key::Named(KeyKind::Home);
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
      return Key::Named(KeyKind::End);
    case KEY_IC:
      return Key::Named(KeyKind::Insert);
    default:
      return std::nullopt;
  }
}

// The lines of the single-line frames, as ncurses draws them where the
// locale cannot show Unicode.
const cchar_t* LineDrawingFallback(char32_t shown) {
  switch (shown) {
    case U'─': return WACS_HLINE;
    case U'│': return WACS_VLINE;
    case U'┌': return WACS_ULCORNER;
    case U'┐': return WACS_URCORNER;
    case U'└': return WACS_LLCORNER;
    case U'┘': return WACS_LRCORNER;
    case U'├': return WACS_LTEE;
    case U'┤': return WACS_RTEE;
    case U'┬': return WACS_TTEE;
    case U'┴': return WACS_BTEE;
    case U'┼': return WACS_PLUS;
    default: return nullptr;
  }
}

void DrawCharacter(int y, int x, char32_t shown, attr_t attributes) {
  wattrset(stdscr, attributes);
  const wchar_t text[2] = {static_cast<wchar_t>(shown), L'\0'};
  if (wcwidth(text[0]) == 1) {
    cchar_t cell;
    setcchar(&cell, text, A_NORMAL, 0, nullptr);
    mvwadd_wch(stdscr, y, x, &cell);
  } else if (const cchar_t* line = LineDrawingFallback(shown)) {
    mvwadd_wch(stdscr, y, x, line);
  } else {
    // A character this locale cannot show in one cell would shift the
    // rest of the row.
    mvwaddch(stdscr, y, x, '?');
  }
  wattrset(stdscr, A_NORMAL);
}

void TerminalHost::Present(const Screen& screen, CursorMark mark) {
  // The whole page goes to ncurses every time; it compares with what the
  // terminal shows and sends only the cells that changed.
  werase(stdscr);
  if (!PageFits(screen)) {
    ShowEnlargeRequest(screen.columns());
    wrefresh(stdscr);
    return;
  }
  const int top = (LINES - Screen::kRows) / 2;
  const int left = (COLS - screen.columns()) / 2;
  // Just after a character in the last column the cursor is pending past the
  // row's end; the mark stays on the last column, on the row it belongs to,
  // rather than vanishing.
  const int cursorRow = screen.cursorRow();
  const int cursorColumn = std::min(screen.cursorColumn(), screen.columns());
  // Overwrite mode underlines the cell, insert mode shows it as a reversed
  // block, like the two cursor shapes of the PC; drawn into the cell, the
  // difference shows in every terminal, whatever its own cursor looks like.
  const attr_t markAttributes = screen.insertMode() ? A_REVERSE : A_UNDERLINE;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const bool marked = mark == CursorMark::Shown && row == cursorRow && column == cursorColumn;
      DrawCharacter(top + row - 1, left + column - 1, TerminalCharacter(screen, row, column),
                    marked ? markAttributes : A_NORMAL);
    }
  }
  wmove(stdscr, top + cursorRow - 1, left + cursorColumn - 1);
  wrefresh(stdscr);
}

void TerminalHost::ShowEnlargeRequest(int columns) {
  // Short lines, so that even a very small terminal shows most of them.
  const std::string lines[] = {
      "Please enlarge",
      "the terminal to",
      std::to_string(columns) + " x " + std::to_string(Screen::kRows) + " or more",
      "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")",
  };
  const int count = static_cast<int>(std::size(lines));
  const int top = std::max(0, (LINES - count) / 2);
  for (int i = 0; i < count && top + i < LINES; ++i) {
    const int length = std::min(static_cast<int>(lines[i].size()), COLS);
    mvwaddnstr(stdscr, top + i, std::max(0, (COLS - length) / 2), lines[i].c_str(), length);
  }
}

// Ends the program for an ending signal; takes in a new terminal size.
void TerminalHost::NoticeSignals() {
  if (gEndingSignal != 0) throw ProgramEnd{StatusForSignal(gEndingSignal)};
  if (gResized != 0) {
    gResized = 0;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    // What the terminal shows after a resize is anybody's guess: paint it all.
    clearok(curscr, TRUE);
  }
}

// Blocks until a signal arrives, the time (-1: none) runs out or, when asked
// for, the keyboard has something to read. True when it has; throws
// ProgramEnd when the keyboard has gone away.
bool TerminalHost::WaitForInput(bool includeKeyboard, int timeoutMs) {
  pollfd waits[2] = {{wakeFd_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  const int ready = poll(waits, includeKeyboard ? 2 : 1, timeoutMs);
  if (ready < 0 && errno != EINTR) throw ProgramEnd{exit_status::kKeyboardGone};
  if (ready <= 0) return false;  // a signal or the time: the caller looks again
  if (waits[0].revents & POLLIN) {
    char drained[64];
    while (read(wakeFd_, drained, sizeof drained) > 0) {
    }
  }
  if (!includeKeyboard) return false;
  if (waits[1].revents & (POLLHUP | POLLERR | POLLNVAL)) throw ProgramEnd{exit_status::kKeyboardGone};
  return (waits[1].revents & POLLIN) != 0;
}

Key TerminalHost::ReadKey(const Screen& screen, KeyWait) {
  // The keyboard is readable, yet nothing comes, again and again: that is the
  // end of input, not a key still arriving.
  constexpr int kEmptyReadsAtTheEnd = 3;
  bool keyboardReadable = false;
  int emptyReads = 0;
  for (;;) {
    NoticeSignals();
    Present(screen, CursorMark::Shown);
    wint_t typed = 0;
    const int result = wget_wch(stdscr, &typed);
    if (result == ERR) {
      if (keyboardReadable && ++emptyReads >= kEmptyReadsAtTheEnd) throw ProgramEnd{exit_status::kKeyboardGone};
      keyboardReadable = WaitForInput(true, -1);
      continue;
    }
    keyboardReadable = false;
    emptyReads = 0;
    const std::optional<Key> key =
        result == KEY_CODE_YES ? KeyForKeyCode(typed) : KeyForTypedCharacter(static_cast<char32_t>(typed));
    if (!key) continue;  // KEY_RESIZE lands here too: the loop draws the page again
    // While the page cannot be seen, typing waits for it; only Ctrl+C, the
    // way out, still counts.
    if (!PageFits(screen) && key->kind != KeyKind::Break) continue;
    return *key;
  }
}

void TerminalHost::Pause(const Screen& screen, std::chrono::milliseconds length) {
  // Keys typed meanwhile stay queued: they are typeahead for the next question.
  const auto end = std::chrono::steady_clock::now() + length;
  for (;;) {
    NoticeSignals();
    Present(screen, CursorMark::Hidden);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    WaitForInput(false, static_cast<int>(left.count()));
  }
}

}  // namespace

std::unique_ptr<Host> OpenTerminal(std::string& problem) {
  try {
    return std::make_unique<TerminalHost>();
  } catch (const std::runtime_error& error) {
    problem = error.what();
    return nullptr;
  }
}
