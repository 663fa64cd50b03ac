// The screen as a plain value: the mode, 25 rows of text cells, the pixels,
// the cursor and its shape, with the writing rules that every page relies on.
// No I/O: a host is handed this value and shows it.
#pragma once

#include <array>
#include <cstdint>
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
  // False outside the mode's pixels.
  bool pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= kPixelHeight) return false;
    return (pixels_[y][x / 8] >> (7 - x % 8)) & 1;
  }
  // Eight pixels of row y from x = 8 * byteColumn, bit 7 the leftmost: the
  // pixels of one cell's row when byteColumn is the cell's column - 1.
  // Byte columns outside 0 to columns() - 1 (and rows outside 0-199) are dark.
  std::uint8_t pixelByte(int byteColumn, int y) const {
    if (byteColumn < 0 || byteColumn >= columns() || y < 0 || y >= kPixelHeight) return 0;
    return pixels_[y][byteColumn];
  }
  // Changes since construction: a row's stamp is the value of changeCount()
  // when a cell or pixel of that row last changed (a mode switch, a clear and
  // a scroll count as changes of the rows they touch). Hosts compare stamps
  // to send only the rows that changed since they last showed the screen.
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
  void DrawCell(int row, int column, std::uint8_t code);
  void ScrollUp();
  void SetPixel(int x, int y);
  void Touch(int row) { rowStamps_[row - 1] = ++changeCount_; }

  ScreenMode mode_ = ScreenMode::Text;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool insertMode_ = false;
  long scrollCount_ = 0;
  // Nothing lit since the last clear: clearing again has nothing to do.
  bool dark_ = true;
  std::uint64_t changeCount_ = 0;
  std::array<std::uint64_t, kRows> rowStamps_{};
  std::array<std::array<std::uint8_t, kMaxColumns>, kRows> cells_{};
  // One bit a pixel, bit 7 of each byte the leftmost, so that a glyph's row
  // is one byte of a cell-aligned pixel row.
  std::array<std::array<std::uint8_t, kMaxColumns>, kPixelHeight> pixels_{};
};
