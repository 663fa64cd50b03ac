/*
 * Reduces each screen cell to one printable character. A cell that holds a code is translated
 * directly; only an empty one goes on to FrameCharacter, which looks at the pixels in and just
 * outside the cell. Nothing is kept between calls, so the answer depends on the screen alone.
 */
#include "host/terminal_cells.h"

#include <algorithm>

#include "host/codepage437.h"

namespace {

constexpr char32_t kBlank = U' ';
constexpr int kLast = Screen::kCellPixels - 1;

// C0 and C1 controls and DEL would be acted on by the terminal, not shown.
bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Separate bits, so each combination is one value for the switch: right and down give 2 | 8 = 10.
enum Side : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

}  // namespace

char32_t TerminalCharacter(const Screen& screen, int row, int column) {
  const std::uint8_t code = screen.cell(row, column);
  if (code == Screen::kEmptyCell) return FrameCharacter(screen, row, column);
  const char32_t shown = UnicodeFor(code);
  return IsControl(shown) ? U'?' : shown;
}

char32_t FrameCharacter(const Screen& screen, int row, int column) {
  const int x0 = (column - 1) * Screen::kCellPixels;
  const int y0 = (row - 1) * Screen::kCellPixels;
  // Offsets run from -1 to kCellPixels, one pixel into each neighbour; for cells at the screen's
  // edge that lies outside the screen.
  const auto lit = [&](int x, int y) { return screen.pixel(x0 + x, y0 + y); };

  unsigned sides = 0;
  // The bounds start inverted, so the first lit pixel sets all four and right stays -1 when there
  // is none.
  int left = Screen::kCellPixels, right = -1, top = Screen::kCellPixels, bottom = -1;
  for (int i = 0; i < Screen::kCellPixels; ++i) {
    // A line along the border of the cell lights no pixel of the neighbour,
    // so only lines that cross the border connect.
    if (lit(0, i) && lit(-1, i)) sides |= kLeft;
    if (lit(kLast, i) && lit(kLast + 1, i)) sides |= kRight;
    if (lit(i, 0) && lit(i, -1)) sides |= kUp;
    if (lit(i, kLast) && lit(i, kLast + 1)) sides |= kDown;
    for (int j = 0; j < Screen::kCellPixels; ++j) {
      if (!lit(i, j)) continue;
      left = std::min(left, i);
      right = std::max(right, i);
      top = std::min(top, j);
      bottom = std::max(bottom, j);
    }
  }
  if (right < 0) return kBlank;

  switch (sides) {
    case 0:
      // A patch 5 wide and 3 tall compares 4 >= 2 and gives ─; a single pixel compares 0 >= 0,
      // also ─.
      return right - left >= bottom - top ? U'─' : U'│';
    case kLeft:
    case kRight:
    case kLeft | kRight:
      return U'─';
    case kUp:
    case kDown:
    case kUp | kDown:
      return U'│';
    case kRight | kDown:
      return U'┌';
    case kLeft | kDown:
      return U'┐';
    case kRight | kUp:
      return U'└';
    case kLeft | kUp:
      return U'┘';
    case kUp | kDown | kRight:
      return U'├';
    case kUp | kDown | kLeft:
      return U'┤';
    case kLeft | kRight | kDown:
      return U'┬';
    case kLeft | kRight | kUp:
      return U'┴';
    // Only all four sides (15) are left.
    default:
      return U'┼';
  }
}
