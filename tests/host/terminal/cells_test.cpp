/*
 * Checks that the pixels of drawn frames turn into the right box-drawing characters, cell by cell,
 * and that drawn text takes precedence over them. FramedScreen builds a screen from pixel
 * rectangles, and ExpectShown compares chosen cells of it with the characters expected there. The
 * last test uses TerminalCharacter, which the tests before it pin down for single cells, as the
 * reference for RowGlyphs: it walks the rows of several screens and compares glyphs, width and the
 * neighbour flag.
 */
#include "host/common/codepage437.h"
#include "host/terminal/cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Two opposite corners in pixels, in either order: the title page's frame gives y 90 before 45.
// Equal x or equal y values make the rectangle a single line, which is how the dividers are drawn.
struct Rectangle {
  int x1, y1, x2, y2;
};

struct Shown {
  int row;
  int column;
  char32_t character;
};

Screen FramedScreen(const std::vector<Rectangle>& frames) {
  Screen screen;
  screen.SelectMode(Mode320);
  for (const Rectangle& r : frames) screen.FrameRectangle(r.x1, r.y1, r.x2, r.y2);
  return screen;
}

// The characters are compared as UTF-8 strings so that a failure prints the glyphs themselves and
// not code point numbers.
void ExpectShown(const Screen& screen, const std::vector<Shown>& expected) {
  for (const Shown& cell : expected) {
    SCOPED_TRACE("row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column));
    EXPECT_EQ(Utf8Encoded(FrameCharacter(screen, cell.row, cell.column)), Utf8Encoded(cell.character));
  }
}

}  // namespace

// Cells in 320 mode: column c covers x 8(c-1) to 8c-1, row r covers y 8(r-1) to 8r-1.
TEST(FrameCharacter, ConnectionsToTheNeighboursPickTheCharacter) {
  struct Case {
    const char* name;
    std::vector<Rectangle> frames;
    std::vector<Shown> shown;
  };
  // The expected cells come from dividing a pixel by 8, rounding down and adding 1. The title
  // page's frame has x 45 and 280, in columns 6 and 36, and y 45 and 90, in rows 6 and 12. In the
  // divided frame the lines at x 83 and y 20 meet in column 11, row 3, hence the cross there.
  const Case cases[] = {
      {"the title page's frame, its lines inside the cells",
       {{45, 90, 280, 45}},
       {{6, 6, U'┌'}, {6, 20, U'─'}, {6, 36, U'┐'}, {9, 6, U'│'}, {9, 36, U'│'},
        {12, 6, U'└'}, {12, 36, U'┘'}, {9, 20, U' '}, {5, 6, U' '}, {6, 5, U' '}}},
      // A line lying along a cell's border lights its whole edge; only the
      // neighbour's pixels tell a corner from a tee.
      {"lines on the cells' borders",
       {{40, 40, 79, 79}},
       {{6, 6, U'┌'}, {6, 8, U'─'}, {6, 10, U'┐'}, {8, 6, U'│'}, {10, 6, U'└'}, {10, 10, U'┘'},
        {8, 8, U' '}}},
      {"a frame divided by a vertical and a horizontal line",
       {{4, 4, 163, 43}, {83, 4, 83, 43}, {4, 20, 163, 20}},
       {{1, 11, U'┬'}, {6, 11, U'┴'}, {3, 1, U'├'}, {3, 21, U'┤'}, {3, 11, U'┼'}, {2, 11, U'│'}}},
      {"a line that starts and ends inside cells keeps its direction",
       {{4, 20, 50, 20}, {100, 4, 100, 30}},
       {{3, 1, U'─'}, {3, 4, U'─'}, {3, 7, U'─'}, {3, 8, U' '}, {1, 13, U'│'}, {4, 13, U'│'}}},
      {"a frame smaller than a cell goes by its longer side",
       {{1, 1, 6, 2}, {9, 1, 10, 6}},
       {{1, 1, U'─'}, {1, 2, U'│'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectShown(FramedScreen(c.frames), c.shown);
  }
}

// A new line on row 24 scrolls the screen up by one, so the corner of row 6 is expected in row 5
// and that of row 12 in row 11. Row 12 has to be blank afterwards, which fails if old pixels stay
// behind.
TEST(FrameCharacter, ScrollingCarriesTheFrames) {
  Screen screen = FramedScreen({{45, 90, 280, 45}});
  screen.SetCursor(24, 1);
  screen.NewLine();
  ExpectShown(screen, {{5, 6, U'┌'}, {11, 36, U'┘'}, {6, 6, U'│'}, {12, 6, U' '}});
}

// The letter lands on the frame's top line. It may replace the line in its own cell only: column
// 21 still shows the line, and the cell below stays blank.
TEST(TerminalCharacter, ADrawnCharacterWinsOverTheFrameUnderIt) {
  Screen screen = FramedScreen({{45, 90, 280, 45}});
  screen.SetCursor(6, 20);
  screen.Write("A");
  EXPECT_EQ(Utf8Encoded(TerminalCharacter(screen, 6, 20)), "A");
  EXPECT_EQ(Utf8Encoded(TerminalCharacter(screen, 6, 21)), Utf8Encoded(U'─'));
  EXPECT_EQ(Utf8Encoded(TerminalCharacter(screen, 7, 20)), " ");
}

TEST(TerminalCharacter, DrawnCodesShowInCodePage437AndNeverAsControls) {
  Screen screen;
  screen.SelectMode(Mode640);
  for (int code = 1; code <= 255; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    // Drawing a character moves the cursor on, so it goes back for each code to keep the tested
    // cell the same.
    screen.SetCursor(1, 1);
    screen.PutCharacter(static_cast<std::uint8_t>(code));
    const char32_t shown = TerminalCharacter(screen, 1, 1);
    // These ranges are the C0 controls, DEL and the C1 controls, which a terminal would obey or
    // swallow instead of showing.
    EXPECT_FALSE(shown < 0x20 || (shown >= 0x7F && shown <= 0x9F));
  }
  screen.SetCursor(1, 1);
  screen.PutCharacter(196);
  EXPECT_EQ(Utf8Encoded(TerminalCharacter(screen, 1, 1)), Utf8Encoded(U'─'));
  // No SetCursor here: drawing 196 moved the cursor to column 2, where this code is then looked
  // up.
  screen.PutCharacter(127);
  EXPECT_EQ(Utf8Encoded(TerminalCharacter(screen, 1, 2)), Utf8Encoded(U'⌂'));
}

// A row's glyphs are the characters its cells show, cell by cell, the
// width counted to the last that is not a blank, and whether a frame's
// glyph reads the rows around; the cells beyond what the screen drew into
// the row are blanks, whatever stood there before.
TEST(RowGlyphs, EachCellShowsItsCharacterAndTheWidthEndsAtTheLastShown) {
  struct Case {
    const char* name;
    Screen screen;
  };
  std::vector<Case> cases;
  cases.push_back({"the title page's frame with text inside", FramedScreen({{45, 90, 280, 45}})});
  cases.back().screen.SetCursor(8, 10);
  cases.back().screen.Write("The Voltaquintessence");
  // Lines on the outermost pixels: their neighbours beyond the edges are dark.
  cases.push_back({"a frame around the whole 320 screen", FramedScreen({{0, 0, 319, 199}})});
  {
    Screen screen;
    screen.SelectMode(Mode640);
    screen.FrameRectangle(600, 4, 639, 199);
    screen.SetCursor(3, 1);
    screen.Write("Main Menu");
    cases.push_back({"a 640 frame against the right and bottom edges", screen});
  }
  {
    Screen screen = FramedScreen({{4, 4, 163, 43}, {83, 4, 83, 43}, {4, 20, 163, 20}});
    screen.SetCursor(24, 1);
    for (int i = 0; i < 3; ++i) screen.NewLine();
    cases.push_back({"a divided frame scrolled up", screen});
  }
  {
    Screen screen;
    screen.SelectMode(Mode640);
    screen.SetCursor(4, 70);
    screen.Write("gone");
    screen.SetCursor(5, 1);
    screen.Write("kept  ");
    screen.SetCursor(6, 1);
    screen.Write("   ");
    // Takes the t out of "kept", so row 5 should end at column 3 in spite of the two blanks
    // written after it.
    screen.BlankCell(5, 4);
    // The case holds its own copy of the screen, so the mode change that follows leaves it as it
    // is.
    cases.push_back({"drawn blanks and a blanked cell end no row", screen});
    screen.SelectMode(Mode320);
    screen.SetCursor(4, 1);
    screen.Write("new");
    cases.push_back({"the narrower mode after text in the wide one", screen});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int row = 1; row <= Screen::kRows; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      Glyph glyphs[Screen::kMaxColumns];
      // A cell that RowGlyphs fails to write keeps its x and differs from the expected character
      // below.
      std::fill(std::begin(glyphs), std::end(glyphs), Glyph{'x'});  // what an earlier page left
      const RowGlyphsShown shown = RowGlyphs(c.screen, row, glyphs);
      int width = 0;
      bool framed = false;
      for (int column = 1; column <= c.screen.columns(); ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        const char32_t character = TerminalCharacter(c.screen, row, column);
        EXPECT_EQ(Utf8Encoded(GlyphCharacter(glyphs[column - 1])), Utf8Encoded(character));
        if (character != U' ') width = column;
        // A cell without a character but with lit pixels takes its glyph from the frame, and that
        // choice depends on the cells around it. Text drawn over a frame does not count, since the
        // character decides alone.
        framed |= c.screen.cell(row, column) == Screen::kEmptyCell && c.screen.cellPixels(row, column) != 0;
      }
      EXPECT_EQ(shown.width, width);
      EXPECT_EQ(shown.readsNeighbours, framed);
    }
  }
}
