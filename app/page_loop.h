// The program: the page loop from the title page to the end.
#pragma once

#include "console/console.h"

// Runs the pages from TitleScreen until the closing page ends the program,
// then returns the screen to the text mode. Returns the exit status: 0 after
// the closing page, or the status of a ProgramEnd (fatal report, Ctrl+C, the
// keyboard gone).
int RunProgram(Console& console);

// The one way a host runs the program: a console shown on `host`, printing to
// `printer` (none: the program prints nothing), the pages from start to end,
// then the host's last word. Returns the exit status.
int RunProgram(Host& host, Printer* printer);
