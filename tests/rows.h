// Test support: a row of the screen compared as a text, without the blanks
// that pad it to the width of the mode.
#pragma once

#include <string>

// The row without its trailing blanks: "  ab  " -> "  ab"; "   " -> "".
inline std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}
