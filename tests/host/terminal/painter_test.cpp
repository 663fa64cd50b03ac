/*
 * Checks the bytes the painter sends to a terminal for a frame. A test paints rows of cells and
 * may place the cursor, and TakeOutput() hands over the bytes gathered since it was last called,
 * so taking the first frame leaves just the differences for the next one. Capabilities and glyphs
 * are fixed here, which lets the expected strings be written out by hand. Calls count rows and
 * columns from 0, the sent addresses from 1.
 */
#include "host/terminal/painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TerminalCapabilities XtermLike() {
  TerminalCapabilities c;
  c.cursorAddress = "\033[%i%p1%d;%p2%dH";
  c.clearScreen = "\033[H\033[2J";
  c.cursorInvisible = "\033[?25l";
  c.cursorNormal = "\033[?25h";
  c.cursorShape = "\033[%p1%d q";
  c.underline = "\033[4m";
  c.reverse = "\033[7m";
  c.attributesOff = "\033[m";
  c.lineDrawingOn = "\016";
  c.lineDrawingOff = "\017";
  c.lineDrawingPairs = "qqxxllkkmmjjttuuwwvvnn";
  c.ringBell = "\007";
  return c;
}

// Plain ASCII for the characters, the line-drawing set for the lines: what
// a terminal in a non-UTF-8 locale gets.
GlyphBytes AsciiAndLines(const TerminalCapabilities& capabilities) {
  GlyphBytes glyphs;
  for (int g = 0; g < 128; ++g) glyphs.Set(static_cast<Glyph>(g), std::string(1, static_cast<char>(g)));
  // The letters follow the order of the glyphs from kFirstLineGlyph on, and there must be at least
  // kLineGlyphCount of them.
  const std::string lines = "qxlkmjtuwvn";
  for (int i = 0; i < kLineGlyphCount; ++i)
    glyphs.Set(static_cast<Glyph>(kFirstLineGlyph + i), std::string(1, lines[i]), true);
  (void)capabilities;
  return glyphs;
}

std::vector<TerminalCell> Cells(const std::string& text) {
  std::vector<TerminalCell> cells;
  for (const char c : text) cells.push_back({static_cast<Glyph>(static_cast<unsigned char>(c)), CellLook::Plain});
  return cells;
}

class Painter : public ::testing::Test {
 protected:
  Painter() : painter_(capabilities_, AsciiAndLines(capabilities_)) { painter_.Reset(25, 80); }
  // Declared before painter_, whose constructor reads it: members are made in the order of their
  // declaration.
  TerminalCapabilities capabilities_ = XtermLike();
  TerminalPainter painter_;
};

}  // namespace

TEST_F(Painter, TheFirstFrameClearsAndSendsOnlyWhatIsNotBlank) {
  painter_.Paint(2, 0, Cells("   Main Menu      "));
  painter_.PlaceCursor(2, 13, CursorShape::Underline);
  // The text starts at column 3 (sent as 3;4) and leaves the cursor at column 12, so reaching
  // column 13 takes an address of its own.
  EXPECT_EQ(painter_.TakeOutput(), "\033[H\033[2J\033[3;4HMain Menu\033[3;14H\033[3 q\033[?25h");
}

TEST_F(Painter, NothingChangedSendsNothing) {
  painter_.Paint(0, 0, Cells("Your choice:? "));
  painter_.PlaceCursor(0, 14, CursorShape::Underline);
  painter_.TakeOutput();
  painter_.Paint(0, 0, Cells("Your choice:? "));
  painter_.PlaceCursor(0, 14, CursorShape::Underline);
  EXPECT_EQ(painter_.TakeOutput(), "");
}

// The typed character lands where the terminal's cursor is, and the cursor
// moves on by itself: one byte.
TEST_F(Painter, ATypedCharacterIsOneByte) {
  painter_.Paint(0, 0, Cells("Your choice:? "));
  painter_.PlaceCursor(0, 14, CursorShape::Underline);
  painter_.TakeOutput();
  painter_.Paint(0, 0, Cells("Your choice:? 7"));
  painter_.PlaceCursor(0, 15, CursorShape::Underline);
  EXPECT_EQ(painter_.TakeOutput(), "7");
  // Insert mode: the shape changes, nothing else.
  painter_.PlaceCursor(0, 15, CursorShape::Block);
  EXPECT_EQ(painter_.TakeOutput(), "\033[1 q");
}

TEST_F(Painter, ChangedRunsOfARowAreSentWithTheirOwnPositions) {
  painter_.Paint(4, 0, Cells("abcdefghijklmnopqrst"));
  painter_.TakeOutput();
  struct Case {
    const char* name;
    std::string row;
    std::string sent;
  };
  // Each row is compared with the one before it, so the order of the cases matters. In the second,
  // the unchanged g between the two Ys is sent again: one byte instead of a six-byte address.
  const Case cases[] = {
      {"one cell in the middle", "abcdeXghijklmnopqrst", "\033[5;6HX"},
      {"two runs a short gap apart go as one", "abcdeYgYijklmnopqrst", "\033[5;6HYgY"},
      {"two runs far apart go separately", "ZbcdeYgYijklmnopqrs!", "\033[5;1HZ\033[5;20H!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    painter_.Paint(4, 0, Cells(c.row));
    EXPECT_EQ(painter_.TakeOutput(), c.sent);
  }
}

TEST_F(Painter, MarksAndLinesAreSwitchedOnAndOffAroundTheirCells) {
  std::vector<TerminalCell> cells = Cells("a ");
  // A reversed blank shows, so it has to be sent although the screen was just cleared.
  cells[1].look = CellLook::Reversed;
  cells.push_back({kFirstLineGlyph, CellLook::Plain});
  cells.push_back({kFirstLineGlyph + 1, CellLook::Plain});
  painter_.Paint(0, 0, cells);
  painter_.PlaceCursor(0, 0, CursorShape::Hidden);
  EXPECT_EQ(painter_.TakeOutput(), "\033[H\033[2J\033[1;1Ha\033[7m \033[m\016qx\017\033[?25l");
}

TEST_F(Painter, AfterTheLastColumnTheCursorIsPlacedAgain) {
  painter_.Paint(0, 78, Cells("xy"));
  // Terminals differ in where the cursor stands once the last column is written, so even the start
  // of the next row needs an address.
  painter_.PlaceCursor(1, 0, CursorShape::Underline);
  const std::string sent = painter_.TakeOutput();
  EXPECT_NE(sent.find("xy\033[2;1H"), std::string::npos) << sent;
}

TEST_F(Painter, AResetPaintsEverythingAgain) {
  painter_.Paint(0, 0, Cells("abc"));
  painter_.TakeOutput();
  painter_.Reset(30, 100);
  painter_.Paint(0, 0, Cells("abc"));
  EXPECT_EQ(painter_.TakeOutput(), "\033[H\033[2J\033[1;1Habc");
}
