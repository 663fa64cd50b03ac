// The terminal host: the program full-screen in the current terminal,
// painted through the terminal's terminfo description, giving the terminal
// back exactly as it was on every way out.
#pragma once

#include <memory>
#include <string>

#include "console/host.h"

// Takes the terminal and returns its host; the terminal is given back when
// the host is destroyed. Returns nothing, with a one-line reason in
// `problem` and the terminal untouched, when standard input and output are
// not a usable terminal (not a terminal, an unknown TERM, a terminal that
// cannot place its cursor).
std::unique_ptr<Host> OpenTerminal(std::string& problem);
