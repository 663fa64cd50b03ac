#include "console/screen.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "console/font.h"

std::uint8_t Screen::cell(int row, int column) const {
  assert(row >= 1 && row <= kRows && "row outside 1-25");
  assert(column >= 1 && column <= columns() && "column outside the mode");
  return this->row(row).cells[column - 1];
}

std::uint64_t Screen::cellPixels(int row, int column) const {
  assert(row >= 1 && row <= kRows && "row outside 1-25");
  assert(column >= 1 && column <= columns() && "column outside the mode");
  return this->row(row).pixels[column - 1];
}

bool Screen::Row::IsEmpty() const {
  // Eight cells a word (the row's 80 are whole words), up to the first that
  // shows something: a drawn row nearly always does within its first cells.
  for (std::size_t column = 0; column < static_cast<std::size_t>(extent); column += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, &cells[column], 8);
    if (eight != 0) return false;
  }
  return std::all_of(pixels.begin(), pixels.begin() + extent, [](std::uint64_t eight) { return eight == 0; });
}

void Screen::Row::Clear() {
  const auto used = static_cast<std::size_t>(extent);
  std::memset(cells.data(), kEmptyCell, used);
  std::memset(pixels.data(), 0, used * sizeof pixels[0]);
  extent = 0;
}

bool Screen::Row::SameAs(const Row& other) const {
  // Beyond both extents both rows are empty.
  const auto used = static_cast<std::size_t>(std::max(extent, other.extent));
  return std::equal(cells.begin(), cells.begin() + used, other.cells.begin()) &&
         std::equal(pixels.begin(), pixels.begin() + used, other.pixels.begin());
}

std::string Screen::rowText(int row) const {
  std::string text;
  for (const std::uint8_t code : rowCells(row)) text.push_back(code == kEmptyCell ? ' ' : static_cast<char>(code));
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
  // Only rows with something in them change; the others keep their stamps.
  for (int row = 1; row <= kRows; ++row) {
    Row& cleared = this->row(row);
    if (cleared.extent == 0) continue;
    const bool changed = !cleared.IsEmpty();
    cleared.Clear();
    if (changed) Touch(row);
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
  while (!text.empty()) {
    if (cursorColumn_ > columns()) NewLine();
    // The characters that fit in the rest of the row, drawn in one go.
    const std::string_view run = text.substr(0, static_cast<std::size_t>(columns() - cursorColumn_ + 1));
    DrawCells(cursorRow_, cursorColumn_, run);
    cursorColumn_ += static_cast<int>(run.size());
    text.remove_prefix(run.size());
  }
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
  LightRun(top, left, right);
  LightRun(bottom, left, right);
  // The corners belong to the runs already.
  LightColumn(left, top + 1, bottom - 1);
  LightColumn(right, top + 1, bottom - 1);
}

// An empty cell is drawn as the blank glyph: all its pixels dark. Typing
// over a character with itself (a refused key, an unchanged answer) is no
// change a host needs to hear about.
bool Screen::Draw(Row& row, int column, std::uint8_t code) {
  const std::uint64_t glyph = kGlyphWords[code];
  std::uint8_t& cell = row.cells[column - 1];
  std::uint64_t& pixels = row.pixels[column - 1];
  if (cell == code && pixels == glyph) return false;
  cell = code;
  pixels = glyph;
  return true;
}

void Screen::DrawCell(int row, int column, std::uint8_t code) {
  Row& drawn = this->row(row);
  if (!Draw(drawn, column, code)) return;
  drawn.Reaches(column);
  Touch(row);
}

void Screen::DrawCells(int row, int column, std::string_view codes) {
  Row& drawn = this->row(row);
  std::uint8_t* cell = &drawn.cells[column - 1];
  std::uint64_t* pixels = &drawn.pixels[column - 1];
  // Draw() for each code, the changes gathered without a branch; the codes
  // eight at a time as one word where there are eight.
  std::uint64_t difference = 0;
  std::size_t i = 0;
  for (; i + 8 <= codes.size(); i += 8) {
    std::uint64_t eight;
    std::uint64_t before;
    std::memcpy(&eight, codes.data() + i, 8);
    std::memcpy(&before, cell + i, 8);
    difference |= eight ^ before;
    std::memcpy(cell + i, &eight, 8);
    const auto drawPixels = [&](std::size_t j) {
      const std::uint64_t glyph = kGlyphWords[static_cast<std::uint8_t>(codes[j])];
      difference |= pixels[j] ^ glyph;
      pixels[j] = glyph;
    };
    // Spelled out: compilers leave a loop of eight rolled up at -O2.
    drawPixels(i);
    drawPixels(i + 1);
    drawPixels(i + 2);
    drawPixels(i + 3);
    drawPixels(i + 4);
    drawPixels(i + 5);
    drawPixels(i + 6);
    drawPixels(i + 7);
  }
  for (; i < codes.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(codes[i]);
    const std::uint64_t glyph = kGlyphWords[code];
    difference |= (pixels[i] ^ glyph) | (cell[i] ^ code);
    cell[i] = code;
    pixels[i] = glyph;
  }
  if (difference == 0) return;
  drawn.Reaches(column - 1 + static_cast<int>(codes.size()));
  Touch(row);
}

void Screen::ScrollUp() {
  // Rows 1-24 move up together, cells and pixels alike; row 25 stays. A row
  // changes only where the one below it looked different (two blank rows
  // scroll as nothing); the row that was row 1 comes back empty as row 24.
  std::array<bool, kScrollingRows> changed{};
  for (int row = 1; row < kScrollingRows; ++row) {
    const Row& above = this->row(row);
    const Row& below = this->row(row + 1);
    changed[row - 1] = (above.extent != 0 || below.extent != 0) && !above.SameAs(below);
  }
  const Row& last = this->row(kScrollingRows);
  changed[kScrollingRows - 1] = !last.IsEmpty();
  std::rotate(place_.begin(), place_.begin() + 1, place_.begin() + kScrollingRows);
  Row& bottom = this->row(kScrollingRows);
  bottom.Clear();
  for (int row = 1; row <= kScrollingRows; ++row) {
    if (changed[row - 1]) Touch(row);
  }
  ++scrollCount_;
}

// Lighting a lit pixel again changes nothing.
void Screen::Light(int row, int byteColumn, std::uint64_t bits) {
  Row& lit = this->row(row);
  std::uint64_t& pixels = lit.pixels[byteColumn];
  if ((pixels & bits) == bits) return;
  pixels |= bits;
  lit.Reaches(byteColumn + 1);
  Touch(row);
}

void Screen::LightRun(int y, int left, int right) {
  if (y < 0 || y >= kPixelHeight) return;
  left = std::max(left, 0);
  right = std::min(right, pixelWidth() - 1);
  if (left > right) return;
  const int row = y / kCellPixels + 1;
  const int shift = 8 * (y % kCellPixels);
  const int first = left / 8;
  const int last = right / 8;
  // Whole cells between the two ends; bit 7 is the leftmost pixel.
  const std::uint64_t firstBits = std::uint64_t{0xFFu >> (left % 8)};
  const std::uint64_t lastBits = std::uint64_t{(0xFF00u >> (right % 8 + 1)) & 0xFFu};
  if (first == last) {
    Light(row, first, (firstBits & lastBits) << shift);
    return;
  }
  Light(row, first, firstBits << shift);
  for (int byteColumn = first + 1; byteColumn < last; ++byteColumn) {
    Light(row, byteColumn, std::uint64_t{0xFF} << shift);
  }
  Light(row, last, lastBits << shift);
}

void Screen::LightColumn(int x, int top, int bottom) {
  if (x < 0 || x >= pixelWidth()) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, kPixelHeight - 1);
  // The pixel in every pixel row of a cell, then only those from top to
  // bottom: one word for each text row that the line crosses.
  const std::uint64_t column = (std::uint64_t{0x80} >> (x % 8)) * 0x0101010101010101;
  for (int y = top; y <= bottom; y = (y / kCellPixels + 1) * kCellPixels) {
    const int from = y % kCellPixels;
    const int to = std::min(bottom - (y - from), kCellPixels - 1);
    const std::uint64_t rows = (~std::uint64_t{0} >> (8 * (7 - to))) & (~std::uint64_t{0} << (8 * from));
    Light(y / kCellPixels + 1, x / 8, column & rows);
  }
}
