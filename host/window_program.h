// The window runs as a program of its own beside this one: SDL and the
// desktop's libraries are shared libraries, which a static program cannot
// load, and loading them in every run would slow the terminal's start.
#pragma once

#include <string>
#include <vector>

// Where the window program may be, given the directory of this program: its
// own directory (a build folder), then the installed place.
//   WindowProgramCandidates("/usr/bin")
//     -> {"/usr/bin/voltaquintessence-window",
//         "/usr/bin/../libexec/voltaquintessence/voltaquintessence-window"}
std::vector<std::string> WindowProgramCandidates(const std::string& programDirectory);

// Replaces this process by the window program with the same arguments.
// Returns only when it cannot: after telling the user why, with the status
// of a window that cannot open (2).
int RunWindowProgram(char** argv);
