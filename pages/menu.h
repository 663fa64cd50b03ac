// What the menu pages share: the program's title block, and the one shape in
// which a menu page asks for its choice.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

// Writes "The Voltaquintessence" at row 4, column 9 with a newline, and the
// frame (60, 37)-(235, 18) around it in Mode320 pixels. The page's own
// heading goes on row 6, below the frame.
void DrawMenuTitle(Console& console);

// A text at its place, written with a newline.
struct MenuLine {
  int row;
  int column;
  std::string_view text;
};

// The heading below the title block. `lead`, when there is one, is written
// first without a newline, as a text of its own under the fit rule (the band
// entry's band name before " Color Band").
struct MenuHeading {
  int row;
  int column;
  std::string_view text;
  std::string_view lead = {};
};

// One menu page. AskMenu goes through it in these steps:
//  1. The screen cleared, then Mode320 selected.
//  2. The title block (`drawTitle`).
//  3. The heading.
//  4. The choices, one line each, in the table's order.
//  5. A beep, where the menu sounds one.
//  6. "Your choice:" asked at (promptRow, promptColumn), read as a number.
struct Menu {
  void (*drawTitle)(Console& console);
  MenuHeading heading;
  std::span<const MenuLine> choices;
  bool beeps;
  int promptRow;
  int promptColumn;
};

// Shows the menu by the steps above and returns the number answered, as it
// was answered: the page compares it with its choices.
// Example: the main menu, answered "2" -> 2.
float AskMenu(Console& console, const Menu& menu);
