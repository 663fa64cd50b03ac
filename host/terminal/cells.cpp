#include "host/terminal/cells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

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

// A cell's pixels and those of its four neighbours, a word each as the
// screen keeps them (pixel row y in bits 8y to 8y + 7, bit 7 of each byte
// the leftmost pixel); a neighbour off the screen is dark.
struct Neighbourhood {
  std::uint64_t own, left, right, up, down;
};

constexpr std::uint64_t kLeftColumn = 0x8080808080808080;   // the leftmost pixel of every pixel row
constexpr std::uint64_t kRightColumn = 0x0101010101010101;  // the rightmost

Neighbourhood NeighbourhoodOf(const Screen& screen, int row, int column) {
  return {screen.cellPixels(row, column), column > 1 ? screen.cellPixels(row, column - 1) : 0,
          column < screen.columns() ? screen.cellPixels(row, column + 1) : 0,
          row > 1 ? screen.cellPixels(row - 1, column) : 0, row < Screen::kRows ? screen.cellPixels(row + 1, column) : 0};
}

// The frame glyph of an empty cell from its pixels and its neighbours'.
Glyph FrameGlyph(const Neighbourhood& cell) {
  const std::uint64_t own = cell.own;
  if (own == 0) return kBlankGlyph;
  // A line along the border of the cell lights no pixel of the neighbour,
  // so only lines that cross the border connect: a lit pixel on each side
  // of it in the same pixel row (or column).
  unsigned sides = 0;
  if ((own & kLeftColumn) & ((cell.left & kRightColumn) << 7)) sides |= kLeft;
  if ((own & kRightColumn) & ((cell.right & kLeftColumn) >> 7)) sides |= kRight;
  if ((own & 0xFF) & (cell.up >> 56)) sides |= kUp;
  if ((own >> 56) & (cell.down & 0xFF)) sides |= kDown;

  switch (sides) {
    case 0: {
      // The lit pixel columns: the pixel rows OR-ed.
      std::uint64_t any = own | own >> 32;
      any |= any >> 16;
      any |= any >> 8;
      const auto columns = static_cast<std::uint8_t>(any);
      const int left = std::countl_zero(columns);
      const int right = 7 - std::countr_zero(columns);
      const int top = std::countr_zero(own) / 8;
      const int bottom = (63 - std::countl_zero(own)) / 8;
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
  return code == Screen::kEmptyCell ? FrameGlyph(NeighbourhoodOf(screen, row, column)) : code;
}

}  // namespace

char32_t GlyphCharacter(Glyph glyph) {
  if (glyph >= kFirstLineGlyph) return kLineCharacters[glyph - kFirstLineGlyph];
  const char32_t shown = UnicodeFor(static_cast<std::uint8_t>(glyph));
  return IsControl(shown) ? U'?' : shown;
}

RowGlyphsShown RowGlyphs(const Screen& screen, int row, Glyph* glyphs) {
  static constexpr auto kBlanks = [] {
    std::array<Glyph, Screen::kMaxColumns> blanks{};
    blanks.fill(kBlankGlyph);
    return blanks;
  }();
  const int columns = screen.columns();
  // Beyond the row's extent nothing is drawn or lit: blanks.
  const int extent = screen.rowExtent(row);
  std::copy(kBlanks.begin() + extent, kBlanks.begin() + columns, glyphs + extent);
  const std::span<const std::uint8_t> codes = screen.rowCells(row);
  const std::span<const std::uint64_t> pixels = screen.rowPixels(row);
  // The rows above and below matter only to the frames' empty cells.
  std::span<const std::uint64_t> above, below;
  RowGlyphsShown shown;
  for (int i = 0; i < extent; ++i) {
    const std::uint8_t code = codes[i];
    Glyph glyph = code;
    if (code == Screen::kEmptyCell) {
      glyph = kBlankGlyph;
      if (pixels[i] != 0) {
        if (!shown.readsNeighbours) {
          if (row > 1) above = screen.rowPixels(row - 1);
          if (row < Screen::kRows) below = screen.rowPixels(row + 1);
          shown.readsNeighbours = true;
        }
        glyph = FrameGlyph({pixels[i], i > 0 ? pixels[i - 1] : 0, i + 1 < columns ? pixels[i + 1] : 0,
                            above.empty() ? 0 : above[i], below.empty() ? 0 : below[i]});
      }
    }
    glyphs[i] = glyph;
    if (glyph != kBlankGlyph) shown.width = i + 1;
  }
  return shown;
}

char32_t TerminalCharacter(const Screen& screen, int row, int column) {
  return GlyphCharacter(CellGlyph(screen, row, column));
}

char32_t FrameCharacter(const Screen& screen, int row, int column) {
  return GlyphCharacter(FrameGlyph(NeighbourhoodOf(screen, row, column)));
}
