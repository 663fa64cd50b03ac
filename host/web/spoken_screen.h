// What a screen reader is told of the screen, which it cannot see: at each
// wait for an answer, the rows whose text changed since the last wait, then
// the prompt. A row's text is its cells as UTF-8 (code page 437), without
// its leading and trailing blanks; a row that became blank says nothing.
#pragma once

#include <array>
#include <string>

#include "console/screen.h"

// The text of a row as it is read out.
//   "   Your choice:? " -> "Your choice:?"
std::string SpokenRow(const Screen& screen, int row);

// The prompt: the cursor's row up to the cursor.
//   row "   Your choice:? old", cursor on the o -> "Your choice:?"
std::string SpokenPrompt(const Screen& screen);

// The screen's whole text: its rows that are not blank, one a line.
std::string SpokenScreen(const Screen& screen);

class ScreenSpeech {
 public:
  // The rows (other than the cursor's) whose text differs from the last
  // call's, in order, then the prompt, one a line; remembers the rows.
  // The first call reads every row that is not blank.
  std::string Announce(const Screen& screen);

 private:
  std::array<std::string, Screen::kRows> spoken_{};
};
