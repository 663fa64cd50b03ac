// The window runs as a program of its own beside this one: SDL and the
// desktop's libraries are shared libraries, which a static program cannot
// load, and loading them in every run would slow the terminal's start.
#pragma once

// Replaces this process by the window program with the same arguments.
// Returns only when it cannot: after telling the user why, with the status
// of a window that cannot open (2).
int RunWindowProgram(char** argv);
