// The program's messages to its user on standard error: one line each,
// after the program's name, as command-line tools write theirs.
#pragma once

#include <string_view>

// Writes "voltaquintessence: MESSAGE" and a newline to standard error in one
// write, then `more` as it stands (e.g. the usage).
//   TellUser("cannot read the key script 'x'")
//     -> "voltaquintessence: cannot read the key script 'x'\n"
void TellUser(std::string_view message, std::string_view more = "");
