#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/common/ending_signals.h"
#include "host/terminal/cells.h"
#include "host/terminal/glyph_bytes.h"
#include "host/terminal/keys.h"
#include "host/terminal/layout.h"
#include "host/terminal/painter.h"
#include "host/terminal/session.h"
#include "host/terminal/terminfo.h"

namespace {

// Escape alone must feel immediate; the rest of a sequence from a local
// terminal or tmux arrives well within this.
constexpr int kEscapeWaitMs = 25;

struct TerminalSize {
  int rows, columns;
};

// The terminal's size as the kernel knows it; 24 x 80, the terminal that
// every program may assume, where it does not know.
TerminalSize SizeOfTerminal() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    return {size.ws_row, size.ws_col};
  return {24, 80};
}

// The host: shows the screen, reads keys, beeps and pauses.

class TerminalHost : public Host {
 public:
  // Takes the terminal; see TerminalSession.
  TerminalHost();
  ~TerminalHost() override { session_.Leave(painter_.TakeOutput()); }

  Key ReadKey(const Screen& screen, KeyWait wait) override;
  void Beep() override { painter_.Bell(); }
  void Show(const Screen& screen) override {
    NoticeSignals();
    Present(screen, false);
  }
  void Pause(const Screen& screen, std::chrono::milliseconds length) override;
  void DiscardTypeahead() override {
    tcflush(STDIN_FILENO, TCIFLUSH);
    decoder_.Clear();
  }
  // The terminal is given back when the host goes.
  int Ended(const Screen&, int status) override { return status; }

 private:
  void Present(const Screen& screen, bool cursorShown);
  void UpdateGlyphs(const Screen& screen);
  void PaintPage(const Screen& screen, const PageLayout& layout, bool cursorShown);
  // The cursor's mark drawn into a cell (row 0: none).
  struct DrawnMark {
    int row = 0, column = 0;
    CellLook look = CellLook::Plain;
    friend bool operator==(const DrawnMark&, const DrawnMark&) = default;
  };
  void PaintPageRow(int row, int terminalRow, const PageLayout& layout, int width, const DrawnMark& mark);
  void PaintEnlargeRequest(int pageColumns);
  void TakeNewSize();
  // The session's modes and screens, painted anew.
  void EnterScreen();
  void Suspend();
  void NoticeSignals();
  // Waits for keyboard bytes (read into the decoder), a signal or the time
  // (-1: none). True when bytes came.
  bool WaitForKeyboard(int timeoutMs);

  TerminalSession session_;
  TerminalPainter painter_;
  KeyDecoder decoder_;

  // The glyphs of the screen as last seen, rebuilt for the rows whose
  // change stamps moved (and their neighbours, whose frame lines they touch).
  std::array<std::array<Glyph, Screen::kMaxColumns>, Screen::kRows> glyphs_{};
  // What RowGlyphs told of each row: its glyphs are blanks beyond `width`,
  // and unless `readsNeighbours` they stay as they are while the row does.
  std::array<RowGlyphsShown, Screen::kRows> shownRows_{};
  std::array<bool, Screen::kRows> emptyRows_{};
  std::array<std::uint64_t, Screen::kRows> seenStamps_{};
  int seenColumns_ = 0;
  bool glyphsValid_ = false;
  // The rows whose glyphs changed since the page was last painted. The
  // others are painted again only when the page stands elsewhere, the
  // terminal was reset or a mark moved: otherwise the terminal shows them.
  std::array<bool, Screen::kRows> unpainted_{};
  PageLayout paintedLayout_;
  DrawnMark paintedMark_;
  // A page row's cells as painted; kept, so as not to be made anew each time.
  std::array<TerminalCell, Screen::kMaxColumns> page_;

  // What the last present showed, so that a present with nothing new sends
  // nothing and costs next to nothing.
  struct Presented {
    std::uint64_t changeCount = 0;
    int cursorRow = 0, cursorColumn = 0;
    bool insertMode = false, cursorShown = false;
    friend bool operator==(const Presented&, const Presented&) = default;
  };
  std::optional<Presented> presented_;
  // The page fits (else the request to enlarge the terminal shows); a
  // change repaints everything. The painter starts out reset.
  bool fits_ = true;
  // A whole terminal row, for a page row painted over what stood around it.
  std::vector<TerminalCell> rowCells_;
};

// The locale decides how characters reach the terminal: UTF-8, or another
// encoding with the terminal's line-drawing set for the frames. It is loaded
// only where its name does not already say which.
GlyphBytes GlyphBytesOfTheLocale(const TerminalCapabilities& capabilities) {
  const NamedCharacterSet named = CharacterSetNamed(LocaleNameOfCharacters());
  if (named == NamedCharacterSet::LocaleDecides) std::setlocale(LC_CTYPE, "");
  return GlyphBytes(named, capabilities);
}

std::vector<KeySequence> KeySequencesOf(const TerminalCapabilities& capabilities) {
  std::vector<KeySequence> sequences = capabilities.keys;
  for (KeySequence& common : CommonKeySequences()) sequences.push_back(std::move(common));
  return sequences;
}

TerminalHost::TerminalHost()
    : painter_(session_.capabilities(), GlyphBytesOfTheLocale(session_.capabilities())),
      decoder_(KeySequencesOf(session_.capabilities()), session_.suspendByte()) {
  EnterScreen();
}

void TerminalHost::TakeNewSize() {
  const TerminalSize size = SizeOfTerminal();
  painter_.Reset(size.rows, size.columns);
  presented_.reset();
}

void TerminalHost::EnterScreen() {
  session_.Enter();
  painter_.Send(session_.enterStrings());
  TakeNewSize();
}

void TerminalHost::UpdateGlyphs(const Screen& screen) {
  const bool all = !glyphsValid_ || seenColumns_ != screen.columns();
  std::array<bool, Screen::kRows + 2> changed{};
  for (int row = 1; row <= Screen::kRows; ++row) changed[row] = all || screen.rowStamp(row) != seenStamps_[row - 1];
  const int columns = screen.columns();
  for (int row = 1; row <= Screen::kRows; ++row) {
    seenStamps_[row - 1] = screen.rowStamp(row);
    RowGlyphsShown& seen = shownRows_[row - 1];
    if (!changed[row] && !(seen.readsNeighbours && (changed[row - 1] || changed[row + 1]))) continue;
    // A changed row's glyphs may come out as they were (its frame's
    // neighbours nearly always do): then the terminal shows them already.
    std::array<Glyph, Screen::kMaxColumns> glyphs;
    const RowGlyphsShown shown = RowGlyphs(screen, row, glyphs.data());
    std::array<Glyph, Screen::kMaxColumns>& kept = glyphs_[row - 1];
    const bool same = shown.width == seen.width && std::equal(glyphs.begin(), glyphs.begin() + shown.width, kept.begin());
    seen = shown;
    if (same && !all) continue;
    std::copy(glyphs.begin(), glyphs.begin() + columns, kept.begin());
    emptyRows_[row - 1] = shown.width == 0;
    unpainted_[row - 1] = true;
  }
  seenColumns_ = screen.columns();
  glyphsValid_ = true;
}

void TerminalHost::Present(const Screen& screen, bool cursorShown) {
  const Presented now{screen.changeCount(), screen.cursorRow(), screen.cursorColumn(), screen.insertMode(),
                      cursorShown};
  if (presented_ != now) {
    UpdateGlyphs(screen);
    const PageLayout layout =
        LayOutPage(painter_.rows(), painter_.columns(), screen.columns(), emptyRows_, screen.cursorRow());
    if (fits_ != layout.fits) painter_.Reset(painter_.rows(), painter_.columns());
    fits_ = layout.fits;
    if (layout.fits) {
      PaintPage(screen, layout, cursorShown);
    } else {
      PaintEnlargeRequest(screen.columns());
    }
    presented_ = now;
  }
  const std::string& bytes = painter_.output();
  if (!bytes.empty() && !WriteToTerminal(bytes)) throw ProgramEnd{exit_status::kKeyboardGone};
  painter_.ClearOutput();
}

void TerminalHost::PaintPage(const Screen& screen, const PageLayout& layout, bool cursorShown) {
  // Just after a character in the last column the cursor is pending past the
  // row's end; it stays on the last column, on the row it belongs to.
  const int cursorRow = screen.cursorRow();
  const int cursorColumn = std::min(screen.cursorColumn(), screen.columns());
  // Where the terminal cannot shape its cursor the mark is drawn into the
  // cell: underlined in overwrite mode, reversed in insert mode, like the
  // two cursor shapes of the PC.
  const bool drawnMark = cursorShown && !painter_.CanShapeCursor();
  const int width = screen.columns();
  const DrawnMark mark = !drawnMark ? DrawnMark{}
                                    : DrawnMark{cursorRow, cursorColumn,
                                                screen.insertMode() ? CellLook::Reversed : CellLook::Underlined};
  // Unless the terminal was reset or the page moved, it shows the rows
  // painted last time: only the changed ones, and those a mark left or
  // reached, are painted again.
  const bool everything = !painter_.knowsTheTerminal() || layout != paintedLayout_;
  if (!everything && mark != paintedMark_) {
    if (paintedMark_.row != 0) unpainted_[paintedMark_.row - 1] = true;
    if (mark.row != 0) unpainted_[mark.row - 1] = true;
  }

  // The terminal is cleared first where what it shows is unknown.
  painter_.Paint(0, 0, {});
  if (everything) {
    // Each terminal row once, in order: a row that shows nothing costs
    // nothing where the terminal shows nothing there either.
    int row = 1;
    for (int terminalRow = 0; terminalRow < painter_.rows(); ++terminalRow) {
      while (row <= Screen::kRows && layout.TerminalRow(row) < terminalRow) ++row;
      if (row <= Screen::kRows && layout.TerminalRow(row) == terminalRow) {
        PaintPageRow(row, terminalRow, layout, width, mark);
      } else {
        painter_.BlankRow(terminalRow);
      }
    }
  } else {
    // The same order: page rows stand in the terminal top to bottom.
    for (int row = 1; row <= Screen::kRows; ++row) {
      const int terminalRow = layout.TerminalRow(row);
      if (unpainted_[row - 1] && terminalRow >= 0) PaintPageRow(row, terminalRow, layout, width, mark);
    }
  }
  unpainted_.fill(false);
  paintedLayout_ = layout;
  paintedMark_ = mark;
  if (!cursorShown || drawnMark) {
    painter_.PlaceCursor(0, 0, CursorShape::Hidden);
  } else {
    painter_.PlaceCursor(layout.TerminalRow(cursorRow), layout.left + cursorColumn - 1,
                         screen.insertMode() ? CursorShape::Block : CursorShape::Underline);
  }
}

// A row of the page is painted where the page stands, or whole when the
// terminal still shows something around it (the page was wider, or stood
// elsewhere). Only its glyphs up to the last that shows are given: the
// terminal is blank beyond them, or the row is painted whole.
void TerminalHost::PaintPageRow(int row, int terminalRow, const PageLayout& layout, int width, const DrawnMark& mark) {
  // The gap of a hidden row that shows something: the row above it (below
  // it when row 1 is hidden) is underlined.
  const int markedRow = !layout.textHidden ? 0 : layout.hiddenRow == 1 ? 2 : layout.hiddenRow - 1;
  if (emptyRows_[row - 1] && row != markedRow && row != mark.row) {
    painter_.BlankRow(terminalRow);
    return;
  }
  const CellLook look = row == markedRow ? CellLook::Underlined : CellLook::Plain;
  int count = look == CellLook::Plain ? shownRows_[row - 1].width : width;
  if (row == mark.row) count = std::max(count, mark.column);
  for (int column = 1; column <= count; ++column) page_[column - 1] = TerminalCell{glyphs_[row - 1][column - 1], look};
  if (row == mark.row) page_[mark.column - 1].look = mark.look;
  const std::span<const TerminalCell> cells(page_.data(), static_cast<std::size_t>(count));
  const int left = layout.left;
  if (painter_.BlankOutside(terminalRow, left, left + count)) {
    painter_.Paint(terminalRow, left, cells);
  } else {
    rowCells_.assign(static_cast<std::size_t>(painter_.columns()), TerminalCell{});
    std::copy(cells.begin(), cells.end(), rowCells_.begin() + left);
    painter_.Paint(terminalRow, 0, rowCells_);
  }
}

void TerminalHost::PaintEnlargeRequest(int pageColumns) {
  const int rows = painter_.rows();
  const int columns = painter_.columns();
  const std::array<std::string, 4> lines = EnlargeRequest(pageColumns, rows, columns);
  const int count = static_cast<int>(std::size(lines));
  const int top = std::max(0, (rows - count) / 2);
  std::vector<TerminalCell> cells(static_cast<std::size_t>(columns));
  for (int row = 0; row < rows; ++row) {
    std::fill(cells.begin(), cells.end(), TerminalCell{});
    if (row >= top && row < top + count) {
      const std::string& line = lines[row - top];
      const int length = std::min(static_cast<int>(line.size()), columns);
      const int left = std::max(0, (columns - length) / 2);
      for (int i = 0; i < length; ++i) cells[left + i].glyph = static_cast<unsigned char>(line[i]);
    }
    painter_.Paint(row, 0, cells);
  }
  painter_.PlaceCursor(0, 0, CursorShape::Hidden);
}

void TerminalHost::Suspend() {
  session_.Leave(painter_.TakeOutput());
  // Stop as the shell expects from Ctrl+Z: by the default action of
  // SIGTSTP, sent to the whole process group like the key would.
  SignalWithDefaultAction(0, SIGTSTP);
  // Here again after SIGCONT (fg), which needs nothing more.
  DrainSignalWakeups();
  TakeWatchedSignal(SIGCONT);
  EnterScreen();
}

// Ends the program for an ending signal; takes in a new terminal size, a
// stop from outside or a continue after one. The waits below take the
// signals in: one that comes meanwhile ends the next wait at once.
void TerminalHost::NoticeSignals() {
  EndIfSignalTakenIn();
  if (TakeWatchedSignal(SIGTSTP) && session_.suspendByte() >= 0) Suspend();
  if (TakeWatchedSignal(SIGCONT)) {
    // Stopped from outside (SIGSTOP): whoever had the terminal meanwhile may
    // have changed its modes and what it shows.
    session_.SetModes();
    TakeNewSize();
  }
  if (TakeWatchedSignal(SIGWINCH)) TakeNewSize();
}

bool TerminalHost::WaitForKeyboard(int timeoutMs) {
  pollfd waits[2] = {{SignalWakeFd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  const int ready = poll(waits, 2, timeoutMs);
  if (ready < 0 && errno != EINTR && errno != EAGAIN) throw ProgramEnd{exit_status::kKeyboardGone};
  if (ready <= 0) return false;  // a signal or the time: the caller looks again
  if (waits[0].revents & POLLIN) DrainSignalWakeups();
  if (waits[1].revents & POLLIN) {
    char bytes[4096];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      decoder_.Add(std::string_view(bytes, static_cast<std::size_t>(count)));
      return true;
    }
    // End of input: the terminal has hung up.
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) throw ProgramEnd{exit_status::kKeyboardGone};
    return false;
  }
  if (waits[1].revents & (POLLHUP | POLLERR | POLLNVAL)) throw ProgramEnd{exit_status::kKeyboardGone};
  return false;
}

Key TerminalHost::ReadKey(const Screen& screen, KeyWait) {
  constexpr char kCtrlC = 0x03;
  for (;;) {
    NoticeSignals();
    Present(screen, true);
    if (fits_) {
      if (const std::optional<Key> key = decoder_.Next()) return *key;
      if (decoder_.TakeSuspend()) {
        Suspend();
        continue;
      }
    } else {
      // While the page cannot be seen, typing waits for it as type-ahead;
      // only Ctrl+C, the way out, and Ctrl+Z act at once.
      if (decoder_.TakeControlByte(kCtrlC)) return Key::Named(KeyKind::Break);
      if (session_.suspendByte() >= 0 && decoder_.TakeControlByte(static_cast<char>(session_.suspendByte()))) {
        Suspend();
        continue;
      }
    }
    const bool waitingForMore = fits_ && decoder_.Holding();
    if (!WaitForKeyboard(waitingForMore ? kEscapeWaitMs : -1) && waitingForMore && PendingEndingSignal() == 0)
      decoder_.Flush();
  }
}

void TerminalHost::Pause(const Screen& screen, std::chrono::milliseconds length) {
  // Keys typed meanwhile stay queued: they are typeahead for the next question.
  const auto end = std::chrono::steady_clock::now() + length;
  for (;;) {
    NoticeSignals();
    Present(screen, false);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd wake{SignalWakeFd(), POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(left.count())) > 0) DrainSignalWakeups();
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
