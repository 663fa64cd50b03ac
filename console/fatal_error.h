// The report with which the program stops: a printer failure, or Ctrl+C
// during an answer. Both go in these steps:
//  1. What stopped it. For a failure, a newline and the report line, its
//     pieces each by the text rule, then a newline; for Ctrl+C, the keys typed
//     ahead discarded and "*Break*" at the cursor.
//  2. A newline, "Hit any key to return to system" and a short pause; the keys
//     typed ahead are discarded, one key is awaited, not shown, and a newline
//     follows.
//  3. The screen back to the text mode of the start, and the end of the
//     program with its exit status (ProgramEnd).
#pragma once

#include <string_view>

#include "console/console.h"

// Writes "<message> in module VOLTAQ at address <location>", then
// "Hit any key to return to system", waits for one key, returns the screen
// to the text mode and ends the program with exit status 1 (ProgramEnd).
// `location` is four hexadecimal digits, ":", four more ("0001:0010").
[[noreturn]] void FatalError(Console& console, std::string_view message, std::string_view location);

// Ctrl+C during an answer: "*Break*" at the cursor, then the same wait and
// end as the fatal report, with exit status 130.
[[noreturn]] void BreakProgram(Console& console);
