/*
 * Works from the sizes and empty rows passed in, keeping no state: too small a terminal returns at
 * once, a tall enough one is only centred, and just the one-row-short case goes on to pick a
 * hidden row.
 */
#include "host/terminal/layout.h"

#include <cstdlib>

PageLayout LayOutPage(int rows, int columns, int pageColumns, const std::array<bool, Screen::kRows>& emptyRows,
                      int cursorRow) {
  PageLayout layout;
  if (columns < pageColumns || rows < kFewestTerminalRows) return layout;
  layout.fits = true;
  // An odd spare column falls on the right: 83 columns for a page of 80 give left 1.
  layout.left = (columns - pageColumns) / 2;
  if (rows >= Screen::kRows) {
    layout.top = (rows - Screen::kRows) / 2;
    return layout;
  }
  for (int row = Screen::kRows; row >= 1 && layout.hiddenRow == 0; --row)
    if (emptyRows[row - 1] && row != cursorRow) layout.hiddenRow = row;
  if (layout.hiddenRow != 0) return layout;
  // Nothing can go unseen: the row farthest from where the user works goes.
  for (int row = Screen::kRows; row >= 1; --row)
    if (layout.hiddenRow == 0 || std::abs(row - cursorRow) > std::abs(layout.hiddenRow - cursorRow))
      layout.hiddenRow = row;
  // The strict comparison keeps the lower row on a tie: with the cursor on 13, rows 25 and 1 are
  // both 12 away, and 25 stays.
  layout.textHidden = true;
  return layout;
}

std::array<std::string, 4> EnlargeRequest(int pageColumns, int rows, int columns) {
  return {"Please enlarge", "the terminal to",
          std::to_string(pageColumns) + " x " + std::to_string(kFewestTerminalRows) + " or more",
          "(it is " + std::to_string(columns) + " x " + std::to_string(rows) + ")"};
}
