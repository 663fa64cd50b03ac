/*
 * Checks where a page of 25 rows goes on a terminal of a given size, which row is dropped when
 * there are only 24, and what is asked for when the page cannot fit. Made-up sets of empty rows
 * test the rules by themselves, while PageAfter runs the program on scripted keys to get real
 * pages and EmptyRows derives their empty rows. Page rows count from 1 and terminal rows from 0,
 * so the two differ by one even without centring.
 */
#include "host/terminal/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/page_loop.h"
#include "host/terminal/cells.h"
#include "tests/scripted_host.h"

namespace {

// The screen at which the program waits once the keys have run out.
class LastScreenHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  // The copy is taken before the call is passed on, so the screen is kept however that call ends.
  // Each wait replaces the one before, which leaves the last.
  Key ReadKey(const Screen& screen, KeyWait wait) override {
    last_ = screen;
    return ScriptedHost::ReadKey(screen, wait);
  }
  Screen last_;
};

Screen PageAfter(const std::string& keys) {
  LastScreenHost host(keys);
  RunProgram(host, nullptr);
  return host.last_;
}

// Goes by the glyphs shown, not by what was written, so a row of drawn blanks counts as empty. Row
// 1 is stored at index 0.
std::array<bool, Screen::kRows> EmptyRows(const Screen& screen) {
  std::array<bool, Screen::kRows> empty{};
  Glyph glyphs[Screen::kMaxColumns];
  for (int row = 1; row <= Screen::kRows; ++row) {
    RowGlyphs(screen, row, glyphs);
    empty[row - 1] = std::all_of(glyphs, glyphs + screen.columns(), [](Glyph g) { return g == kBlankGlyph; });
  }
  return empty;
}

// Value initialisation sets the flags to false, meaning that no row is empty.
std::array<bool, Screen::kRows> AllFull() { return {}; }

}  // namespace

TEST(LayOutPage, TheWholePageStandsCentredWhereItFits) {
  struct Case {
    int rows, columns, pageColumns;
    int top, left;
  };
  // The spare space is halved, rounding down: 30 rows leave 5 over, so top is 2, and 41 columns
  // leave 1 over for a page of 40, so left is 0. A hiddenRow of 0 means that the page is shown
  // whole.
  const Case cases[] = {
      {25, 80, 80, 0, 0}, {25, 80, 40, 0, 20}, {30, 100, 80, 2, 10}, {25, 41, 40, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + ", page " + std::to_string(c.pageColumns));
    const PageLayout layout = LayOutPage(c.rows, c.columns, c.pageColumns, AllFull(), 1);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.top, c.top);
    EXPECT_EQ(layout.left, c.left);
    EXPECT_EQ(layout.hiddenRow, 0);
    EXPECT_EQ(layout.TerminalRow(25), c.top + 24);
  }
}

// The limits are 24 rows and the page's own width. Each failing size but the last falls short in
// one direction only, and that last one, 24 by 39, lacks a single column.
TEST(LayOutPage, TooFewRowsOrColumnsAskForALargerTerminal) {
  EXPECT_FALSE(LayOutPage(23, 80, 40, AllFull(), 1).fits);
  EXPECT_FALSE(LayOutPage(25, 79, 80, AllFull(), 1).fits);
  EXPECT_FALSE(LayOutPage(24, 39, 40, AllFull(), 1).fits);
  EXPECT_TRUE(LayOutPage(24, 40, 40, AllFull(), 1).fits);
}

// In 24 rows the real pages lose a row that shows nothing: the lowest empty
// row that is not the cursor's.
TEST(LayOutPage, ATerminalOf24RowsLeavesOutTheLowestEmptyRow) {
  struct Case {
    const char* page;
    const char* keys;
    int hiddenRow;
  };
  const Case cases[] = {
      {"title page", "", 25},
      {"main menu", "\n", 25},
      {"information page (rows 1 to 23 and 25)", "\n1\n", 24},
      {"closing page", "\n4\n", 25},
      {"resistor menu", "\n2\n", 25},
      {"first band", "\n2\n1\n", 25},
      {"Ohm's law menu", "\n3\n", 25},
      {"current solver", "\n3\n1\n", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const Screen screen = PageAfter(c.keys);
    const std::array<bool, Screen::kRows> empty = EmptyRows(screen);
    const PageLayout layout = LayOutPage(24, 80, screen.columns(), empty, screen.cursorRow());
    ASSERT_TRUE(layout.fits);
    EXPECT_EQ(layout.hiddenRow, c.hiddenRow);
    EXPECT_FALSE(layout.textHidden);
    EXPECT_NE(layout.hiddenRow, screen.cursorRow());
    EXPECT_EQ(layout.TerminalRow(layout.hiddenRow), -1);
    // Rows above the gap keep their place and those below move up by one. With row 24 hidden, row
    // 23 goes to terminal row 22 and row 25 to 23. With row 25 hidden the second loop has nothing
    // to check.
    for (int row = 1; row < layout.hiddenRow; ++row) EXPECT_EQ(layout.TerminalRow(row), row - 1);
    for (int row = layout.hiddenRow + 1; row <= Screen::kRows; ++row) EXPECT_EQ(layout.TerminalRow(row), row - 2);
  }
}

TEST(LayOutPage, WithNoEmptyRowTheRowFarthestFromTheCursorGoesAndIsMarked) {
  struct Case {
    const char* name;
    int cursorRow;
    int hiddenRow;
  };
  // The distance decides between the two ends: from row 20 it is 19 rows to the top and 5 to the
  // bottom, so row 1 goes. From row 13 both are 12 away, and the tie goes to row 25.
  const Case cases[] = {
      {"cursor at the top", 1, 25},
      {"cursor at the bottom", 25, 1},
      {"cursor in the middle: of two as far, the lower", 13, 25},
      {"cursor low", 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageLayout layout = LayOutPage(24, 80, 80, AllFull(), c.cursorRow);
    EXPECT_EQ(layout.hiddenRow, c.hiddenRow);
    EXPECT_TRUE(layout.textHidden);
  }
}

// Row 25 is the lowest empty row, but with the cursor on it row 10 goes instead. With the cursor
// on row 3, which is not empty, row 25 goes as usual.
TEST(LayOutPage, TheCursorsEmptyRowStays) {
  std::array<bool, Screen::kRows> empty{};
  empty[24] = true;  // row 25
  empty[9] = true;   // row 10
  EXPECT_EQ(LayOutPage(24, 80, 80, empty, 25).hiddenRow, 10);
  EXPECT_EQ(LayOutPage(24, 80, 80, empty, 3).hiddenRow, 25);
}

// Past bug: the request asked for 25 rows although 24 show the page.
TEST(EnlargeRequest, NamesTheSmallestSizeThatFitsAndTheSizeThereIs) {
  struct Case {
    int pageColumns, rows, columns;
    const char* wanted;
    const char* now;
  };
  const Case cases[] = {
      {40, 20, 60, "40 x 24 or more", "(it is 60 x 20)"},
      {80, 25, 79, "80 x 24 or more", "(it is 79 x 25)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    const std::array<std::string, 4> lines = EnlargeRequest(c.pageColumns, c.rows, c.columns);
    EXPECT_EQ(lines[0], "Please enlarge");
    EXPECT_EQ(lines[1], "the terminal to");
    EXPECT_EQ(lines[2], c.wanted);
    EXPECT_EQ(lines[3], c.now);
    // Reads the size back out of the text, columns first, and tries it on LayOutPage, which takes
    // rows first. The size must fit, and one row or one column less must not, so the wording
    // cannot drift from the layout's real limits.
    int columns = 0, rows = 0;
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "%d x %d", &columns, &rows), 2);
    EXPECT_TRUE(LayOutPage(rows, columns, c.pageColumns, AllFull(), 1).fits);
    EXPECT_FALSE(LayOutPage(rows - 1, columns, c.pageColumns, AllFull(), 1).fits);
    EXPECT_FALSE(LayOutPage(rows, columns - 1, c.pageColumns, AllFull(), 1).fits);
  }
}
