#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/rows.h"

namespace {

struct Position {
  int row;
  int column;
};

Screen ScreenIn(ScreenMode mode) {
  Screen screen;
  screen.SelectMode(mode);
  return screen;
}

}  // namespace

TEST(Screen, StartsInTextModeClearedAtTheTopLeft) {
  Screen screen;
  EXPECT_EQ(screen.mode(), ScreenMode::Text);
  EXPECT_EQ(screen.columns(), 80);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.rowText(1), std::string(80, ' '));
}

TEST(Screen, SelectingTheModeInForceKeepsTheScreen) {
  Screen screen = ScreenIn(Mode320);
  screen.SetCursor(5, 5);
  screen.Write("kept");
  screen.SelectMode(Mode320);
  EXPECT_EQ(Trimmed(screen.rowText(5)), "    kept");
  EXPECT_EQ(screen.cursorColumn(), 9);

  screen.SelectMode(Mode640);
  EXPECT_EQ(screen.columns(), 80);
  EXPECT_EQ(Trimmed(screen.rowText(5)), "");
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

// Each row: where the cursor starts, what is written (with or without a
// newline), where the text lands and where the cursor ends.
TEST(Screen, WritingRules) {
  struct Case {
    const char* name;
    Position start;
    std::string text;
    bool newline;
    Position firstCharacter;
    Position cursorAfter;
  };
  const Case cases[] = {
      {"fits exactly in the rest of the row", {1, 31}, "0123456789", false, {1, 31}, {1, 41}},
      {"a text ending in the last column leaves the cursor pending", {3, 40}, "x", false, {3, 40}, {3, 41}},
      {"a newline from the pending position goes down one row only", {3, 40}, "x", true, {3, 40}, {4, 1}},
      {"one character too long moves the whole text down", {1, 32}, "0123456789", false, {2, 1}, {2, 11}},
      {"from column 1 a long text wraps instead", {1, 1}, std::string(45, 'a'), false, {1, 1}, {2, 6}},
      {"the empty text with a newline just moves down", {7, 12}, "", true, {7, 12}, {8, 1}},
      {"a newline from row 24 scrolls and stays on row 24", {24, 5}, "end", true, {23, 5}, {24, 1}},
      {"a newline from row 25 goes to row 24", {25, 28}, "date", true, {25, 28}, {24, 1}},
      {"a text that does not fit on row 25 goes to row 24", {25, 38}, "long", false, {24, 1}, {24, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen = ScreenIn(Mode320);
    screen.SetCursor(c.start.row, c.start.column);
    if (c.newline) {
      screen.WriteLine(c.text);
    } else {
      screen.Write(c.text);
    }
    if (!c.text.empty()) {
      EXPECT_EQ(screen.cell(c.firstCharacter.row, c.firstCharacter.column), static_cast<std::uint8_t>(c.text[0]));
    }
    EXPECT_EQ(screen.cursorRow(), c.cursorAfter.row);
    EXPECT_EQ(screen.cursorColumn(), c.cursorAfter.column);
  }
}

TEST(Screen, WritingCharactersIgnoresTheFitRule) {
  Screen screen = ScreenIn(Mode320);
  screen.SetCursor(20, 35);
  screen.WriteCharacters("Your choice:");
  EXPECT_EQ(screen.rowText(20).substr(34), "Your c");
  EXPECT_EQ(Trimmed(screen.rowText(21)), "hoice:");
  EXPECT_EQ(screen.cursorColumn(), 7);
}

TEST(Screen, ScrollingMovesCellsAndPixelsOfRows1To24ButNotRow25) {
  Screen screen = ScreenIn(Mode320);
  screen.SetCursor(2, 1);
  screen.Write("A");
  screen.FrameRectangle(0, 8, 39, 15);  // around row 2, drawn over the A
  screen.SetCursor(25, 1);
  screen.Write("Z");
  screen.SetCursor(24, 1);
  screen.NewLine();

  EXPECT_EQ(screen.cell(1, 1), 'A');
  EXPECT_EQ(screen.cell(2, 1), Screen::kEmptyCell);
  EXPECT_TRUE(screen.pixel(39, 0));  // the frame moved up 8 pixels with its row
  EXPECT_TRUE(screen.pixel(20, 7));
  EXPECT_FALSE(screen.pixel(39, 8));
  EXPECT_EQ(screen.cell(25, 1), 'Z');
  EXPECT_EQ(screen.cursorRow(), 24);
  for (int x = 0; x < 320; ++x) EXPECT_FALSE(screen.pixel(x, 23 * 8 + 4)) << x;  // row 24 is empty again
}

TEST(Screen, TextAndFramesOverwriteEachOther) {
  Screen screen = ScreenIn(Mode320);
  // A frame line through the middle of row 1, then text over part of it.
  screen.FrameRectangle(0, 4, 39, 4);
  EXPECT_TRUE(screen.pixel(0, 4));
  EXPECT_TRUE(screen.pixel(39, 4));
  screen.SetCursor(1, 1);
  screen.Write(" ");  // a drawn blank is an opaque cell: the frame is gone there
  for (int x = 0; x < 8; ++x) EXPECT_FALSE(screen.pixel(x, 4)) << x;
  EXPECT_TRUE(screen.pixel(8, 4));
  EXPECT_EQ(screen.cell(1, 1), ' ');
  EXPECT_EQ(screen.cursorColumn(), 2);  // the frame did not move the cursor
}

TEST(Screen, FrameIsTheOutlineBetweenOppositeCornersCornersIncluded) {
  Screen screen = ScreenIn(Mode320);
  screen.FrameRectangle(280, 90, 45, 45);
  for (auto [x, y] : {std::pair{45, 45}, {280, 45}, {45, 90}, {280, 90}, {100, 45}, {45, 60}, {280, 89}})
    EXPECT_TRUE(screen.pixel(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{46, 46}, {100, 60}, {281, 45}, {44, 90}}) EXPECT_FALSE(screen.pixel(x, y)) << x << "," << y;
}

TEST(Screen, FramesAreClippedToTheMode) {
  Screen screen = ScreenIn(Mode320);
  screen.FrameRectangle(300, 10, 400, 20);
  EXPECT_TRUE(screen.pixel(319, 10));
  EXPECT_FALSE(screen.pixel(320, 10));
  screen.SelectMode(Mode640);
  EXPECT_FALSE(screen.pixel(319, 10));  // switching cleared it
}
