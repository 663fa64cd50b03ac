// The screen as a plain value: the mode, 25 rows of text cells, the pixels,
// the cursor and its shape, with the writing rules that every page relies on.
// No I/O: a host is handed this value and shows it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class ScreenMode { Text, Mode320, Mode640 };
inline constexpr ScreenMode Mode320 = ScreenMode::Mode320;
inline constexpr ScreenMode Mode640 = ScreenMode::Mode640;

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kScrollingRows = 24;  // row 25 never scrolls
  static constexpr int kMaxColumns = 80;
  static constexpr int kCellPixels = 8;
  static constexpr int kPixelHeight = 200;
  static constexpr int kMaxPixelWidth = 640;
  static constexpr std::uint8_t kEmptyCell = 0;  // nothing drawn since the last clear

  // The screen starts in the text mode, cleared, cursor at (1,1).
  Screen() = default;

  ScreenMode mode() const { return mode_; }
  int columns() const { return mode_ == Mode320 ? 40 : 80; }
  int pixelWidth() const { return columns() * kCellPixels; }

  // The cursor; just after a character in the last column it stands at
  // columns() + 1 of the same row until the next character or newline.
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }

  // The line editor's insert flag, shown by hosts as the cursor's shape
  // (a block in insert mode, an underline otherwise); off outside an answer.
  bool insertMode() const { return insertMode_; }
  void SetInsertMode(bool on) { insertMode_ = on; }

  // The code drawn in a cell, or kEmptyCell. Row 1-25, column 1-columns().
  std::uint8_t cell(int row, int column) const;
  // The row's cells as bytes, an empty cell as a blank: exactly columns() long.
  std::string rowText(int row) const;
  // A column beyond which the row has had nothing drawn or lit since it was
  // last cleared, so that its cells there are empty and its pixels dark; 0
  // for a row with nothing in it. A bound: cells within it may be empty too.
  int rowExtent(int row) const { return std::min(this->row(row).extent, columns()); }
  // The row's cells, an empty cell as kEmptyCell: exactly columns() long.
  std::span<const std::uint8_t> rowCells(int row) const {
    return std::span<const std::uint8_t>(this->row(row).cells).first(static_cast<std::size_t>(columns()));
  }
  // False outside the mode's pixels.
  bool pixel(int x, int y) const { return (pixelByte(x >> 3, y) >> (7 - (x & 7))) & 1; }
  // Eight pixels of row y from x = 8 * byteColumn, bit 7 the leftmost: the
  // pixels of one cell's row when byteColumn is the cell's column - 1.
  // Byte columns outside 0 to columns() - 1 (and rows outside 0-199) are dark.
  std::uint8_t pixelByte(int byteColumn, int y) const {
    if (byteColumn < 0 || byteColumn >= columns() || y < 0 || y >= kPixelHeight) return 0;
    return static_cast<std::uint8_t>(row(y / kCellPixels + 1).pixels[byteColumn] >> (8 * (y % kCellPixels)));
  }
  // All 64 pixels of a cell at once, pixel row y of the cell in bits 8y to
  // 8y + 7 (the leftmost pixel highest): pixelByte(column - 1, 8 * (row - 1) + y)
  // for y = 0 to 7. Row 1-25, column 1-columns().
  std::uint64_t cellPixels(int row, int column) const;
  // The row's pixels, a word per cell as cellPixels gives them: exactly
  // columns() long.
  std::span<const std::uint64_t> rowPixels(int row) const {
    return std::span<const std::uint64_t>(this->row(row).pixels).first(static_cast<std::size_t>(columns()));
  }
  // Changes since construction: a row's stamp is the value of changeCount()
  // when a cell or pixel of that row last changed, and moves only then (a
  // mode switch changes every row; a clear or a scroll only the rows that
  // look different afterwards; drawing what is there already, none). Hosts
  // compare stamps to send only the rows that changed since they last showed
  // the screen.
  std::uint64_t changeCount() const { return changeCount_; }
  std::uint64_t rowStamp(int row) const { return rowStamps_[row - 1]; }
  // Counts every scroll since construction, so a caller can tell how far
  // what it drew has moved.
  long scrollCount() const { return scrollCount_; }

  // Nothing happens when the mode is already in force; otherwise the screen
  // switches, clears and homes the cursor.
  void SelectMode(ScreenMode mode);
  void Clear();
  // Row 1-25, column 1-columns(); anything else is a programming error.
  void SetCursor(int row, int column);
  // Also accepts the pending position columns() + 1, for the line editor.
  void PlaceCursor(int row, int column);

  // The text rule: a text that does not fit in the rest of the row moves to
  // the next row first, unless the cursor is in column 1; then character by
  // character.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  // Character by character, without the fit rule (prompts).
  void WriteCharacters(std::string_view text);
  // One character at the cursor, wrapping first when the cursor is past the
  // last column; the cursor moves one column right.
  void PutCharacter(std::uint8_t code);
  // Column 1 of the next row; from row 24 or 25 rows 1-24 scroll up instead
  // and the cursor goes to (24,1).
  void NewLine();
  // Makes a cell empty again, pixels included; the cursor does not move.
  void BlankCell(int row, int column);
  // One-pixel outline between two opposite corners, corners included,
  // clipped to the mode's pixels. The cursor does not move.
  void FrameRectangle(int x1, int y1, int x2, int y2);

 private:
  // One text row as the screen keeps it: its cells, and each cell's 8x8
  // pixels as one word (pixel row y of the cell in bits 8y to 8y + 7, the
  // leftmost pixel highest), so that drawing a character is one store.
  struct Row {
    std::array<std::uint8_t, kMaxColumns> cells{};
    std::array<std::uint64_t, kMaxColumns> pixels{};
    // Cells from column `extent` + 1 on have had nothing drawn or lit since
    // the row was last cleared: a clear or a scroll passes over them (and
    // over the whole row when it is 0) without looking.
    int extent = 0;
    void Reaches(int column) { extent = std::max(extent, column); }
    bool IsEmpty() const;
    void Clear();
    bool SameAs(const Row& other) const;
  };

  Row& row(int row) { return rows_[place_[row - 1]]; }
  const Row& row(int row) const { return rows_[place_[row - 1]]; }
  // Draws a code into a cell of `row`; false when that changed nothing.
  static bool Draw(Row& row, int column, std::uint8_t code);
  void DrawCell(int row, int column, std::uint8_t code);
  // Codes into consecutive cells of one row from `column`.
  void DrawCells(int row, int column, std::string_view codes);
  void ScrollUp();
  // Lights `bits` of a cell's pixels.
  void Light(int row, int byteColumn, std::uint64_t bits);
  // Pixels left to right of pixel row y, and top to bottom of pixel column
  // x, clipped to the mode.
  void LightRun(int y, int left, int right);
  void LightColumn(int x, int top, int bottom);
  void Touch(int row) { rowStamps_[row - 1] = ++changeCount_; }

  ScreenMode mode_ = ScreenMode::Text;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool insertMode_ = false;
  long scrollCount_ = 0;
  std::uint64_t changeCount_ = 0;
  std::array<std::uint64_t, kRows> rowStamps_{};
  std::array<Row, kRows> rows_{};
  // Which of rows_ holds each row on the screen: a scroll moves these, not
  // the rows' contents. Row 25 never moves.
  std::array<std::uint8_t, kRows> place_ = [] {
    std::array<std::uint8_t, kRows> places{};
    for (int i = 0; i < kRows; ++i) places[i] = static_cast<std::uint8_t>(i);
    return places;
  }();
};
