#include "console/screen.h"

#include <algorithm>
#include <cassert>

#include "console/font.h"

Screen::Screen() : pixels_(kMaxPixelWidth * kPixelHeight, 0) {}

std::uint8_t Screen::cell(int row, int column) const {
  assert(row >= 1 && row <= kRows && "row outside 1-25");
  assert(column >= 1 && column <= columns() && "column outside the mode");
  return cells_[row - 1][column - 1];
}

std::string Screen::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns(); ++column) {
    const std::uint8_t code = cell(row, column);
    text.push_back(code == kEmptyCell ? ' ' : static_cast<char>(code));
  }
  return text;
}

bool Screen::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= kPixelHeight) return false;
  return pixels_[y * kMaxPixelWidth + x] != 0;
}

void Screen::SelectMode(ScreenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Clear();
}

void Screen::Clear() {
  for (auto& row : cells_) row.fill(kEmptyCell);
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Screen::SetCursor(int row, int column) {
  assert(row >= 1 && row <= kRows && "cursor row outside 1-25");
  assert(column >= 1 && column <= columns() && "cursor column outside the mode");
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Screen::PlaceCursor(int row, int column) {
  assert(row >= 1 && row <= kRows && "cursor row outside 1-25");
  assert(column >= 1 && column <= columns() + 1 && "cursor column outside the mode");
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Screen::Write(std::string_view text) {
  const int rest = columns() - cursorColumn_ + 1;
  if (static_cast<int>(text.size()) > rest && cursorColumn_ != 1) NewLine();
  WriteCharacters(text);
}

void Screen::WriteLine(std::string_view text) {
  Write(text);
  NewLine();
}

void Screen::WriteCharacters(std::string_view text) {
  for (const char c : text) PutCharacter(static_cast<std::uint8_t>(c));
}

void Screen::PutCharacter(std::uint8_t code) {
  if (cursorColumn_ > columns()) NewLine();
  DrawCell(cursorRow_, cursorColumn_, code);
  ++cursorColumn_;
}

void Screen::NewLine() {
  if (cursorRow_ >= kScrollingRows) {
    ScrollUp();
    cursorRow_ = kScrollingRows;
  } else {
    ++cursorRow_;
  }
  cursorColumn_ = 1;
}

void Screen::BlankCell(int row, int column) {
  cells_[row - 1][column - 1] = kEmptyCell;
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y)
    for (int x = 0; x < kCellPixels; ++x) SetPixel(x0 + x, y0 + y, false);
}

void Screen::FrameRectangle(int x1, int y1, int x2, int y2) {
  const auto [left, right] = std::minmax(x1, x2);
  const auto [top, bottom] = std::minmax(y1, y2);
  for (int x = left; x <= right; ++x) {
    SetPixel(x, top, true);
    SetPixel(x, bottom, true);
  }
  for (int y = top; y <= bottom; ++y) {
    SetPixel(left, y, true);
    SetPixel(right, y, true);
  }
}

void Screen::DrawCell(int row, int column, std::uint8_t code) {
  cells_[row - 1][column - 1] = code;
  const Glyph& glyph = GlyphFor(code);
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y)
    for (int x = 0; x < kCellPixels; ++x)
      SetPixel(x0 + x, y0 + y, (glyph[y] >> (7 - x)) & 1);
}

void Screen::ScrollUp() {
  // Cells and pixels of rows 1-24 move together; row 25 stays where it is.
  std::move(cells_.begin() + 1, cells_.begin() + kScrollingRows, cells_.begin());
  cells_[kScrollingRows - 1].fill(kEmptyCell);
  const auto rowBytes = static_cast<std::ptrdiff_t>(kMaxPixelWidth) * kCellPixels;
  const auto areaEnd = pixels_.begin() + rowBytes * kScrollingRows;
  std::move(pixels_.begin() + rowBytes, areaEnd, pixels_.begin());
  std::fill(areaEnd - rowBytes, areaEnd, 0);
  ++scrollCount_;
}

void Screen::SetPixel(int x, int y, bool lit) {
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= kPixelHeight) return;
  pixels_[y * kMaxPixelWidth + x] = lit ? 1 : 0;
}
