// What the web page's canvas is sent to show a screen: its pixels as RGBA,
// the text rows whose pixels changed since the last frame, and the cursor's
// box. No browser here, so it is tested natively.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/screen.h"

// Text rows, counted from 1 as the screen counts them, first <= last.
struct RowSpan {
  int firstRow;
  int lastRow;
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// A rectangle of pixels: (x, y) its top-left pixel.
struct PixelBox {
  int x;
  int y;
  int width;
  int height;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Where the cursor is drawn: over the cell at the cursor, inverting what is
// there. Overwrite mode underlines the cell (its two bottom pixel rows);
// insert mode shows the larger block of its lower half, as the PC's two
// cursor shapes did. Just after a character in the last column the cursor
// stands past the row's end; it is drawn on the last column instead.
//   cursor (23,29), overwrite      -> {224, 182, 8, 2}
//   cursor (23,29), insert         -> {224, 180, 8, 4}
//   cursor (5,41) in Mode320       -> {312, 38, 8, 2}
PixelBox CursorBox(const Screen& screen);

// The canvas's copy of the screen's pixels: 4 bytes a pixel (red, green,
// blue, alpha), lit pixels white and the others black, all opaque, row
// after row, pixelWidth() pixels a row.
class CanvasFrame {
 public:
  static constexpr int kBytesPerPixel = 4;

  // Brings the copy in line with `screen` and returns the rows that changed
  // since the last call: every row at the first call and when the width
  // changed, else the span from the first to the last row whose change stamp
  // moved; nothing when the picture is as it was.
  std::optional<RowSpan> Update(const Screen& screen);

  const std::uint8_t* rgba() const { return rgba_.data(); }
  int width() const { return width_; }

 private:
  void CopyRow(const Screen& screen, int row);

  int width_ = 0;
  std::array<std::uint64_t, Screen::kRows> shownStamps_{};
  std::vector<std::uint8_t> rgba_;
};
