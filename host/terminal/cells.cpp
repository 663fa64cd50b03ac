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

// The frame glyph of an empty cell from its pixels, a byte per pixel row
// (bit 7 the leftmost), with the bytes of its four neighbours.
Glyph FrameGlyph(const Screen& screen, int row, int column) {
  const int byteColumn = column - 1;
  const int y0 = (row - 1) * Screen::kCellPixels;
  std::uint8_t any = 0;
  for (int j = 0; j < Screen::kCellPixels; ++j) any |= screen.pixelByte(byteColumn, y0 + j);
  if (any == 0) return kBlankGlyph;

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
  return code == Screen::kEmptyCell ? FrameGlyph(screen, row, column) : code;
}

}  // namespace

char32_t GlyphCharacter(Glyph glyph) {
  if (glyph >= kFirstLineGlyph) return kLineCharacters[glyph - kFirstLineGlyph];
  const char32_t shown = UnicodeFor(static_cast<std::uint8_t>(glyph));
  return IsControl(shown) ? U'?' : shown;
}

void RowGlyphs(const Screen& screen, int row, Glyph* glyphs) {
  for (int column = 1; column <= screen.columns(); ++column) glyphs[column - 1] = CellGlyph(screen, row, column);
}

char32_t TerminalCharacter(const Screen& screen, int row, int column) {
  return GlyphCharacter(CellGlyph(screen, row, column));
}

char32_t FrameCharacter(const Screen& screen, int row, int column) {
  return GlyphCharacter(FrameGlyph(screen, row, column));
}
