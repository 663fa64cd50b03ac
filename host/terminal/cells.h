// What each cell of the screen shows in the terminal: its character in code
// page 437, a blank, or a line-drawing character where a frame crosses it.
#pragma once

#include <cstdint>

#include "console/screen.h"

// What a cell shows, as a small number: 0-255 a code page 437 code shown as
// its character (32 for a blank), kFirstLineGlyph onwards a line-drawing
// character of a frame. Rows of glyphs are cheap to keep and compare.
using Glyph = std::uint16_t;
inline constexpr Glyph kBlankGlyph = 32;
inline constexpr Glyph kFirstLineGlyph = 256;
inline constexpr int kLineGlyphCount = 11;  // ─ │ ┌ ┐ └ ┘ ├ ┤ ┬ ┴ ┼

// The character a glyph shows. Never a control character, so nothing but
// printable text reaches the terminal.
//   65 -> U+0041 'A'    196 -> U+2500 ─    127 -> U+2302 ⌂
//   kFirstLineGlyph -> U+2500 ─
//   7 (drawn only by mistake) -> '?'
char32_t GlyphCharacter(Glyph glyph);

// The glyphs of row 1-25, one per column: `glyphs` holds screen.columns().
// Only the columns within the row's extent are looked at; the rest are
// blanks. Frame characters depend on the pixels of the rows above and
// below, so the glyphs of a row with frame lines change when either
// neighbour changes.
struct RowGlyphsShown {
  // The columns up to the last glyph that is not a blank: 0 when the row
  // shows nothing.
  //   "AB" drawn in columns 3-4, the rest empty -> 4
  //   a drawn blank, or nothing drawn           -> 0
  int width = 0;
  // Some glyph is a frame's, read from the neighbours' pixels too.
  bool readsNeighbours = false;
};
RowGlyphsShown RowGlyphs(const Screen& screen, int row, Glyph* glyphs);

// The character shown in the cell at (row, column), rows 1-25, columns
// 1-screen.columns(): GlyphCharacter of the cell's glyph.
//   a drawn 'A'                          -> U+0041
//   a drawn 196                          -> U+2500 (its code page 437 character)
//   an empty cell with no pixel lit      -> U+0020
//   an empty cell on a frame's top edge  -> U+2500 (FrameCharacter)
char32_t TerminalCharacter(const Screen& screen, int row, int column);

// The line-drawing character for the lit pixels of the cell at (row, column),
// or U+0020 when none is lit. A frame line that crosses a side of the cell
// into the neighbouring cell (a lit pixel on each side of the border) is a
// connection on that side; the connections pick the character:
//   left and right -> ─, up and down -> │, right and down -> ┌ (a top-left
//   corner), three sides -> ├ ┤ ┬ ┴, all four -> ┼.
// A line that ends inside the cell keeps its direction (only left -> ─).
// Pixels that touch no neighbour (a frame smaller than a cell) give ─ when
// they are at least as wide as they are tall, otherwise │.
char32_t FrameCharacter(const Screen& screen, int row, int column);
