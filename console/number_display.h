// How a number is written on the screen: its number text (numbers/number_text.h)
// and one blank, under the text rule.
#pragma once

class Console;

// Writes the print form, the number text and one blank, at the cursor as one
// piece under the text rule: when the whole of it, its blank included, does
// not fit in the rest of the row and the cursor is not in column 1, it starts
// on the next row. No newline follows, so a unit written next is separated
// from the number by the blank: "R =", 2 and "ohms" read "R = 2 ohms".
void PrintNumber(Console& console, float value);
void PrintNumber(Console& console, double value);
