#include "host/web/frame.h"

#include <algorithm>

namespace {

constexpr int kUnderlineRows = 2;
constexpr int kBlockRows = 4;

}  // namespace

PixelBox CursorBox(const Screen& screen) {
  const int column = std::min(screen.cursorColumn(), screen.columns());
  const int height = screen.insertMode() ? kBlockRows : kUnderlineRows;
  const int cellBottom = screen.cursorRow() * Screen::kCellPixels;
  return {(column - 1) * Screen::kCellPixels, cellBottom - height, Screen::kCellPixels, height};
}

std::optional<RowSpan> CanvasFrame::Update(const Screen& screen) {
  std::optional<RowSpan> changed;
  const bool everything = screen.pixelWidth() != width_;
  if (everything) {
    width_ = screen.pixelWidth();
    rgba_.assign(static_cast<std::size_t>(width_) * Screen::kPixelHeight * kBytesPerPixel, 0);
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (!everything && screen.rowStamp(row) == shownStamps_[row - 1]) continue;
    shownStamps_[row - 1] = screen.rowStamp(row);
    CopyRow(screen, row);
    if (!changed) changed = RowSpan{row, row};
    changed->lastRow = row;
  }
  return changed;
}

void CanvasFrame::CopyRow(const Screen& screen, int row) {
  const int firstY = (row - 1) * Screen::kCellPixels;
  for (int y = firstY; y < firstY + Screen::kCellPixels; ++y) {
    std::uint8_t* out = rgba_.data() + static_cast<std::size_t>(y) * width_ * kBytesPerPixel;
    for (int byteColumn = 0; byteColumn < screen.columns(); ++byteColumn) {
      const std::uint8_t eight = screen.pixelByte(byteColumn, y);
      for (int bit = 7; bit >= 0; --bit) {
        const std::uint8_t level = (eight >> bit) & 1 ? 0xFF : 0x00;
        out[0] = out[1] = out[2] = level;
        out[3] = 0xFF;
        out += kBytesPerPixel;
      }
    }
  }
}
