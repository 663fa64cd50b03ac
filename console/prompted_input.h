// Every question of the program: a prompt with "? ", an answer edited on the
// screen, read as one number or one text, and asked again until it is read.
//
// A question goes in these steps:
//  1. The prompt and "? " at the cursor, wrapping at the right edge: the rule
//     that moves a text that does not fit to the next row does not apply.
//  2. The answer, edited on the screen right after it until Return. Ctrl+C
//     ends the program there (BreakProgram).
//  3. A newline from the row that holds the editing position.
//  4. The answer read as one number or one text.
//  5. Accepted: the value goes to the page and nothing more is written.
//  6. Refused: the row below the answer stays empty; then "Overflow" or
//     "Type mismatch" where that is the reason, "Redo from start", and the
//     question again from step 1 on the row below.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

// Writes the prompt and "? " at the cursor (wrapping at the right edge, no fit
// rule), edits the answer until Return and reads it as one number, rounded to
// single precision. A refused answer gets an empty row, "Overflow" or
// "Type mismatch" where that is the reason, "Redo from start", and the prompt
// again below it. Afterwards the cursor is at column 1 of the row below the
// answer. Examples: "2" -> 2; "" -> 0; "1E1" -> 10; "two" -> asked again.
float InputNumber(Console& console, std::string_view prompt);

// The same for a text answer: leading blanks dropped, a quoted answer taken
// as it is, a comma outside quotes refused. Examples: "  word " -> "word";
// "a,b" -> asked again; "\"a,b\"" -> "a,b".
std::string InputText(Console& console, std::string_view prompt);
