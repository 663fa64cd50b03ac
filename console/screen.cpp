#include "console/screen.h"

#include <algorithm>
#include <cassert>

#include "console/font.h"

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

void Screen::SelectMode(ScreenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Clear();
  // The width changed: every row looks different even where nothing was drawn.
  for (int row = 1; row <= kRows; ++row) Touch(row);
}

void Screen::Clear() {
  for (int row = 1; row <= kRows; ++row) {
    auto& cells = cells_[row - 1];
    if (std::any_of(cells.begin(), cells.end(), [](std::uint8_t code) { return code != kEmptyCell; })) {
      cells.fill(kEmptyCell);
      Touch(row);
    }
  }
  if (!dark_) {
    for (int y = 0; y < kPixelHeight; ++y) {
      auto& pixels = pixels_[y];
      if (std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t byte) { return byte != 0; })) {
        pixels.fill(0);
        Touch(y / kCellPixels + 1);
      }
    }
    dark_ = true;
  }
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
  DrawCell(row, column, kEmptyCell);
}

void Screen::FrameRectangle(int x1, int y1, int x2, int y2) {
  const auto [left, right] = std::minmax(x1, x2);
  const auto [top, bottom] = std::minmax(y1, y2);
  for (int x = left; x <= right; ++x) {
    SetPixel(x, top);
    SetPixel(x, bottom);
  }
  for (int y = top; y <= bottom; ++y) {
    SetPixel(left, y);
    SetPixel(right, y);
  }
}

void Screen::DrawCell(int row, int column, std::uint8_t code) {
  // An empty cell is drawn as the blank glyph: all its pixels dark.
  static constexpr Glyph kDark{};
  const Glyph& glyph = code == kEmptyCell ? kDark : GlyphFor(code);
  const int y0 = (row - 1) * kCellPixels;
  bool changed = cells_[row - 1][column - 1] != code;
  cells_[row - 1][column - 1] = code;
  for (int y = 0; y < kCellPixels; ++y) {
    std::uint8_t& pixels = pixels_[y0 + y][column - 1];
    changed = changed || pixels != glyph[y];
    pixels = glyph[y];
    if (glyph[y] != 0) dark_ = false;
  }
  // Typing over a character with itself (a refused key, an unchanged answer)
  // is no change a host needs to hear about.
  if (changed) Touch(row);
}

void Screen::ScrollUp() {
  // Cells and pixels of rows 1-24 move together; row 25 stays where it is.
  std::move(cells_.begin() + 1, cells_.begin() + kScrollingRows, cells_.begin());
  cells_[kScrollingRows - 1].fill(kEmptyCell);
  const auto areaEnd = pixels_.begin() + kScrollingRows * kCellPixels;
  std::move(pixels_.begin() + kCellPixels, areaEnd, pixels_.begin());
  std::fill(areaEnd - kCellPixels, areaEnd, std::array<std::uint8_t, kMaxColumns>{});
  for (int row = 1; row <= kScrollingRows; ++row) Touch(row);
  ++scrollCount_;
}

void Screen::SetPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= kPixelHeight) return;
  std::uint8_t& byte = pixels_[y][x / 8];
  const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
  if (byte & bit) return;
  byte |= bit;
  dark_ = false;
  Touch(y / kCellPixels + 1);
}
