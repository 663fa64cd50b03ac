// Runs the program full-screen in the current terminal (ncurses), giving the
// terminal back exactly as it was on every way out.
#pragma once

#include <functional>

class Console;

// Sets up the terminal, runs `program` on a console shown there and returns
// its exit status after the terminal is restored. `program` returns the exit
// status; a ProgramEnd that escapes it gives that status too.
int RunInTerminal(const std::function<int(Console&)>& program);
