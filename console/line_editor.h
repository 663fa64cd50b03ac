// How an answer line is edited, key by key: the line, the editing position
// and the insert flag. Pure state; the prompted input shows it on the screen.
#pragma once

#include <cstddef>
#include <string>

#include "console/key.h"

inline constexpr std::size_t kMaxAnswerLength = 255;

struct AnswerLine {
  std::string text;           // 0-255 characters, 8-bit codes
  std::size_t position = 0;   // 0 (before the first character) to text.size()
  bool insert = false;        // off: overwrite mode
};

enum class EditOutcome {
  Editing,   // the key was taken (or ignored); go on
  Refused,   // the line would grow past 255 characters: beep, nothing changed
  Finished,  // Return
  Break,     // Ctrl+C: position moved to the end of the line
};

// Applies one key to the line. Return, Ctrl+C, Left, Right, Home, End and
// Escape switch insert mode off. Character codes outside 32-254 are ignored.
// Examples: "abc" at 0, Backspace -> "bc" at 0; "ab" at 2, Right -> "ab " at 3;
// "abc" at 3, Tab -> "abc" and five blanks, at 8.
EditOutcome ApplyKey(AnswerLine& line, Key key);
