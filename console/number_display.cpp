#include "console/number_display.h"

#include "console/console.h"
#include "numbers/number_text.h"

// One Write, so the fit rule sees the blank as part of the number.
void PrintNumber(Console& console, float value) { console.Write(NumberText(value) + " "); }

void PrintNumber(Console& console, double value) { console.Write(NumberText(value) + " "); }
