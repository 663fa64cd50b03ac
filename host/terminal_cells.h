// What each cell of the screen shows in the terminal: its character in code
// page 437, a blank, or a line-drawing character where a frame crosses it.
#pragma once

#include "console/screen.h"

// The character shown in the cell at (row, column), rows 1-25, columns
// 1-screen.columns(). Never a control character, so nothing but printable
// text reaches the terminal.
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
