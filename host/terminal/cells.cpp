#include "host/terminal/cells.h"

#include <bit>

#include "host/common/codepage437.h"

namespace {

// C0 and C1 controls and DEL would be acted on by the terminal, not shown.
bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

enum Side : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

// In the order of the line glyphs.
constexpr char32_t kLineCharacters[kLineGlyphCount] = {U'─', U'│', U'┌', U'┐', U'└', U'┘',
                                                       U'├', U'┤', U'┬', U'┴', U'┼'};
enum LineGlyph : Glyph {
  kHorizontal = kFirstLineGlyph,
  kVertical,
  kDownRight,
  kDownLeft,
  kUpRight,
  kUpLeft,
  kVerticalRight,
  kVerticalLeft,
  kHorizontalDown,
  kHorizontalUp,
  kCross,
};

// The lit pixels of a cell, its eight pixel rows OR-ed.
std::uint8_t LitPixels(const Screen& screen, int row, int column) {
  const int y0 = (row - 1) * Screen::kCellPixels;
  std::uint8_t any = 0;
  for (int j = 0; j < Screen::kCellPixels; ++j) any |= screen.pixelByte(column - 1, y0 + j);
  return any;
}

// The frame glyph of an empty cell from its pixels, a byte per pixel row
// (bit 7 the leftmost), with the bytes of its four neighbours; `any` holds
// its lit pixels (LitPixels).
Glyph FrameGlyph(const Screen& screen, int row, int column, std::uint8_t any) {
  // (Saying that the cell is on the screen lets the compiler drop the range
  // checks of pixelByte for the cell's own pixels.)
  if (any == 0 || row < 1 || row > Screen::kRows || column < 1 || column > screen.columns()) return kBlankGlyph;
  const int byteColumn = column - 1;
  const int y0 = (row - 1) * Screen::kCellPixels;

  // A line along the border of the cell lights no pixel of the neighbour,
  // so only lines that cross the border connect.
  unsigned sides = 0;
  int top = -1, bottom = -1;
  for (int j = 0; j < Screen::kCellPixels; ++j) {
    const std::uint8_t pixels = screen.pixelByte(byteColumn, y0 + j);
    if (pixels == 0) continue;
    if (top < 0) top = j;
    bottom = j;
    if ((pixels & 0x80) && (screen.pixelByte(byteColumn - 1, y0 + j) & 0x01)) sides |= kLeft;
    if ((pixels & 0x01) && (screen.pixelByte(byteColumn + 1, y0 + j) & 0x80)) sides |= kRight;
  }
  if (screen.pixelByte(byteColumn, y0) & screen.pixelByte(byteColumn, y0 - 1)) sides |= kUp;
  const int lastY = y0 + Screen::kCellPixels - 1;
  if (screen.pixelByte(byteColumn, lastY) & screen.pixelByte(byteColumn, lastY + 1)) sides |= kDown;

  switch (sides) {
    case 0: {
      const int left = std::countl_zero(any);
      const int right = 7 - std::countr_zero(any);
      return right - left >= bottom - top ? kHorizontal : kVertical;
    }
    case kLeft:
    case kRight:
    case kLeft | kRight:
      return kHorizontal;
    case kUp:
    case kDown:
    case kUp | kDown:
      return kVertical;
    case kRight | kDown:
      return kDownRight;
    case kLeft | kDown:
      return kDownLeft;
    case kRight | kUp:
      return kUpRight;
    case kLeft | kUp:
      return kUpLeft;
    case kUp | kDown | kRight:
      return kVerticalRight;
    case kUp | kDown | kLeft:
      return kVerticalLeft;
    case kLeft | kRight | kDown:
      return kHorizontalDown;
    case kLeft | kRight | kUp:
      return kHorizontalUp;
    default:
      return kCross;
  }
}

Glyph CellGlyph(const Screen& screen, int row, int column) {
  const std::uint8_t code = screen.cell(row, column);
  return code == Screen::kEmptyCell ? FrameGlyph(screen, row, column, LitPixels(screen, row, column)) : code;
}

}  // namespace

char32_t GlyphCharacter(Glyph glyph) {
  if (glyph >= kFirstLineGlyph) return kLineCharacters[glyph - kFirstLineGlyph];
  const char32_t shown = UnicodeFor(static_cast<std::uint8_t>(glyph));
  return IsControl(shown) ? U'?' : shown;
}

bool RowGlyphs(const Screen& screen, int row, Glyph* glyphs) {
  const int columns = screen.columns();
  // The lit pixels of every cell of the row at once, pixel row by pixel
  // row: most cells have none, and need no more than their code.
  // (Rows outside 1-25 have no glyphs; saying so lets the compiler drop the
  // range checks of pixelByte from the loop.)
  if (row < 1 || row > Screen::kRows) return true;
  std::uint8_t lit[Screen::kMaxColumns] = {};
  const int y0 = (row - 1) * Screen::kCellPixels;
  for (int y = y0; y < y0 + Screen::kCellPixels; ++y)
    for (int column = 0; column < columns; ++column) lit[column] |= screen.pixelByte(column, y);
  Glyph shown = 0;
  for (int column = 1; column <= columns; ++column) {
    const std::uint8_t code = screen.cell(row, column);
    const std::uint8_t any = lit[column - 1];
    const Glyph glyph =
        code != Screen::kEmptyCell ? code : any == 0 ? kBlankGlyph : FrameGlyph(screen, row, column, any);
    glyphs[column - 1] = glyph;
    shown |= glyph ^ kBlankGlyph;
  }
  return shown == 0;
}

char32_t TerminalCharacter(const Screen& screen, int row, int column) {
  return GlyphCharacter(CellGlyph(screen, row, column));
}

char32_t FrameCharacter(const Screen& screen, int row, int column) {
  return GlyphCharacter(FrameGlyph(screen, row, column, LitPixels(screen, row, column)));
}
