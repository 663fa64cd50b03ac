// Where the page stands in the terminal: centred, and in a terminal one row
// short of the page, which of its rows is left out.
#pragma once

#include <array>
#include <string>

#include "console/screen.h"

// One row of the page may be left out (see LayOutPage): the fewest rows a
// terminal needs.
inline constexpr int kFewestTerminalRows = Screen::kRows - 1;

struct PageLayout {
  bool fits = false;  // false: the terminal is too small, the request to enlarge it shows
  int top = 0;        // the terminal row (from 0) of the page's first shown row
  int left = 0;       // the terminal column (from 0) of the page's column 1
  int hiddenRow = 0;  // the page row left out, 0 for none
  bool textHidden = false;  // the hidden row shows something: the gap is marked
  friend bool operator==(const PageLayout&, const PageLayout&) = default;

  // The terminal row (from 0) of page row 1-25, or -1 for the hidden row.
  int TerminalRow(int row) const {
    if (row == hiddenRow) return -1;
    return top + row - 1 - (hiddenRow != 0 && row > hiddenRow ? 1 : 0);
  }
};

// The layout of a page `pageColumns` wide in a terminal of `rows` x
// `columns`. `emptyRows[r - 1]` is true when page row r shows nothing.
// A terminal of 25 rows or more shows the whole page, centred. One of 24
// rows leaves out one row: the lowest empty row that does not hold the
// cursor, so that nothing visible is lost; when every row shows something,
// the row farthest from the cursor (the lower one of two as far), and
// textHidden is set. Fewer rows, or fewer columns than the page: fits is
// false.
//   25 x 80, any page            -> top 0, no row hidden
//   24 x 80, rows 24 and 2 empty, cursor on 24 -> row 2 hidden
//   24 x 80, nothing empty, cursor on 3        -> row 25 hidden, textHidden
PageLayout LayOutPage(int rows, int columns, int pageColumns, const std::array<bool, Screen::kRows>& emptyRows,
                      int cursorRow);

// The request shown while the page does not fit, in short lines that even a
// very small terminal shows most of: it names the smallest size that fits.
//   40, 20 x 60 -> "Please enlarge", "the terminal to", "40 x 24 or more", "(it is 60 x 20)"
std::array<std::string, 4> EnlargeRequest(int pageColumns, int rows, int columns);
