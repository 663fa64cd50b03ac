// The title block that the main menu and the resistor pages share: the
// program's name in its frame. It lives with the page names, below every
// page library, so that the main menu and the resistor pages reach it alike.
#pragma once

#include "console/console.h"

// Writes "The Voltaquintessence" at row 4, column 9 with a newline, and the
// frame (60, 37)-(235, 18) around it in Mode320 pixels. The page's own
// heading goes on row 6, below the frame.
inline void DrawMenuTitle(Console& console) {
  console.WriteLineAt(4, 9, "The Voltaquintessence");
  console.FrameRectangle(60, 37, 235, 18);
}
