// What the terminal shows, cell by cell, and the bytes that bring it to a
// new picture: only the cells that differ are sent, the cursor is moved only
// when it is not already where it must be, and nothing at all is sent when
// nothing changed.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/terminal/cells.h"
#include "host/terminal/glyph_bytes.h"
#include "host/terminal/parameter_strings.h"
#include "host/terminal/terminfo.h"

// How a cell is shown: plain, or marked (the drawn cursor where the terminal
// cannot shape its own, a row next to a hidden one).
enum class CellLook : std::uint8_t { Plain, Underlined, Reversed };

struct TerminalCell {
  Glyph glyph = kBlankGlyph;
  CellLook look = CellLook::Plain;
  std::uint8_t unused = 0;  // so that a cell is compared as one word
  friend bool operator==(TerminalCell a, TerminalCell b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  }
};

enum class CursorShape { Hidden, Underline, Block };

class TerminalPainter {
 public:
  TerminalPainter(const TerminalCapabilities& capabilities, GlyphBytes glyphs);

  // The terminal is `rows` x `columns` and what it shows is unknown: the
  // next output clears it first.
  void Reset(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // False from a Reset to the next output: until then what the terminal
  // shows is unknown.
  bool knowsTheTerminal() const { return cleared_; }

  // Brings the cells of terminal row `row` from `column` on (both from 0) to
  // `cells`; cells outside the terminal are left out. The first output after
  // a Reset clears the terminal first, even when no cell is given.
  void Paint(int row, int column, std::span<const TerminalCell> cells);
  // Blanks terminal row `row` (from 0): what it still shows is painted over.
  void BlankRow(int row);
  // Whether every cell of terminal row `row` outside columns [from, to) is
  // blank on the terminal, as far as the painter knows (it knows the cells
  // it has painted since the last Reset).
  bool BlankOutside(int row, int from, int to) const {
    const Ink ink = ink_[static_cast<std::size_t>(row)];
    return ink.first >= ink.end || (ink.first >= from && ink.end <= to);
  }
  // The terminal's cursor at (row, column), shown in `shape` where the
  // terminal can shape it (CanShapeCursor), else just shown; or hidden.
  void PlaceCursor(int row, int column, CursorShape shape);
  bool CanShapeCursor() const { return !capabilities_.cursorShape.empty(); }
  void Bell() { out_ += capabilities_.ringBell; }
  // Appends a capability string as it is (the modes at start and end).
  void Send(const std::string& text) { out_ += text; }

  // The bytes to write, all of them in one write; empty when nothing changed.
  std::string TakeOutput();
  // The same without taking them: the painter keeps its buffer for the next
  // frame once they are written and ClearOutput is called.
  const std::string& output() const { return out_; }
  void ClearOutput() { out_.clear(); }

 private:
  void MoveTo(int row, int column);
  void SetLook(CellLook look);
  void SetLineDrawing(bool on);

  const TerminalCapabilities& capabilities_;
  ParameterizedString cursorAddress_;
  GlyphBytes glyphs_;
  int rows_ = 0;
  int columns_ = 0;
  bool cleared_ = false;
  // Each cell as a word XOR the blank cell's, so that a row that shows
  // nothing is all zeros.
  static std::uint32_t Word(TerminalCell cell) {
    return std::bit_cast<std::uint32_t>(cell) ^ std::bit_cast<std::uint32_t>(TerminalCell{});
  }
  // rows_ x columns_ words, a row's made blank when it is first painted
  // after a Reset (most rows of most pages are never painted).
  std::unique_ptr<std::uint32_t[]> shown_;
  std::size_t shownSize_ = 0;
  // Each row's columns [first, end) outside which all is blank; `painted`:
  // its words in shown_ are set.
  struct Ink {
    int first = 0, end = 0;
    bool painted = false;
  };
  std::vector<Ink> ink_;
  std::vector<TerminalCell> blanks_;  // a row of them
  // Where the terminal's cursor is, -1 when unknown (after a write into the
  // last column, where terminals differ).
  int cursorRow_ = -1;
  int cursorColumn_ = -1;
  enum class Visibility { Unknown, Hidden, Shown } visibility_ = Visibility::Unknown;
  CursorShape shapeSent_ = CursorShape::Hidden;  // Hidden: none sent yet
  CellLook look_ = CellLook::Plain;
  bool lineDrawing_ = false;
  std::string out_;
};
